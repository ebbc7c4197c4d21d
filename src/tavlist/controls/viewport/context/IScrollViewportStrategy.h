/*
 * Sets the contract between a context, which delivers gestures, and the object that moves the
 * content and publishes its position. A gesture runs start(), move() and end() between mediate()
 * and unmediate().
 */
#pragma once
#include <memory>

#include "platform/display/Point.h"
#include "tavlist/controls/viewport/ScrollSignal.h"
#include "tavlist/model/IDisposable.h"

namespace tavlist {

class IScrollViewport;
class ITargetScrollAdaptor;

/// Turns pointer positions (stage pixels) into the content's position.
class IScrollViewportStrategy : public IDisposable {
public:
    // Can be called again without unmediate() in between, as a context's update() does.
    virtual void mediate(IScrollViewport* viewport) = 0;
    virtual void unmediate() = 0;
    virtual void reset() = 0;
    virtual void start(const platform::Point& p) = 0;
    virtual void move(const platform::Point& p) = 0;
    virtual void end(const platform::Point& p) = 0;
    /// Null while not mediated.
    virtual ScrollSignal* scrollStart() = 0;
    virtual ScrollSignal* scrollEnd() = 0;
    virtual ScrollSignal* scrollChange() = 0;
    // Returned by reference, so holders see later movement.
    virtual const platform::Point& position() const = 0;
    virtual void setPosition(const platform::Point& p) = 0;
    virtual const std::shared_ptr<ITargetScrollAdaptor>& targetScrollAdaptor() const = 0;
    virtual void setTargetScrollAdaptor(std::shared_ptr<ITargetScrollAdaptor> a) = 0;
};

}  // namespace tavlist
