/*
 * Fills the strip under a store grid with one of three contents: the login button and its tip, a
 * tip alone, or the offer to remove the ads. showPresent() stores the tab and the entry, then
 * shows the login invitation itself or leaves the choice to choosePart(), which reads both. Later
 * login events change the button and the tip in place, going by the stored tab. A click on the
 * button sets two flags that onLoggedOn() hands to the incentive manager and a failure or logout
 * clears.
 */
#include "Game/Display/Dialogs/Shop/ShopDialogViralComponent.h"

#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/Player.h"
#include "Game/Display/qButtonExtension/FBQButton.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Managers/FBConnectionIncentiveManager.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/RemoveAdManager.h"
#include "Game/Managers/TrackManager.h"
#include "QLocalization/QLoc.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "norvo2/rad/fonts/FontLibrary.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace qrx {

using QLocalization::QLoc;

namespace {
std::string dlg(const std::string& key) { return QLoc::t("Dialogs", key); }
bool loggedIn() { return FacebookManager::getInstance().LoginState == FacebookManager::LoginState_Logon; }
bool everLoggedIn() { return FBConnectionIncentiveManager::instance().hasLoginedFacebook(); }
}  // namespace

ShopDialogViralComponent::ShopDialogViralComponent() {
    declareMember("socialContainer", socialContainer);
    declareMember("askItemContainer", askItemContainer);
    declareMember("loginBtn", loginBtn);
    declareMember("tipContainer", tipContainer);
    declareMember("disPlayTip", disPlayTip);
    declareMember("removeAdContainer", removeAdContainer);
    declareMember("buyButton", buyButton);
    declareMember("adTxt", adTxt);
    declareMember("onlyTxt", onlyTxt);
    declareMember("costTxt", costTxt);
    // Comes after the declarations and before the first use of the fields. Art may lack a part, so
    // each field is still tested for null.
    norvo2::QuiUtil::setNamedInstances(*this);

    if (loginBtn) {
        loginBtn->initListener();
        // The order is success, failure, in progress, logged out. The callbacks hold a bare this,
        // so close() has to run before the strip is gone; the destructor sees to it.
        loginBtn->setCallBackFunction([this] { onLoggedOn(); }, [this] { onLoginFailed(); }, [this] { onLoggingIn(); },
                                      [this] { onLoggedOut(); });
        loginBtn->setButtonClickCallBack(
            nullptr, [this] { clickLogIn(); }, nullptr);
        loginBtn->setText(dlg("LoginFB"));
    }
    if (tipContainer) {
        tipContainer->setMouseEnabled(false);
        tipContainer->setMouseChildren(false);
    }
    if (adTxt) adTxt->setText(dlg("UI_Dialog_RemoveAd_Tip_Ad"));
    if (onlyTxt) onlyTxt->setText(dlg("UI_Dialog_RemoveAd_Tip_Only"));
    if (costTxt)
        costTxt->setText(QLoc::t("Dialogs", "UI_Dialog_RemoveAd_Tip_Cost",
                                 QLocalization::LocMap{{"cost", RemoveAdManager::REMOVE_AD_COST}}));
    if (buyButton) {
        buyButton->setTextByName("label_L", dlg("UI_Dialog_RemoveAd_Btn_RemoveNow"));
        buyButton->setText(std::to_string(RemoveAdManager::REMOVE_AD_COST));
        buyButton->setMouseClickFunction([this] { buyRemoveAd(); });
    }
    // The height the art gave the tip, read before setTip() can move it. A tip that is not centred
    // goes back here.
    if (tipContainer) m_tipPositionY = tipContainer->y();
    for (auto* t : {adTxt.get(), onlyTxt.get(), costTxt.get(), disPlayTip.get()})
        if (t) {
            t->setSelectable(false);
            norvo2::FontLibrary::instance().setTextFormat(*t);
        }
}

// Lowering the flag turns an ad-removal answer still under way into a no-op, and close() detaches
// the login button.
ShopDialogViralComponent::~ShopDialogViralComponent() {
    *m_alive = false;
    close();
}

void ShopDialogViralComponent::close() {
    if (loginBtn) loginBtn->removeListener();
}

// The text comes first, then the layout, then the position, because centring reads the height of
// the laid-out tip: a tip 30 high in a strip 100 high lands at 35. Settle the visibility of
// removeAdContainer before calling, since it decides whether the tip shows.
void ShopDialogViralComponent::setTip(const std::string& text, bool centred) {
    if (disPlayTip) disPlayTip->setText(text);
    norvo2::QuiUtil::doLayoutOf(tipContainer.get());
    if (!tipContainer) return;
    // The tip sits where the offer's texts do: never both.
    tipContainer->setVisible(!removeAdContainer || !removeAdContainer->visible());
    if (centred)
        tipContainer->setY((height() - tipContainer->height()) / 2);
    else
        tipContainer->setY(m_tipPositionY);
}

// Energy and green treasure have something to show; any other tab hides the strip. Both arguments
// are stored first because choosePart(), the click and the login callbacks read them later.
void ShopDialogViralComponent::showPresent(const std::string& tab, const std::string& entry) {
    m_currentTabType = tab;
    m_currentEntry = entry;
    // The strip is reused from tab to tab, so the old picture goes before a new one is added;
    // otherwise they would pile up.
    if (askItemContainer) askItemContainer->removeChildren();
    auto picture = [this](const char* name) {
        if (!askItemContainer) return;
        if (auto art = EmbeddedArt::getAssetInstance(name)) askItemContainer->addChild(art);
    };
    if (tab == BUY_ENERGY) {
        setVisible(true);
        picture("UI_Energy");
        // The invitation is for a player with no login now and none on record. It returns before
        // choosePart(), so that method never meets such a player on the energy tab.
        if (!loggedIn() && !everLoggedIn()) {
            // The login button lives in the social part; the offer would lie under it and the tip.
            if (removeAdContainer) removeAdContainer->setVisible(false);
            if (socialContainer) socialContainer->setVisible(true);
            if (loginBtn) {
                loginBtn->setVisible(true);
                loginBtn->setText(dlg("LoginFB"));
            }
            setTip(dlg("LoginFBGetEnergy"), false);
            return;
        }
        choosePart();
    } else if (tab == BUY_GREEN) {
        setVisible(true);
        picture("UI_GreenTreasure");
        choosePart();
    } else {
        setVisible(false);
    }
}

void ShopDialogViralComponent::choosePart() {
    auto& track = TrackManager::getInstance();
    const bool energy = m_currentTabType == BUY_ENERGY;
    // With no player loaded the answer is false, and the platform alone decides.
    const bool paid = Global::player && Global::player->getOption(Defines::ANDROID_HAS_PAID);
    if (Defines::getPlatform() == Defines::PLATFORM_IOS || paid) {
        if (removeAdContainer) removeAdContainer->setVisible(false);
        if (socialContainer) socialContainer->setVisible(true);
        // The button shares socialContainer with the tip and may still be showing from an earlier
        // invitation.
        if (loginBtn) loginBtn->setVisible(false);
        setTip(dlg(energy ? "BuyToGetMoreEnergy" : "BuyToGetMoreEmerald"), true);
    } else {
        if (socialContainer) socialContainer->setVisible(false);
        if (removeAdContainer) removeAdContainer->setVisible(true);
        if (tipContainer) tipContainer->setVisible(false);
        track.count("remove_ad", "store", "view");
    }
    // A store opened by hand stops here; the dialog's countView() counts those views.
    if (m_currentEntry != OPEN_AUTO) return;
    // On the energy tab a player who is logged out here must have logged in before, as
    // showPresent() kept the others, so "ever_login" needs no check.
    const bool logged = loggedIn();
    const std::string group = logged ? "facebook_user" : "anonymous_user";
    if (energy)
        track.count("prompts_in_store", "lack_of_energy", group, logged ? "" : "ever_login", "view");
    else
        track.count("prompts_in_store", "lack_of_emerald", group, "", "view");
}

// Each click sets m_loginTrigger, but m_loginIncentived follows only when no earlier login is on
// record. The counts name energy alone because showPresent() reveals the button on that tab only.
void ShopDialogViralComponent::clickLogIn() {
    FacebookManager::getInstance().login();
    m_loginTrigger = true;
    if (everLoggedIn()) return;
    m_loginIncentived = true;
    if (m_currentEntry == OPEN_AUTO)
        TrackManager::getInstance().count("prompts_in_store", "lack_of_energy", "anonymous_user", "never_login",
                                          "login_fb");
    else
        TrackManager::getInstance().count("store", "energy", "anonymous_user", "never_login", "login_fb");
}

// The flags tell the incentive manager whether the login began with a click here and whether it
// was the player's first. With neither tab current, the tip text becomes empty.
void ShopDialogViralComponent::onLoggedOn() {
    if (m_currentTabType == BUY_ENERGY)
        FBConnectionIncentiveManager::instance().recordCounter("lack_energy", m_loginTrigger, m_loginIncentived);
    if (loginBtn) loginBtn->setVisible(false);
    std::string tip;
    if (m_currentTabType == BUY_ENERGY)
        tip = dlg("LoginFBSuccessOnShop_1");
    else if (m_currentTabType == BUY_GREEN)
        tip = dlg("LoginFBSuccessOnShop_2");
    setTip(tip, true);
}

// Changes just the label; the flags must last until the login succeeds or fails.
void ShopDialogViralComponent::onLoggingIn() {
    if (loginBtn) loginBtn->setText(dlg("Logging"));
}

// Brings back the invitation's label and clears both flags, so that a later login is not credited
// to this click.
void ShopDialogViralComponent::onLoginFailed() {
    if (loginBtn) loginBtn->setText(dlg("LoginFB"));
    m_loginTrigger = m_loginIncentived = false;
}

void ShopDialogViralComponent::onLoggedOut() { onLoginFailed(); }

void ShopDialogViralComponent::buyRemoveAd() {
    TrackManager::getInstance().count("remove_ad", "popup", "purchase");
    // The answer can come after a switch to a pack tab has destroyed the strip. The weak copy
    // shows that without keeping anything alive, and this is touched only if the flag still
    // stands.
    std::weak_ptr<bool> alive = m_alive;
    RemoveAdManager::getInstance().removeAd([this, alive] {
        if (auto a = alive.lock(); a && *a && removeAdContainer) removeAdContainer->setVisible(false);
    });
}

}  // namespace qrx
