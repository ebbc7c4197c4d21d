/*
 * Drives the social-login offer from its appearance to its end. show() matches the buttons to the
 * current login state and puts the screen on the top layer; the login button's callbacks then
 * report progress, failure or success, and the later button closes the screen. Two flags set by a
 * press of the login button last until the login succeeds or fails, and success passes them to the
 * incentive counter. Closing leads to the tutorial for a new user and to the leaderboard for
 * others.
 */
#include "Game/Display/HomeScreen_iOS_iPhone.h"

#include "Engine/LocalDB/LocalDataManager.h"
#include "Game/Achievement/AchievementController.h"
#include "Game/Display/McHome_iOS_iPhone.h"
#include "Game/Display/qButtonExtension/FBQButton.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/UI.h"
#include "Game/Events/FacebookEvent.h"
#include "Game/Guide/Guide.h"
#include "Game/Managers/FBConnectionIncentiveManager.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Managers/TrackManager.h"
#include "QLocalization/QLoc.h"
#include "config/Global.h"
#include "norvo2/rad/containers/ILayout.h"
#include "norvo2/rad/fonts/FontLibrary.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/core/HookReset.h"
#include "platform/core/Singleton.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace qrx {

namespace {

using QLocalization::QLoc;

void count(const std::string& kingdom) { TrackManager::getInstance().count("incentive_fb_login_page", kingdom); }

McHome_iOS_iPhone* homePage() { return McHome_iOS_iPhone::installed(); }

// A null container fails all three casts and is skipped. The tips are switched off for the mouse,
// so they take no presses themselves.
void layOut(const std::shared_ptr<platform::DisplayObject>& c) {
    if (auto* l = dynamic_cast<norvo2::ILayout*>(c.get())) l->doLayout();
    if (auto* o = dynamic_cast<platform::InteractiveObject*>(c.get())) o->setMouseEnabled(false);
    if (auto* o = dynamic_cast<platform::DisplayObjectContainer*>(c.get())) o->setMouseChildren(false);
}

void defaultTutorialStart() {
    if (auto* home = homePage()) {
        home->initMC();
        home->setUIState(McHome_iOS_iPhone::UI_STATE_LEADERBOARD, true);
    }
}

}  // namespace

// The hook starts with the default above, and a process reset takes out whatever was installed
// over it.
platform::Hook<void()>& HomeScreen_iOS_iPhone::tutorialStart() {
    static platform::Hook<void()> f{"HomeScreen_iOS_iPhone.tutorialStart", defaultTutorialStart};
    static const platform::ProcessResetHook hook([] { platform::unhook(tutorialStart()); });
    return f;
}

HomeScreen_iOS_iPhone::HomeScreen_iOS_iPhone() {
    // The names are declared before setUp(), because setNamedInstances there fills the members
    // from them. Each part may still be null afterwards, hence the checks throughout.
    declareMember("freeTipContainer", freeTipContainer);
    declareMember("freeTip", freeTip);
    declareMember("loginTipContainer", loginTipContainer);
    declareMember("loginTip", loginTip);
    declareMember("loginButton", loginButton);
    declareMember("laterBtn", laterBtn);
    setUp();
}

HomeScreen_iOS_iPhone::~HomeScreen_iOS_iPhone() = default;

void HomeScreen_iOS_iPhone::setUp() {
    norvo2::QuiUtil::setNamedInstances(*this);
    auto& fonts = norvo2::FontLibrary::instance();
    if (loginTip) fonts.setTextFormat(*loginTip);
    if (freeTip) fonts.setTextFormat(*freeTip);
    if (laterBtn) laterBtn->setText(QLoc::t("Dialogs", "later"));
    if (loginButton) loginButton->setText(QLoc::t("Dialogs", "LoginFB"));
    if (loginTip) loginTip->setText(QLoc::t("Dialogs", "loginFBTipOnHomeScreen"));
    // Laid out only once the tip has its font and text, so the layout works with the final
    // wording; the free tip below keeps the same order.
    layOut(loginTipContainer);
    if (freeTip) freeTip->setText(QLoc::t("Dialogs", "HomeScreenTip"));
    layOut(freeTipContainer);
    if (loginButton) {
        loginButton->setCallBackFunction([this] { onLoggedOn(); }, [this] { onLoginFailed(); },
                                         [this] { onLoggingIn(); }, nullptr);
        loginButton->setButtonClickCallBack(
            nullptr, [this] { onLoginPress(); }, nullptr);
    }
    m_connectConn = FacebookManager::getInstance().addEventListener(FacebookEvent::Connected,
                                                                    [this](platform::Event&) { setLaterInput(false); });
    if (laterBtn) laterBtn->setMouseClickFunction([this] { onLater(); });
}

void HomeScreen_iOS_iPhone::setLaterInput(bool on) {
    if (!laterBtn) return;
    laterBtn->setMouseEnabled(on);
    laterBtn->setMouseChildren(on);
}

void HomeScreen_iOS_iPhone::show() {
    updateFbBtn();
    // Pairs with removeListener() in close(), so the button listens again each time the screen is
    // shown.
    if (loginButton) loginButton->initListener();
    count("view");
    if (Global::stage)
        if (auto top = Global::stage->getChildByName(UI::TOP_LAYER_NAME)) {
            if (auto* layer = dynamic_cast<platform::DisplayObjectContainer*>(top.get())) {
                // A screen under another parent is moved to the top layer; one already there is
                // left alone. addChild needs a shared handle, which m_self holds only for screens
                // built by make().
                if (parent() && parent() != layer) parent()->removeChild(this);
                if (auto self = m_self.lock(); self && !parent()) layer->addChild(self);
            }
        }
    setVisible(true);
}

void HomeScreen_iOS_iPhone::updateFbBtn() {
    switch (FacebookManager::getInstance().LoginState) {
        case FacebookManager::LoginState_Logon:
            onLoggedOn();
            break;
        case FacebookManager::LoginState_Loging:
            onLoggingIn();
            break;
        default:
            // Any state other than logged on or logging in counts as idle, so the player may
            // choose to go on without a login.
            setLaterInput(true);
            break;
    }
}

void HomeScreen_iOS_iPhone::onLoginPress() {
    count("login_fb");
    auto& session = FacebookManager::getInstance();
    m_loginTriggered = true;
    // Read before login() is called, so the flag tells whether a Facebook login had been recorded
    // before this attempt.
    m_loginIncentivised = !FBConnectionIncentiveManager::instance().hasLoginedFacebook();
    setLaterInput(false);
    session.login();
}

void HomeScreen_iOS_iPhone::onLoggingIn() {
    setLaterInput(false);
    if (loginButton) loginButton->setText(QLoc::t("Dialogs", "Logging"));
}

// Gives the later button back and restores the login caption. Clearing the flags keeps a login
// begun elsewhere afterwards from being counted as one started by this screen.
void HomeScreen_iOS_iPhone::onLoginFailed() {
    setLaterInput(true);
    if (loginButton) loginButton->setText(QLoc::t("Dialogs", "LoginFB"));
    m_loginTriggered = false;
    m_loginIncentivised = false;
}

void HomeScreen_iOS_iPhone::onLoggedOn() {
    // Counted once per login started here; the flags go with it.
    FBConnectionIncentiveManager::instance().recordCounter("promo_popup", m_loginTriggered, m_loginIncentivised);
    m_loginTriggered = false;
    m_loginIncentivised = false;
}

void HomeScreen_iOS_iPhone::onLater() {
    count("anonymous");
    // The switch comes before close(), so the new-user check there runs with the device user
    // already chosen.
    engine::LocalDataManager::getInstance().switchUser(engine::LocalDataManager::LOCAL_DEVICE);
    close();
}

void HomeScreen_iOS_iPhone::close() {
    if (loginButton) loginButton->removeListener();
    FBConnectionIncentiveManager::instance().setPromoTime();
    // A repeated close() stops here, so neither the tutorial nor the leaderboard is started twice.
    // The listener removal and the promo time above still happen on such a call.
    if (!parent() || !visible()) return;
    setVisible(false);
    parent()->removeChild(this);
    auto* home = homePage();
    if (GameModelManager::userIsNew()) {
        // The home page is emptied before tutorialStart() runs: the default hook sets it up again
        // with initMC(), and clearing it later would undo that.
        if (home) {
            home->clearMcHome();
            home->removeAllChildInMcHome();
        }
        if (Global::guide) Global::guide->notify("MobileTutorialStart");
        Global::startIdle = false;
        tutorialStart()();
    } else {
        // Set before the state change, so it already holds when the leaderboard comes in.
        AchievementController::getInstance().skipDisplay = true;
        if (home) home->setUIState(McHome_iOS_iPhone::UI_STATE_LEADERBOARD, true);
    }
}

}  // namespace qrx
