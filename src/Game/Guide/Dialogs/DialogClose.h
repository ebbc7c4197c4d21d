#pragma once
#include <memory>

#include "platform/display/DisplayObject.h"

namespace qrx::dialogargs {

/// The tutorial dialogs' way out: through the popup scheduler, a slide up
/// off the screen over `seconds`, then off its parent.
void slideUpAndClose(const std::shared_ptr<platform::DisplayObject>& dialog, double seconds);

}  // namespace qrx::dialogargs
