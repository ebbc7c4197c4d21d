/*
 * Drives a two-look button whose badge shows a count, and opens the inbox on a full press. The
 * pointer listeners keep two things apart: the look, which follows a held pointer over the button,
 * and m_pressed, which records that the press began here. onRelease needs m_pressed and a
 * logged-on Facebook state before it shows the inbox.
 */
#include "Game/Display/LeaderBoard/LeaderBoardMsgCenter.h"

#include "Game/Display/LeaderBoard/LeaderBoardInbox.h"
#include "Game/Managers/FacebookManager.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace qrx {

LeaderBoardMsgCenter::LeaderBoardMsgCenter() {
    btn_up = requireChild("btn_up");
    btn_down = requireChild("btn_down");
    count_bg = requireChild("count_bg");
    count = requireChild<platform::TextField>("count");
    count->setMouseEnabled(false);
    // With the children out of pointer handling, events come to the button as a whole.
    setMouseChildren(false);
    count->setText("");
    count_bg->setVisible(false);
    showPressed(false);
    addEventListener(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event&) {
        m_pressed = true;
        showPressed(true);
    });
    addEventListener(platform::MouseEvent::ROLL_OVER, [this](platform::Event&) {
        // Changes the look only. m_pressed stays false, so a drag that enters here and lets go
        // opens nothing.
        if (stage() && stage()->pointerDown()) showPressed(true);
    });
    // A press that leaves the button no longer counts as begun on it.
    addEventListener(platform::MouseEvent::ROLL_OUT, [this](platform::Event&) {
        m_pressed = false;
        showPressed(false);
    });
    addEventListener(platform::MouseEvent::MOUSE_UP, [this](platform::Event&) { onRelease(); });
}

bool LeaderBoardMsgCenter::pressedLook() const { return btn_down->visible(); }

void LeaderBoardMsgCenter::showPressed(bool down) {
    btn_up->setVisible(!down);
    btn_down->setVisible(down);
}

void LeaderBoardMsgCenter::setCount(int n) {
    count->setText(std::to_string(n));
    // Zero or less hides both the number and its background, though the text is still written.
    count->setVisible(n > 0);
    count_bg->setVisible(n > 0);
}

void LeaderBoardMsgCenter::onRelease() {
    showPressed(false);
    // Copied before it is cleared, so one press can open the inbox at most once.
    const bool pressedHere = m_pressed;
    m_pressed = false;
    if (!pressedHere) return;
    if (FacebookManager::getInstance().LoginState == FacebookManager::LoginState_Logon)
        LeaderBoardInbox::current().show();
}

}  // namespace qrx
