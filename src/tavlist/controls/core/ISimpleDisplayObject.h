#pragma once

namespace tavlist {

/// Position, logical size and enablement of a control.
class ISimpleDisplayObject {
public:
    virtual ~ISimpleDisplayObject() = default;
    virtual double width() const = 0;
    virtual double height() const = 0;
    virtual void setWidth(double v) = 0;
    virtual void setHeight(double v) = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool v) = 0;
};

}  // namespace tavlist
