/*
 * Moves a content toward a requested point a little each frame, writing every step both to the
 * content and to the caller's coordinate. A request hooks the content's ENTER_FRAME event and
 * announces the start; later frames announce changes, and the one that lands announces the end.
 * Content, coordinate and strategy are borrowed pointers, so they must stay alive until the ease
 * ends or is stopped.
 */
#include "tavlist/controls/viewport/adaptor/TargetScrollAdaptor.h"

#include <cmath>

#include "tavlist/controls/viewport/context/IScrollViewportStrategy.h"

namespace tavlist {

TargetScrollAdaptor::~TargetScrollAdaptor() = default;

void TargetScrollAdaptor::scrollToPosition(const platform::Point& target, platform::Point& coordinate,
                                           platform::DisplayObject* content, IScrollViewportStrategy* strategy) {
    m_content = content;
    m_delegate = strategy;
    m_coordinate = &coordinate;
    // Fractions are dropped toward zero, so a target of -12.7 ends at -12.
    m_targetPositionX = static_cast<int32_t>(target.x);
    m_targetPositionY = static_cast<int32_t>(target.y);
    if (!m_content) return;
    m_isAnimating = true;
    m_frame = m_content->addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { animate(); });
    if (m_delegate && m_delegate->scrollStart()) m_delegate->scrollStart()->dispatch(*m_coordinate);
}

void TargetScrollAdaptor::animate() {
    if (!m_coordinate || !m_content) return;
    auto& c = *m_coordinate;
    // Going from 0 to 100, the first step is 42 and the second 24.36, which reaches 66.36.
    m_velocityX = (m_targetPositionX - c.x) * 0.42;
    m_velocityY = (m_targetPositionY - c.y) * 0.42;
    // The snap comes when about 1.79 px or less remain. Zero velocity makes the additions below do
    // nothing and selects the ending branch.
    if (std::abs(m_velocityX) < 0.75 && std::abs(m_velocityY) < 0.75) {
        c.x = m_targetPositionX;
        c.y = m_targetPositionY;
        m_velocityX = m_velocityY = 0;
    }
    c.x += m_velocityX;
    c.y += m_velocityY;
    m_content->setX(c.x);
    m_content->setY(c.y);
    if (m_delegate && m_delegate->scrollChange()) m_delegate->scrollChange()->dispatch(c);
    if (m_velocityX == 0 && m_velocityY == 0) {
        // Disconnecting before scrollEnd goes out lets a handler ask for a new scroll without
        // losing its fresh listener.
        m_frame.disconnect();
        m_isAnimating = false;
        if (m_delegate && m_delegate->scrollEnd()) m_delegate->scrollEnd()->dispatch(c);
    }
}

// An interrupted ease stays where it is and dispatches no scrollEnd.
void TargetScrollAdaptor::stop() {
    if (!m_isAnimating) return;
    m_frame.disconnect();
    m_isAnimating = false;
}

void TargetScrollAdaptor::dispose() {
    stop();
    m_content = nullptr;
    m_delegate = nullptr;
    m_coordinate = nullptr;
}

}  // namespace tavlist
