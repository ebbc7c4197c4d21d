#pragma once
#include "platform/display/DisplayObject.h"
#include "platform/display/Point.h"
#include "tavlist/model/IDisposable.h"

namespace tavlist {

class IScrollViewportStrategy;

/// Eases a content to a position asked for by the program.
class ITargetScrollAdaptor : public IDisposable {
public:
    /// `coordinate` is the strategy's published point, moved in place.
    virtual void scrollToPosition(const platform::Point& target, platform::Point& coordinate,
                                  platform::DisplayObject* content, IScrollViewportStrategy* strategy) = 0;
    virtual void stop() = 0;
};

}  // namespace tavlist
