#pragma once

namespace platform {
class WiringKey;
}

namespace qrx {

/// The game's part of saved-data start-up, before the engine root is made:
/// installs the game's model manager, adds the game's model types, and
/// hands the data client the device type and the logged-in user id.
struct SavedData {
    static void install(const platform::WiringKey& key);
};

}  // namespace qrx
