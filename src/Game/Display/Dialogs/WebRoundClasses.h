#pragma once

namespace platform {
class SymbolRegistry;
}

namespace qrx {

/// The browser round's art classes: the power-up selection with its cells,
/// slots and pieces, the resource bar's treasure drop-down and the score dialog.
void registerWebRoundClasses(platform::SymbolRegistry& r);

}  // namespace qrx
