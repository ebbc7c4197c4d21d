#include "tavlist/helper/MouseTapMediator.h"

#include <cmath>

#include "platform/display/Stage.h"

namespace tavlist {

MouseTapMediator::~MouseTapMediator() = default;

platform::Rectangle MouseTapMediator::stageBoundsOf(const platform::DisplayObject& d) {
    if (auto* b = dynamic_cast<const IStageBounds*>(&d)) return b->boundsOnStage();
    return d.getBounds(d.stage());
}

bool MouseTapMediator::isTap(double pressX, double pressY, double releaseX, double releaseY) const {
    const int dx = static_cast<int>(releaseX - pressX), dy = static_cast<int>(releaseY - pressY);
    const int distance = static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    return distance < m_movementThreshold && inTime();
}

void MouseTapMediator::mediateTapGesture(platform::DisplayObject* display, Handler handler) {
    TapMediator::mediateTapGesture(display, std::move(handler));
    if (!display) return;
    if (display->stage()) {
        attachStage();
        return;
    }
    m_added = display->addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event&) {
        if (m_isMediating) attachStage();
    });
    m_removed = display->addEventListener(platform::Event::REMOVED_FROM_STAGE, [this](platform::Event&) {
        if (m_isMediating) detachStage();
    });
}

void MouseTapMediator::unmediateTapGesture(platform::DisplayObject* display) {
    detachStage();
    m_added.disconnect();
    m_removed.disconnect();
    TapMediator::unmediateTapGesture(display);
}

void MouseTapMediator::attachStage() {
    auto* stage = m_tapDisplay ? m_tapDisplay->stage() : nullptr;
    if (!stage) return;
    m_stageDown = stage->addEventListener(
        platform::MouseEvent::MOUSE_DOWN, [this](platform::Event& e) { onDown(e); }, false, 1);
    m_stageUp = stage->addEventListener(
        platform::MouseEvent::MOUSE_UP, [this](platform::Event& e) { onUp(e); }, false, 1);
}

void MouseTapMediator::detachStage() {
    m_stageDown.disconnect();
    m_stageUp.disconnect();
}

void MouseTapMediator::onDown(platform::Event& e) {
    auto* me = e.as<platform::MouseEvent>();
    if (!me || !m_tapDisplay) return;
    const auto b = stageBoundsOf(*m_tapDisplay);
    const double x = std::trunc(me->stageX), y = std::trunc(me->stageY);
    if (x < b.x || y < b.y || x > b.right() || y > b.bottom()) return;
    m_startX = me->stageX;
    m_startY = me->stageY;
    if (e.target() == m_tapDisplay) notePress();
}

void MouseTapMediator::onUp(platform::Event& e) {
    auto* me = e.as<platform::MouseEvent>();
    if (!me || !m_tapDisplay) return;
    const auto b = stageBoundsOf(*m_tapDisplay);
    const double x = std::trunc(me->stageX), y = std::trunc(me->stageY);
    if (x < b.x || y < b.y || x > b.right() || y > b.bottom()) return;
    if (e.target() == m_tapDisplay && isTap(m_startX, m_startY, me->stageX, me->stageY) && m_tapHandler)
        m_tapHandler(*me);
}

}  // namespace tavlist
