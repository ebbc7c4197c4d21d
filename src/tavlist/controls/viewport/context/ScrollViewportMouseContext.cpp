/*
 * Translates mouse events into gestures for the strategy. A press on the viewport attaches move
 * and release listeners to the stage, and endGesture() removes them and reports the end, whether
 * by release or by deactivation. m_mouseTarget is non-null exactly while a gesture is under way.
 */
#include "tavlist/controls/viewport/context/ScrollViewportMouseContext.h"

#include "platform/display/MouseEvent.h"
#include "platform/display/UpdateAfterEvent.h"
#include "platform/time/Scheduler.h"
#include "tavlist/controls/viewport/IScrollViewport.h"

namespace tavlist {

ScrollViewportMouseContext::ScrollViewportMouseContext(std::shared_ptr<IScrollViewportStrategy> strategy)
    : BaseScrollViewportContext(std::move(strategy)) {}

void ScrollViewportMouseContext::activate() {
    // The strategy is mediated first, so it is ready before a press can arrive.
    BaseScrollViewportContext::activate();
    if (!m_viewport) return;
    m_downConn = m_viewport->viewportDisplay().addEventListener(platform::MouseEvent::MOUSE_DOWN,
                                                                [this](platform::Event& e) { onDown(e); });
}

void ScrollViewportMouseContext::deactivate() {
    // A gesture cut off here ends where the finger was last seen.
    if (m_mouseTarget) endGesture(false);
    m_downConn.disconnect();
    m_moveConn.disconnect();
    m_upConn.disconnect();
    BaseScrollViewportContext::deactivate();
}

void ScrollViewportMouseContext::dispose() {
    // Reaches this class's deactivate() through the virtual call, which closes an open gesture
    // while m_mouseTarget is still set.
    BaseScrollViewportContext::dispose();
    m_mouseTarget = nullptr;
}

void ScrollViewportMouseContext::onDown(platform::Event& e) {
    auto* me = e.as<platform::MouseEvent>();
    auto* target = dynamic_cast<platform::DisplayObject*>(e.target());
    platform::Stage* stage = target ? target->stage() : nullptr;
    if (!me || !stage) return;
    m_mouseTarget = stage;
    // Listening on the stage keeps the drag going when the pointer leaves the viewport.
    m_moveConn = stage->addEventListener(platform::MouseEvent::MOUSE_MOVE, [this](platform::Event& ev) { onMove(ev); });
    m_upConn = stage->addEventListener(platform::MouseEvent::MOUSE_UP, [this](platform::Event& ev) { onUp(ev); });
    m_point.x = me->stageX;
    m_point.y = me->stageY;
    if (m_strategy) m_strategy->start(m_point);
    m_startTime = platform::getTimer();
    platform::updateAfterEvent();
}

void ScrollViewportMouseContext::onMove(platform::Event& e) {
    auto* me = e.as<platform::MouseEvent>();
    if (!me || !m_mouseTarget) return;
    m_point.x = me->stageX;
    m_point.y = me->stageY;
    if (m_strategy) m_strategy->move(m_point);
    platform::updateAfterEvent();
}

void ScrollViewportMouseContext::onUp(platform::Event&) { endGesture(true); }

void ScrollViewportMouseContext::endGesture(bool atRelease) {
    platform::Stage* stage = m_mouseTarget;
    // A release after 300 counts as short and keeps the last reported point; one after 800 reads
    // the stage's pointer.
    const bool shortGesture = platform::getTimer() - m_startTime <= m_tapThreshold;
    m_moveConn.disconnect();
    m_upConn.disconnect();
    const bool shown = m_viewport && m_viewport->isActiveOnDisplayList();
    // A long gesture released where it is seen ends at the release; a short
    // one, or one whose viewport is hidden or gone, at the last point seen.
    if (atRelease && shown && !shortGesture && stage) {
        m_point.x = stage->pointerX();
        m_point.y = stage->pointerY();
    }
    if (m_strategy) m_strategy->end(m_point);
    // Cleared after the end is reported, so inGesture() is still true for handlers that the
    // strategy's end() calls.
    m_mouseTarget = nullptr;
    platform::updateAfterEvent();
}

}  // namespace tavlist
