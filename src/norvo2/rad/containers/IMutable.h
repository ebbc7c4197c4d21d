#pragma once
#include <memory>

namespace platform {
class DisplayObject;
}

namespace norvo2 {

/// A container that lets a child be taken out and put back in its place.
class IMutable {
public:
    virtual ~IMutable() = default;
    virtual void removeItem(const std::shared_ptr<platform::DisplayObject>& child) = 0;
    virtual void addItem(const std::shared_ptr<platform::DisplayObject>& child) = 0;
};

}  // namespace norvo2
