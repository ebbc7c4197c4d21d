#pragma once

namespace qrx {

/// Names of the player's seen flags that the game itself sets.
struct SeenFlagDefinitions {
    static constexpr const char* SEEN_FLAG_FIRST_PLAY = "seen_fist_play";
};

}  // namespace qrx
