/*
 * Turns pointer input on a clip into button events and keeps its state clips, captions and width
 * in step. Construction binds the clips, captures the drawn geometry, wraps the states in layout
 * controllers and enables the button, which attaches the listeners. Roll and press events arrive
 * on the button itself, while release and leave arrive on the stage; handlers switch the visible
 * clip, then send an event stamped with the current gesture number. Text and auto-size changes
 * pass through the controllers and then reposition the button. A frame change binds new clips and
 * replays the remembered caption and child frames.
 */
#include "norvo2/rad/buttons/QButton.h"

#include "norvo2/rad/RadStage.h"
#include "norvo2/rad/tooltips/ITooltip.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace norvo2 {

using platform::DisplayObject;
using platform::DisplayObjectContainer;
using platform::Event;
using platform::MouseEvent;

QButton::QButton(Defer) { bindStates(); }

QButton::QButton() : QButton(Defer{}) { preConstruction(); }

QButton::~QButton() = default;

void QButton::bindStates() {
    up = findChild<DisplayObjectContainer>("up");
    over = findChild<DisplayObjectContainer>("over");
    down = findChild<DisplayObjectContainer>("down");
    disabled = findChild<DisplayObjectContainer>("disabled");
    label = findChild<platform::TextField>("label");
}

void QButton::preConstruction() {
    assertCondition(up != nullptr, "Button must include an up state");
    assertCondition(over != nullptr, "Button must include an over state");
    assertCondition(down != nullptr, "Button must include an down state");
    assertCondition(disabled != nullptr, "Button must include an disabled state");
    // Runs before setEnabled because wrapping needs the clips as drawn, and enabling starts the
    // listeners.
    init();
    if (label) label->setMouseEnabled(false);
    for (auto& s : {up, over, down, disabled})
        if (s) s->setMouseChildren(false);
    setEnabled(true);
}

void QButton::init() {
    // Everything is captured before the scale becomes 1, since the controllers need the old scale
    // to widen the backings. A button at x 50 that is 200 wide gets right edge 250 and centre 150.
    m_originalWidth = width();
    m_originalLeft = x();
    m_originalRight = m_originalLeft + m_originalWidth;
    m_originalCenter = m_originalLeft + 0.5 * m_originalWidth;
    m_originalScaleX = scaleX();
    setScaleX(1);
    wrapStates();
}

void QButton::wrapStates() { wrapStateList({up, over, down, disabled}); }

void QButton::wrapStateList(std::vector<std::shared_ptr<platform::DisplayObjectContainer>> states, size_t controlled) {
    m_states = std::move(states);
    // Old controllers let go of their clips before new ones measure. States beyond `controlled`
    // are still stored in m_states, so child frame changes reach them, but they get no layout.
    for (auto& c : m_stateControllers) c->destroy();
    m_stateControllers.clear();
    for (size_t i = 0; i < m_states.size() && i < controlled; ++i)
        m_stateControllers.push_back(std::make_shared<ButtonState>(m_states[i], m_originalScaleX, *this));
}

void QButton::setTooltip(std::shared_ptr<ITooltip> t) {
    if (m_tooltip) m_tooltip->destroy();
    m_tooltip = std::move(t);
    if (m_tooltip) m_tooltip->init(*this);
}

void QButton::setAutoSize(const std::string& mode) {
    m_autoSize = mode;
    checkAutoSize();
}

void QButton::setText(const std::string& text) {
    m_text = text;
    if (label) {
        // A label on the button itself lies outside the states, so no state layout or auto-size
        // follows.
        if (label->text() != text) label->setText(text);
        return;
    }
    // The auto-size check lays every state out with its new caption.
    for (auto& c : m_stateControllers) c->setTextByName("label", text);
    checkAutoSize();
}

void QButton::setTextByName(const std::string& name, const std::string& text) {
    for (auto& c : m_stateControllers) c->setTextByName(name, text);
    checkAutoSize();
}

void QButton::goToFrameInChildClip(const std::string& child, const std::string& frameLabel) {
    // Remembered even if no current state has the child or the frame label, so that frameChanged
    // can apply it to later clips.
    m_framesInStates[child] = frameLabel;
    for (auto& s : m_states) {
        if (!s) continue;
        auto mc = s->findChild<platform::MovieClip>(child);
        if (mc && mc->frameOfLabel(frameLabel) > 0) mc->gotoAndStop(frameLabel);
    }
}

void QButton::checkAutoSize() {
    bool fixed = m_autoSize == QButtonAutoSize::NONE;
    // The controllers lay out first, because the width read next depends on them. With left 50,
    // centre 150, right 250 and a new width of 120, x becomes 90 for CENTER, 130 for RIGHT and 50
    // otherwise. The position comes from init's capture, so an x set elsewhere is overwritten.
    for (auto& c : m_stateControllers) c->setIsFixed(fixed);
    double w = width();
    if (m_autoSize == QButtonAutoSize::CENTER)
        setX(m_originalCenter - 0.5 * w);
    else if (m_autoSize == QButtonAutoSize::RIGHT)
        setX(m_originalRight - w);
    else
        setX(m_originalLeft);
}

void QButton::showState(const std::shared_ptr<DisplayObjectContainer>& clip) {
    // Clips are compared by pointer, so a null `clip` hides all the states that exist.
    for (auto& s : {up, over, down, disabled})
        if (s) s->setVisible(s == clip);
}

void QButton::send(const char* type) {
    QButtonEvent e(type);
    e.gesture = m_gesture;
    dispatchEvent(e);
}

void QButton::removeListeners() {
    m_rollOver.disconnect();
    m_rollOutConn.disconnect();
    m_press.disconnect();
    m_stageUp.disconnect();
    m_stageLeave.disconnect();
}

void QButton::addButtonListeners() {
    m_rollOver = addEventListener(MouseEvent::ROLL_OVER, [this](Event& e) { onRollOverInternal(e); });
    m_rollOutConn = addEventListener(MouseEvent::ROLL_OUT, [this](Event& e) { onRollOut(e); });
    m_press = addEventListener(MouseEvent::MOUSE_DOWN, [this](Event& e) { onMousePress(e); });
}

void QButton::addStageListeners() {
    if (!RadStage::stage) return;
    // The pointer may be let go anywhere, so the release is heard on the stage; with no stage set,
    // neither listener is added.
    m_stageUp = RadStage::stage->addEventListener(MouseEvent::MOUSE_UP, [this](Event& e) { onStageRelease(e); });
    m_stageLeave = RadStage::stage->addEventListener(MouseEvent::MOUSE_LEAVE, [this](Event& e) { onStageLeave(e); });
}

void QButton::setEnabled(bool v) {
    m_enabled = v;
    setButtonMode(v);
    setUseHandCursor(v);
    if (up) up->setVisible(v);
    if (disabled) disabled->setVisible(!v);
    if (over) over->setVisible(false);
    if (down) down->setVisible(false);
    // Removing first keeps a repeated setEnabled(true) from handling each pointer event twice.
    removeListeners();
    if (!v && m_tooltip) m_tooltip->onRollOut();
    if (v) {
        addButtonListeners();
        addStageListeners();
    }
}

bool QButton::isInside(Event& e) const {
    // Walks up from the event target, so a hit on any descendant counts; a target that is not a
    // display object counts as outside.
    for (auto* o = dynamic_cast<DisplayObject*>(e.target()); o; o = o->parent())
        if (o == this) return true;
    return false;
}

void QButton::onRollOverInternal(Event& e) {
    if (m_mouseDown)
        onDragOver(e);
    else
        onMouseOver(e);
}

void QButton::onDragOver(Event&) {
    if (!m_enabled) return;
    showState(down);
    send(QButtonEvent::DRAG_OVER);
}

void QButton::onMouseOver(Event&) {
    if (!m_enabled) return;
    if (m_tooltip) m_tooltip->onRollOver();
    showState(over);
    send(QButtonEvent::ROLL_OVER);
}

void QButton::onMousePress(Event& e) {
    for (auto* o = dynamic_cast<DisplayObject*>(e.target()); o && o->asContainer() && o != this; o = o->parent())
        if (dynamic_cast<QButton*>(o)) return;  // a button nested in this one handles it
    // The number rises before PRESS is sent, so the press and its release carry the same one.
    beginGesture();
    showState(down);
    m_mouseDown = true;
    send(QButtonEvent::PRESS);
}

void QButton::onRollOut(Event& e) { doRollOut(e); }

void QButton::doRollOut(Event&) {
    if (!m_enabled) return;
    if (m_tooltip) m_tooltip->onRollOut();
    showState(up);
    send(m_mouseDown ? QButtonEvent::DRAG_OUT : QButtonEvent::ROLL_OUT);
}

void QButton::onStageRelease(Event& e) {
    // A release whose press did not start on this button is ignored.
    if (!m_enabled || !m_mouseDown) return;
    if (isInside(e))
        onRelease(e);
    else
        onReleaseOutside(e);
}

void QButton::onRelease(Event&) {
    showState(over);
    // Cleared before sending, so RELEASE handlers already see mouseDown() as false.
    m_mouseDown = false;
    send(QButtonEvent::RELEASE);
}

void QButton::onReleaseOutside(Event&) {
    m_mouseDown = false;
    send(QButtonEvent::RELEASE_OUTSIDE);
}

void QButton::onStageLeave(Event& e) {
    // A visible `up` clip means there is no roll-over to end, so leaving the stage sends nothing.
    if (up && !up->visible()) doRollOut(e);
}

void QButton::click() {
    beginGesture();
    MouseEvent synthetic(MouseEvent::CLICK);
    onRelease(synthetic);
    if (over) over->setVisible(false);
    if (up) up->setVisible(true);
    send(QButtonEvent::RELEASE);
}

platform::Connection QButton::addReleaseOnce(std::function<void()> fn) {
    // Gestures count from 1, so 0 never matches a real one. On a plain button click() sends
    // gesture 1 twice: the first runs `fn`, the second is skipped. The counter is shared so that
    // copies of the handler agree, and it is set before `fn` runs, so a repeat sent from inside is
    // skipped too.
    auto last = std::make_shared<uint64_t>(0);
    return addEventListener(QButtonEvent::RELEASE, [fn = std::move(fn), last](Event& e) {
        auto* be = dynamic_cast<QButtonEvent*>(&e);
        if (!be || be->gesture == *last) return;
        *last = be->gesture;
        fn();
    });
}

void QButton::gotoAndStop(const std::string& frameLabel) {
    platform::MovieClip::gotoAndStop(frameLabel);
    frameChanged();
}

void QButton::gotoAndStop(int frame) {
    platform::MovieClip::gotoAndStop(frame);
    frameChanged();
}

void QButton::frameChanged() {
    bindStates();
    // An incomplete frame keeps the earlier controllers and shows no new state.
    if (!up || !over || !down || !disabled) return;
    showState(m_enabled ? up : disabled);
    wrapStates();
    if (!m_text.empty()) setText(m_text);
    // Iterates over a copy because goToFrameInChildClip writes to m_framesInStates itself.
    auto frames = m_framesInStates;
    for (auto& [child, frameLabel] : frames) goToFrameInChildClip(child, frameLabel);
}

void QButton::destroy() {
    for (auto& c : m_stateControllers) c->destroy();
    m_stateControllers.clear();
    m_states.clear();
    if (m_tooltip) m_tooltip->destroy();
    m_tooltip.reset();
    // Listeners that capture this button go before the base teardown.
    removeListeners();
    m_mouseUp.disconnect();
    BaseUI::destroy();
}

}  // namespace norvo2
