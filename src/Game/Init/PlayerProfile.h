#pragma once

namespace platform {
class WiringKey;
}

namespace qrx {

/// The player profile's part of start-up, before the engine root is made:
/// the delta-blob handler, and the player behind the play scene's and the
/// model manager's hooks.
struct PlayerProfile {
    static void install(const platform::WiringKey& key);
};

}  // namespace qrx
