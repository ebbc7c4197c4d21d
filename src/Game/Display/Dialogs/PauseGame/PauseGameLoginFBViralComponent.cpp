/*
 * Switches the pause strip between a logged-on box, which shows a tip, and a logged-off box with
 * the login button. The button's callbacks and show() end in the same handlers, so a handler may
 * run again for a state already on display. A click sets two flags; onLoginOn reports them to the
 * login counter and then clears them, while onLoginOut drops them unreported.
 */
#include "Game/Display/Dialogs/PauseGame/PauseGameLoginFBViralComponent.h"

#include "Game/Display/Dialogs/PauseGame/PauseGameLgoinFBTipEmptyContaner.h"
#include "Game/Display/Dialogs/ScreenServices.h"
#include "Game/Display/qButtonExtension/FBQButton.h"
#include "Game/Managers/FacebookManager.h"
#include "QLocalization/QLoc.h"
#include "config/MathX.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/display/TextField.h"

namespace qrx {

using QLocalization::QLoc;

PauseGameLoginFBViralComponent::PauseGameLoginFBViralComponent() {
    declareMember("loginedFBContainer", loginedFBContainer);
    declareMember("loginFBContainer", loginFBContainer);
    declareMember("loginFBTipContainer", loginFBTipContainer);
    declareMember("loginFBBtn", loginFBBtn);
    declareMember("loginFBTip", loginFBTip);
    norvo2::QuiUtil::setNamedInstances(*this);
    // Builds the keys PauseGame_Tip_0 to PauseGame_Tip_8 and looks them up once, so the tips keep
    // the language in force at construction.
    for (int i = 0; i < TIP_COUNT; ++i) m_arrays.push_back(QLoc::t("Dialogs", "PauseGame_Tip_" + std::to_string(i)));
    if (loginFBBtn) {
        // onLoginOut fills two of the four slots: both outcomes bring the login box back and drop
        // the click's flags.
        loginFBBtn->setCallBackFunction([this] { onLoginOn(); }, [this] { onLoginOut(); }, [this] { onPreLogin(); },
                                        [this] { onLoginOut(); });
        loginFBBtn->setButtonClickCallBack(
            nullptr, [this] { clickLogIn(); }, [this] { clickLogIn(); });
    }
}

void PauseGameLoginFBViralComponent::show() {
    switch (FacebookManager::getInstance().LoginState) {
        case FacebookManager::LoginState_Logon:
            onLoginOn();
            break;
        case FacebookManager::LoginState_Loging:
            onPreLogin();
            break;
        default:
            onLoginOut();
            break;
    }
    // Comes after the state switch, so the strip already shows the current state when events start
    // to arrive.
    if (loginFBBtn) loginFBBtn->initListener();
}

void PauseGameLoginFBViralComponent::close() {
    if (loginFBBtn) loginFBBtn->removeListener();
}

void PauseGameLoginFBViralComponent::onLoginOn() {
    // Reads both flags, so it must come before they are cleared. A show() while logged on, with no
    // click before it, passes false twice.
    ScreenServices::get().recordLoginCounter("pause_panel", m_loginTrigger, m_loginIncentived);
    // One count per login the strip started, not one per later show.
    m_loginTrigger = false;
    m_loginIncentived = false;
    if (loginedFBContainer) loginedFBContainer->setVisible(true);
    if (loginFBContainer) loginFBContainer->setVisible(false);
    changeTheTip();
    doLayout();
}

// Changes the caption only. The boxes stay as they were, and the flags are kept for the answer
// still to come.
void PauseGameLoginFBViralComponent::onPreLogin() {
    if (loginFBBtn) loginFBBtn->setText(QLoc::t("Dialogs", "Logging"));
}

void PauseGameLoginFBViralComponent::onLoginOut() {
    if (loginedFBContainer) loginedFBContainer->setVisible(false);
    if (loginFBContainer) loginFBContainer->setVisible(true);
    if (loginFBBtn) loginFBBtn->setText(QLoc::t("Dialogs", "LoginFB"));
    if (loginFBTipContainer) {
        if (loginFBTipContainer->loginFBTip)
            loginFBTipContainer->loginFBTip->setText(QLoc::t("Dialogs", "EncourageToLoginFBTip"));
        loginFBTipContainer->doLayout();
    }
    m_loginTrigger = false;
    m_loginIncentived = false;
}

void PauseGameLoginFBViralComponent::clickLogIn() {
    auto& s = ScreenServices::get();
    s.count("game_play", "pause_panel", "anonymous_user", "login_fb");
    // Marked before the login starts, so an answer on the spot is counted too.
    m_loginTrigger = true;
    // Asked before login() starts, since the login could change the answer.
    if (!s.hasLoginedFacebook()) m_loginIncentived = true;
    s.login();
}

void PauseGameLoginFBViralComponent::changeTheTip() {
    if (m_arrays.empty()) return;
    const auto& tip = m_arrays[static_cast<size_t>(MathX::RandRangeInt(0, static_cast<int>(m_arrays.size())))];
    if (loginedFBContainer) {
        if (loginedFBContainer->loginFBTip)
            loginedFBContainer->loginFBTip->setText(QLoc::t("Dialogs", "Tips") + ": " + tip);
        // Runs after the text is set, so that the box is laid out around the new tip.
        loginedFBContainer->doLayout();
    }
}

}  // namespace qrx
