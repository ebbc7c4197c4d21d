#pragma once

namespace platform {
class SymbolRegistry;
class WiringKey;
}  // namespace platform

namespace qrx {

/// The browser's reward dialogs' art classes: the level-up with its level
/// and reward views, the after-round combo with its strips and pictures,
/// and the daily bonus with its day slots and badges.
void registerWebRewardClasses(platform::SymbolRegistry& r);

/// The browser edition's hand-over of the daily bonus to its dialog.
void installWebRewardHooks(const platform::WiringKey& key);

}  // namespace qrx
