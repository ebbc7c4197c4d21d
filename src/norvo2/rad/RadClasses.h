#pragma once
#include <string>

#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/art/SymbolRegistry.h"

namespace norvo2 {

/// Makes every toolkit kind that dialog art may name as its class available to the art.
void registerClasses(platform::SymbolRegistry& registry);

/// Registers a dialog class whose art builds it: the factory runs the
/// dialog's construction steps once the concrete class is complete.
template <class T>
void registerDialogClass(platform::SymbolRegistry& registry, const std::string& className) {
    registry.registerFactory(
        className, [] { return std::static_pointer_cast<platform::DisplayObject>(QBaseDialog::create<T>()); });
}

}  // namespace norvo2
