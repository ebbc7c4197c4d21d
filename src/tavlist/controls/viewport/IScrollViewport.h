#pragma once
#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/Rectangle.h"
#include "tavlist/controls/core/ISimpleDisplayObject.h"
#include "tavlist/controls/viewport/ScrollSignal.h"
#include "tavlist/model/IDisposable.h"

namespace tavlist {

class IScrollViewportContext;

/// The clipped window a strategy scrolls its content in.
class IScrollViewport : public ISimpleDisplayObject, public IDisposable {
public:
    virtual void reset() = 0;
    virtual void refresh() = 0;
    virtual bool isActiveOnDisplayList() const = 0;
    virtual void scrollToPosition(const platform::Point& p) = 0;
    virtual ScrollSignal& scrollStart() = 0;
    virtual ScrollSignal& scrollEnd() = 0;
    virtual ScrollSignal& scrollChange() = 0;
    /// The viewport's own rectangle (origin 0, 0), not a copy.
    virtual platform::Rectangle& scrollBounds() = 0;
    virtual const std::shared_ptr<platform::DisplayObject>& content() const = 0;
    virtual void setContent(std::shared_ptr<platform::DisplayObject> c) = 0;
    virtual const std::shared_ptr<IScrollViewportContext>& context() const = 0;
    virtual void setContext(std::shared_ptr<IScrollViewportContext> c) = 0;
    /// The viewport as a display object (the press target of its context).
    virtual platform::DisplayObject& viewportDisplay() = 0;
};

}  // namespace tavlist
