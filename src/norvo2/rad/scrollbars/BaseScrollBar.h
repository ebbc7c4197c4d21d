#pragma once
#include <memory>

#include "norvo2/rad/BaseUI.h"
#include "norvo2/rad/buttons/QButton.h"
#include "platform/core/Connection.h"

namespace norvo2 {

/// A track (`backing`) and a draggable thumb (`scrollButton`) whose position runs from 0 to 1.
class BaseScrollBar : public BaseUI {
public:
    BaseScrollBar();
    std::shared_ptr<platform::DisplayObject> backing;
    std::shared_ptr<QButton> scrollButton;

    double position() const { return m_position; }
    /// The base ignores it.
    virtual void setPosition(double) {}

protected:
    double m_position = 0;
};

/// The vertical scroll bar: dragging the thumb sends "change" every frame of the drag.
class VScrollBar : public BaseScrollBar {
public:
    VScrollBar();
    /// Clamped to 0..1; moves the thumb.
    void setPosition(double p) override;
    /// The pointer's height within the thumb at the press.
    double y_offset = 0;

private:
    void onFrame();
    platform::ScopedConnection m_press, m_release, m_releaseOutside, m_frame;
};

}  // namespace norvo2
