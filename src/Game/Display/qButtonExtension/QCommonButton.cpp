#include "Game/Display/qButtonExtension/QCommonButton.h"

#include "norvo2/rad/tooltips/ITooltip.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

namespace qrx {

using norvo2::QButtonEvent;
using platform::Event;

QCommonButton::QCommonButton(DeferCommon) : QButton(Defer{}) {}

QCommonButton::QCommonButton() : QButton(Defer{}) { preConstruction(); }

void QCommonButton::preConstruction() {
    init();
    if (label) label->setMouseEnabled(false);
    for (auto& s : {up, over, down, disabled})
        if (s) s->setMouseChildren(false);
    setEnabled(true);
    setMouseChildren(false);  // every pointer event has the button itself as target
}

void QCommonButton::wrapStates() {
    // Only the states the art has.
    std::vector<std::shared_ptr<platform::DisplayObjectContainer>> present;
    for (auto& s : {up, over, down, disabled})
        if (s) present.push_back(s);
    wrapStateList(std::move(present));
}

void QCommonButton::setMouseClickFunction(std::function<void()> callback) {
    m_handleClickCallBack = std::move(callback);
}

void QCommonButton::setEnabled(bool v) {
    m_enabled = v;
    m_mouseUp.disconnect();
    setButtonMode(v);
    setUseHandCursor(v);
    if (up) up->setVisible(v);
    if (disabled) disabled->setVisible(!v);
    if (over) over->setVisible(false);
    if (down) down->setVisible(false);
    removeListeners();  // a common button never listens on the stage
    if (!v && m_tooltip) m_tooltip->onRollOut();
    if (v) addButtonListeners();
    m_mouseUp = addEventListener(platform::MouseEvent::MOUSE_UP, [this](Event& e) { onMouseUp(e); });
}

void QCommonButton::onDragOver(Event&) {}

void QCommonButton::onMouseOver(Event&) {}

void QCommonButton::onMousePress(Event&) {
    beginGesture();
    // Art without a down look keeps the one it has: hiding it would leave
    // nothing under the finger for the release.
    if (down) showState(down);
    m_mouseDown = true;
    send(QButtonEvent::PRESS);
}

void QCommonButton::doRollOut(Event&) {
    if (!m_enabled) return;
    if (m_tooltip) m_tooltip->onRollOut();
    showState(up);
    if (m_mouseDown) {
        m_mouseDown = false;  // dragging off cancels the press
        send(QButtonEvent::DRAG_OUT);
    } else {
        send(QButtonEvent::ROLL_OUT);
    }
}

void QCommonButton::onMouseUp(Event& e) {
    if (!m_enabled || !m_mouseDown) return;
    onRelease(e);
    onReleaseOutside(e);
}

void QCommonButton::onRelease(Event&) {
    if (up) up->setVisible(true);
    if (down) down->setVisible(false);
    if (m_handleClickCallBack) m_handleClickCallBack();
    m_mouseDown = false;
    send(QButtonEvent::RELEASE);
}

}  // namespace qrx
