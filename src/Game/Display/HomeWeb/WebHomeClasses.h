#pragma once

namespace platform {
class SymbolRegistry;
}

namespace qrx {

/// The browser home's art classes: the Play control, the sound menu, the
/// flying coin, the friends-in-dirt bar, the aspiration panel and the goal cards.
void registerWebHomeClasses(platform::SymbolRegistry& r);

}  // namespace qrx
