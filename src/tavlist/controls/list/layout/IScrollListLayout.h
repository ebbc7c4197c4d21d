#pragma once
#include <cstdint>
#include <memory>

#include "platform/display/Point.h"
#include "tavlist/model/BoxPadding.h"
#include "tavlist/model/IDisposable.h"

namespace tavlist {

class IScrollListContainer;

/// Places a list's rows and finds them by position.
class IScrollListLayout : public IDisposable {
public:
    virtual void updateDisplay() = 0;
    virtual void updateScrollPosition() = 0;
    /// One reused point: read it before asking again.
    virtual const platform::Point& getPositionFromIndex(uint32_t index) = 0;
    /// -1 for none; positions in the row holder's space.
    virtual int32_t getChildIndexAtPosition(double x, double y) const = 0;
    virtual double getContentWidth() const = 0;
    virtual double getContentHeight() const = 0;
    virtual const std::shared_ptr<BoxPadding>& padding() const = 0;
    virtual void setPadding(std::shared_ptr<BoxPadding> p) = 0;
    virtual IScrollListContainer* target() const = 0;
    virtual void setTarget(IScrollListContainer* t) = 0;
};

class IScrollListVerticalLayout : public IScrollListLayout {
public:
    virtual double itemHeight() const = 0;
    virtual void setItemHeight(double h) = 0;
    virtual bool useVariableHeight() const = 0;
    virtual void setUseVariableHeight(bool v) = 0;
};

}  // namespace tavlist
