#pragma once
#include <cstdint>
#include <memory>

#include "tavlist/model/BoxPadding.h"
#include "tavlist/model/IDisposable.h"

namespace tavlist {

class ISkin;

/// A control drawn by a skin, with a skin state and an inner padding.
class ISkinnable {
public:
    virtual ~ISkinnable() = default;
    virtual const std::shared_ptr<BoxPadding>& padding() const = 0;
    virtual void setPadding(std::shared_ptr<BoxPadding> p) = 0;
    virtual const std::shared_ptr<ISkin>& skin() const = 0;
    virtual void setSkin(std::shared_ptr<ISkin> s) = 0;
    virtual int32_t skinState() const = 0;
    virtual void setSkinState(int32_t s) = 0;
};

/// Draws a control; sizes are whole pixels.
class ISkin : public IDisposable {
public:
    virtual void initializeDisplay(int32_t width, int32_t height) = 0;
    virtual void updateDisplay(int32_t width, int32_t height) = 0;
    /// The control drawn (not owned: the control owns its skin).
    virtual ISkinnable* target() const = 0;
    virtual void setTarget(ISkinnable* t) = 0;
};

}  // namespace tavlist
