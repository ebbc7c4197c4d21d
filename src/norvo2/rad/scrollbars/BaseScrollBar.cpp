/*
 * Turns the dragging of a thumb into a position from 0 to 1. A press connects a per-frame handler
 * that follows the pointer and dispatches CHANGE; a release, on the thumb or outside, disconnects
 * it. setPosition moves the thumb without dispatching.
 */
#include "norvo2/rad/scrollbars/BaseScrollBar.h"

#include <algorithm>

namespace norvo2 {

BaseScrollBar::BaseScrollBar() {
    declareMember("backing", backing);
    declareMember("scrollButton", scrollButton);
    backing = getChildByName("backing");
    scrollButton = findChild<QButton>("scrollButton");
}

VScrollBar::VScrollBar() {
    if (!scrollButton) return;
    m_press = scrollButton->addEventListener(QButtonEvent::PRESS, [this](platform::Event&) {
        // Subtracted again in onFrame, so the thumb does not jump to the pointer.
        y_offset = scrollButton->mouseY() * scrollButton->scaleY();
        m_frame = addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { onFrame(); });
    });
    auto stopDrag = [this](platform::Event&) { m_frame.disconnect(); };
    m_release = scrollButton->addEventListener(QButtonEvent::RELEASE, stopDrag);
    m_releaseOutside = scrollButton->addEventListener(QButtonEvent::RELEASE_OUTSIDE, stopDrag);
}

void VScrollBar::onFrame() {
    if (!backing || !scrollButton) return;
    const double top = backing->y(), range = backing->height() - scrollButton->height();
    double y = mouseY() - y_offset;
    // Track y 10 and height 200 with a thumb of 40: y stays within 10..170, and 90 gives position
    // 0.5.
    y = std::clamp(y, top, top + std::max(0.0, range));
    scrollButton->setY(y);
    m_position = range > 0 ? (y - top) / range : 0;
    dispatchEventType(platform::Event::CHANGE);
}

void VScrollBar::setPosition(double p) {
    m_position = std::clamp(p, 0.0, 1.0);
    if (backing && scrollButton)
        scrollButton->setY(backing->y() + m_position * (backing->height() - scrollButton->height()));
}

}  // namespace norvo2
