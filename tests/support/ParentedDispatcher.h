#pragma once
// A dispatcher with a parent, standing in for a display object in a tree.
#include "platform/events/EventDispatcher.h"

namespace qrxtest {

class ParentedDispatcher : public platform::EventDispatcher {
public:
    ParentedDispatcher* parent = nullptr;

protected:
    platform::EventDispatcher* propagationParent() const override { return parent; }
};

}  // namespace qrxtest
