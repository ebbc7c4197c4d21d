/*
 * Backs the update prompt with its board of texts and its two buttons. The board is one shared
 * object that takes new texts at any time. A button swaps its up and down art and remembers
 * whether the press began on it. A completed press becomes an AppUpgradeDialogEvent sent straight
 * to the button's grandparent, so a button works only two levels below the object that listens.
 */
#include "Game/Display/Dialogs/AppUpgrade/AppUpgradeBase.h"

#include "Game/Display/Dialogs/AppUpgrade/AppUpgradeDialogEvent.h"
#include "Game/Display/Dialogs/AppUpgrade/AppUpgradeDialogMobile.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Singleton.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

namespace qrx {

AppUpgradeBase::AppUpgradeBase() {
    title = findChild<platform::TextField>("title");
    body = findChild<platform::TextField>("body");
}

std::shared_ptr<AppUpgradeBase> AppUpgradeBase::getSharedInstance() {
    static std::shared_ptr<AppUpgradeBase> s;
    static const platform::ProcessResetHook resetHook([] { s.reset(); });
    // A failed build leaves `s` null, so later calls try again until the art is there; the same
    // line rebuilds the board after a reset.
    if (!s) s = platform::ArtLibrary::getInstance().createAs<AppUpgradeBase>("AppUpgradeBase");
    return s;
}

void AppUpgradeBase::setTxt(const std::string& t, const std::string& b) {
    if (title) title->setText(t);
    if (body) body->setText(b);
}

AppUpgradeBtn::AppUpgradeBtn(std::string eventType) : m_eventType(std::move(eventType)) {
    m_up = getChildByName("up");
    m_down = getChildByName("down");
    title = findChild<platform::TextField>("title");
    // With the label out of mouse handling, a press on the text counts as a press on the button.
    if (title) title->setMouseEnabled(false);
    showPressed(false);
    addEventListener(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event&) { onPress(); });
    addEventListener(platform::MouseEvent::MOUSE_UP, [this](platform::Event&) { onRelease(); });
    addEventListener(platform::MouseEvent::ROLL_OUT, [this](platform::Event&) { onOut(); });
}

void AppUpgradeBtn::showPressed(bool down) {
    if (m_up) m_up->setVisible(!down);
    if (m_down) m_down->setVisible(down);
}

void AppUpgradeBtn::onPress() {
    m_mouse_down = true;
    showPressed(true);
}

void AppUpgradeBtn::onRelease() {
    showPressed(false);
    const bool pressed = m_mouse_down;
    // Cleared before the dispatch, so a listener that takes the prompt away leaves the button at
    // rest.
    m_mouse_down = false;
    if (!pressed || !parent() || !parent()->parent()) return;
    AppUpgradeDialogEvent e(m_eventType);
    parent()->parent()->dispatchEvent(e);
}

// Cancels the press: sliding back on and releasing raises nothing until a new MOUSE_DOWN.
void AppUpgradeBtn::onOut() {
    m_mouse_down = false;
    showPressed(false);
}

AppUpgradeBtnOK::AppUpgradeBtnOK() : AppUpgradeBtn(AppUpgradeDialogEvent::BTN_OK_CLICKED) {}
AppUpgradeBtnLater::AppUpgradeBtnLater() : AppUpgradeBtn(AppUpgradeDialogEvent::BTN_LATER_CLICKED) {}

}  // namespace qrx
