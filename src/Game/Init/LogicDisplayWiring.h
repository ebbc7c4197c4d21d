#pragma once

namespace platform {
class WiringKey;
}

namespace qrx {

/// Installs the calls the game's logic makes into its display (the tutorial
/// director, dialogs, the home page), so that the logic never includes it.
void wireLogicDisplay(const platform::WiringKey& key);

}  // namespace qrx
