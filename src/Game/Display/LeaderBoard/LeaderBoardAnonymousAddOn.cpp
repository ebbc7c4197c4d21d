/*
 * Offers the social login to an anonymous player on the leaderboard, with the whole add-on acting
 * as one button. A login starts only when press and release both happen on it with no roll-out
 * between them.
 */
#include "Game/Display/LeaderBoard/LeaderBoardAnonymousAddOn.h"

#include "Game/Managers/FacebookManager.h"
#include "QLocalization/QLoc.h"
#include "norvo2/rad/fonts/FontLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

namespace qrx {

LeaderBoardAnonymousAddOn::LeaderBoardAnonymousAddOn() {
    txt = requireChild<platform::TextField>("txt");
    btn_txt = requireChild<platform::TextField>("btn_txt");
    // With the children out of mouse handling, a press on either text reaches the add-on itself.
    setMouseChildren(false);
    auto& fonts = norvo2::FontLibrary::instance();
    txt->setText(QLocalization::QLoc::t("Dialogs", "loginFBTipOnHomeScreen"));
    btn_txt->setText(QLocalization::QLoc::t("Dialogs", "LoginFB"));
    fonts.setTextFormat(*txt);
    fonts.setTextFormat(*btn_txt);
    addEventListener(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event&) { m_pressed = true; });
    addEventListener(platform::MouseEvent::ROLL_OUT, [this](platform::Event&) { m_pressed = false; });
    addEventListener(platform::MouseEvent::MOUSE_UP, [this](platform::Event&) {
        const bool pressedHere = m_pressed;
        // Cleared before login() is called, so one press can start at most one login.
        m_pressed = false;
        if (pressedHere) FacebookManager::getInstance().login();
    });
}

}  // namespace qrx
