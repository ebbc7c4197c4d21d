#pragma once

namespace platform {
class SymbolRegistry;
class WiringKey;
}  // namespace platform

namespace qrx {

/// The art classes of the browser's ask, reminder and out-of-sync dialogs.
void registerAskDialogArt(platform::SymbolRegistry& r);
/// Lets the browser selection's shortfalls open them: a short pick asks for
/// help, a round without energy asks for energy, Play without picks reminds.
void installSelectionAsks(const platform::WiringKey& key);

}  // namespace qrx
