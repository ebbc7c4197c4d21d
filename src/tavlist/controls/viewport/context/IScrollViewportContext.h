#pragma once
#include <memory>

#include "platform/display/Point.h"
#include "tavlist/model/IDisposable.h"

namespace tavlist {

class IScrollViewport;
class IScrollViewportStrategy;

/// Owns a viewport's input and drives its strategy.
class IScrollViewportContext : public IDisposable {
public:
    virtual void initialize(IScrollViewport* viewport) = 0;
    virtual void reset() = 0;
    virtual void update() = 0;
    virtual void activate() = 0;
    virtual void deactivate() = 0;
    virtual bool isActive() const = 0;
    /// The strategy's live point; (0, 0) without a strategy.
    virtual const platform::Point& position() const = 0;
    virtual void setPosition(const platform::Point& p) = 0;
    virtual const std::shared_ptr<IScrollViewportStrategy>& strategy() const = 0;
    virtual void setStrategy(std::shared_ptr<IScrollViewportStrategy> s) = 0;
};

}  // namespace tavlist
