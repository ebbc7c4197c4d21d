#pragma once
#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"

namespace qrx::dialogargs {

/// Takes a dialog (or its picture) off its parent at the end of its slide.
inline void detach(const std::shared_ptr<platform::DisplayObject>& o) {
    if (o && o->parent()) o->parent()->removeChild(o.get());
}

}  // namespace qrx::dialogargs
