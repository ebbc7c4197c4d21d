#pragma once

namespace platform {
class SymbolRegistry;
}

namespace qrx {

/// The dialogs after a round (score dialog, popups, level-up, power-up
/// unlock): their art builds these classes by the linkage names.
void registerRoundEndScreens(platform::SymbolRegistry& registry);

}  // namespace qrx
