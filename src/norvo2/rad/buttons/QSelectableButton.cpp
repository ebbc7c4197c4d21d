/*
 * Adds a lasting selected look to the plain button, and a tab variant that ties a pane's
 * visibility to it. Selecting or unselecting flips one flag and reruns setEnabled, which redraws
 * the looks from the enabled and selected flags. The pointer handlers pass to the plain button
 * only while unselected.
 */
#include "norvo2/rad/buttons/QSelectableButton.h"

#include "norvo2/rad/tooltips/ITooltip.h"
#include "platform/display/MouseEvent.h"

namespace norvo2 {

QSelectableButton::QSelectableButton() : QButton(Defer{}) {
    // Bound before preConstruction, which reaches the wrapStates override that lists this clip.
    selected = findChild<platform::DisplayObjectContainer>("selected");
    // The five state controllers are built here, so a missing `selected`
    // stops construction in the state layout's assertion.
    preConstruction();
    assertCondition(selected != nullptr, "Selectable button must include a selected state");
    if (selected) selected->setMouseChildren(false);
    m_isSelected = selected->visible();
    // The first init already set the scale to 1 and moved the stretch into the backings, so this
    // pass captures 1 and does not stretch again: a backing of 100 at 1.5 stays 150.
    init();
}

void QSelectableButton::wrapStates() { wrapStateList({up, over, down, disabled, selected}); }

void QSelectableButton::applyLooks() {
    // Of these three clips just one shows for any pair of flags; `over` and `down` are left to the
    // callers.
    if (selected) selected->setVisible(m_enabled && m_isSelected);
    if (up) up->setVisible(m_enabled && !m_isSelected);
    if (disabled) disabled->setVisible(!m_enabled);
    setUseHandCursor(m_enabled && !m_isSelected);
    setButtonMode(m_enabled && !m_isSelected);
}

void QSelectableButton::setEnabled(bool v) {
    // The base shows `up` whenever enabled, so the selected look must be applied after it.
    QButton::setEnabled(v);
    applyLooks();
}

void QSelectableButton::select() {
    if (m_isSelected) return;
    // Closed here because doRollOut does nothing once the button is selected.
    if (m_tooltip) m_tooltip->onRollOut();
    m_isSelected = true;
    setEnabled(m_enabled);
}

void QSelectableButton::unselect() {
    if (!m_isSelected) return;
    m_isSelected = false;
    setEnabled(m_enabled);
}

void QSelectableButton::onMousePress(platform::Event& e) {
    m_mouseDown = true;
    if (!m_isSelected) QButton::onMousePress(e);
}

void QSelectableButton::onRelease(platform::Event& e) {
    m_mouseDown = false;
    if (!m_isSelected) QButton::onRelease(e);
}

void QSelectableButton::onRollOverInternal(platform::Event& e) {
    if (!m_isSelected) QButton::onRollOverInternal(e);
}

void QSelectableButton::doRollOut(platform::Event& e) {
    if (!m_isSelected) QButton::doRollOut(e);
}

void QSelectableButton::click() {
    beginGesture();
    platform::MouseEvent synthetic(platform::MouseEvent::CLICK);
    onRelease(synthetic);
    if (over) over->setVisible(false);
    // The first RELEASE may have led a handler to select the button, so the looks are read from
    // the flags again. If it was selected beforehand, onRelease sends nothing and only the RELEASE
    // below goes out.
    if (selected) selected->setVisible(m_enabled && m_isSelected);
    if (up) up->setVisible(m_enabled && !m_isSelected);
    send(QButtonEvent::RELEASE);
}

void QSelectableButton::frameChanged() {
    QButton::frameChanged();
    selected = findChild<platform::DisplayObjectContainer>("selected");
    if (over) over->setVisible(false);
    if (down) down->setVisible(false);
    applyLooks();
}

void QTabButton::showPane() {
    if (m_pane) m_pane->setVisible(m_isSelected);
}

void QTabButton::select() {
    QSelectableButton::select();
    // Runs even when the base returns early, so the pane is brought back in line with the flag.
    showPane();
}

void QTabButton::unselect() {
    QSelectableButton::unselect();
    showPane();
}

void QTabButton::setPane(std::shared_ptr<platform::DisplayObject> pane) {
    m_pane = std::move(pane);
    showPane();
}

}  // namespace norvo2
