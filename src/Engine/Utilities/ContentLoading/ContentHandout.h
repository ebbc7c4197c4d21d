#pragma once
#include <functional>
#include <memory>

#include "platform/codec/Bytes.h"

namespace platform {
class BitmapData;
class DisplayObject;
}  // namespace platform

namespace engine {

/// What the URL content cache stores and hands out; one field is set, or
/// none when there is nothing to hand out.
struct ContentHandout {
    /// Makes a new display object of a package member (a "class" of the
    /// package: data only, never code).
    using ClassFactory = std::function<std::shared_ptr<platform::DisplayObject>()>;

    std::shared_ptr<const platform::Bytes> bytes;
    std::shared_ptr<platform::DisplayObject> display;
    std::shared_ptr<platform::BitmapData> bitmapData;
    ClassFactory classFactory;

    explicit operator bool() const { return bytes || display || bitmapData || classFactory; }
};

}  // namespace engine
