/*
 * Runs a dialog page of settings whose parts are declared by name in the constructor, then wired,
 * labelled and measured in initDisplay(). show() refreshes the audio switches and the login state
 * and listens to the stage's pointer events, which mousePress(), mouseMove() and mouseUp() turn
 * into a drag-scroll of movemask; close() drops those listeners. Login changes lead to
 * onLoggedOn() or onLoggedOut(), which swap buttons and texts and start or stop the polling for
 * the user's picture. Call initDisplay() before show(), because the scroll range and the version
 * prefix are worked out there.
 */
#include "Game/Display/ui/SettingsPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Engine/Config.h"
#include "Engine/Device/Capabilities.h"
#include "Game/Classes/Player.h"
#include "Game/Display/qButtonExtension/FBQButton.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/qButtonExtension/QCommonToggleButton.h"
#include "Game/Managers/BaseMobileRequest.h"
#include "Game/Managers/ExternalLink.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/LocalNotificationManager.h"
#include "Game/Managers/NativeDialogManager.h"
#include "Game/Managers/PushNotificationManager.h"
#include "Game/Managers/QIDManager.h"
#include "Game/Sounds/Sounds.h"
#include "QLocalization/QLoc.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "norvo2/rad/RadStage.h"
#include "norvo2/rad/containers/EmptyContainer.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/core/Singleton.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Timer.h"
#include "platform/tween/Tween.h"

namespace qrx {

using platform::Event;
using QLocalization::QLoc;

namespace {
std::string dlg(const std::string& key) { return QLoc::t("Dialogs", key); }
// A null field is skipped, so a layout that lacks this text still initialises.
void setText(const std::shared_ptr<platform::TextField>& t, const std::string& s) {
    if (t) t->setText(s);
}
void count(const std::string& kingdom, const std::string& phylum = "") {
    TrackHooks::get().count("settings", kingdom, phylum, "");
}
// The accessor works on a raw pointer; callers pair it with a TweenTarget made from the owning
// shared_ptr.
platform::TweenProp yTo(platform::DisplayObject* o, double v) {
    return {platform::TweenAccessor::member(o, &platform::DisplayObject::y, &platform::DisplayObject::setY, "y"), v};
}
}  // namespace

// One instance serves the whole process. A process reset assigns a default-built Hooks into that
// same object, so references handed out earlier stay valid while their contents change.
SettingsPanel::Hooks& SettingsPanel::hooks() {
    static Hooks h;
    static const platform::ProcessResetHook resetHook([] { hooks() = Hooks(); });
    return h;
}

std::string SettingsPanel::companySite() { return engine::Config::COMPANY_SITE; }
std::string SettingsPanel::fanPage() { return engine::Config::FAN_PAGE; }

// Matches the whole locale, not just its language: "fr_FR" gives "fr", but "fr_CA" is not in the
// table and gives "en".
std::string SettingsPanel::legalLanguage(const std::string& locale) {
    static const std::pair<const char*, const char*> table[] = {{"fr_FR", "fr"}, {"de_DE", "de"}, {"it_IT", "it"},
                                                                {"es_ES", "es"}, {"pt_BR", "pt"}, {"ja_JP", "ja"}};
    for (auto& [l, code] : table)
        if (locale == l) return code;
    // Every other locale reads the English pages (an empty part would leave "//" in the address).
    return "en";
}

// The path must bring its own leading slash: for "de_DE", "/privacy/policy" becomes the site
// followed by "/de/privacy/policy".
std::string SettingsPanel::legalUrl(const std::string& path) {
    return companySite() + "/" + legalLanguage(Global::preferredLocale) + path;
}

// A missing AQID is sent as an empty string, so the "aqid" key is present in each request.
nlohmann::json SettingsPanel::supportFields() {
    return {{"locale", engine::Capabilities::current().language},
            {"device_type", Defines::deviceType},
            {"device_family", Defines::platformOS},
            {"device_model", Defines::deviceType},
            {"os_version", Defines::platformOS},
            {"aqid", QIDManager::getAQID().value_or("")},
            {"qid", QIDManager::getQID()}};
}

// Each entry pairs a part name with the address of its field, so declareMember() receives the
// field itself and not a copy. The first entry spells out std::pair to fix the element type for
// the braced entries after it. A new text part needs an entry here as well as its field.
SettingsPanel::SettingsPanel() {
    for (auto [n, s] : {std::pair{"soundTitle", &soundTitle},
                        {"soundTxt", &soundTxt},
                        {"musicTxt", &musicTxt},
                        {"notyTitle", &notyTitle},
                        {"noty1Txt", &noty1Txt},
                        {"noty2Txt", &noty2Txt},
                        {"noty3Txt", &noty3Txt},
                        {"noty4Txt", &noty4Txt},
                        {"noty5Txt", &noty5Txt},
                        {"aboutTitle", &aboutTitle},
                        {"aboutHeadTxt", &aboutHeadTxt},
                        {"aboutMid1Txt", &aboutMid1Txt},
                        {"aboutMid2Txt", &aboutMid2Txt},
                        {"aboutMid3Txt", &aboutMid3Txt},
                        {"aboutMid4Txt", &aboutMid4Txt},
                        {"aboutBottomTxt", &aboutBottomTxt},
                        {"usernameTxt", &usernameTxt},
                        {"welTxt", &welTxt}})
        declareMember(n, *s);
    // The toggles need a list of their own, since the elements of one braced list must share a
    // type and these fields are not TextFields.
    for (auto [n, s] : {std::pair{"checkboxSound", &checkboxSound},
                        {"checkboxMusic", &checkboxMusic},
                        {"checkboxNoty1", &checkboxNoty1},
                        {"checkboxNoty2", &checkboxNoty2},
                        {"checkboxNoty3", &checkboxNoty3},
                        {"checkboxNoty4", &checkboxNoty4},
                        {"checkboxNoty5", &checkboxNoty5}})
        declareMember(n, *s);
    declareMember("privacyBtn", privacyBtn);
    declareMember("serviceBtn", serviceBtn);
    declareMember("loginBtn", loginBtn);
    declareMember("logoutBtn", logoutBtn);
    declareMember("titleContainer", titleContainer);
    declareMember("usernameTxtEmptyContainer", usernameTxtEmptyContainer);
    declareMember("welTxtEmptyContainer", welTxtEmptyContainer);
    declareMember("userImage", userImage);
    declareMember("tarvoImage", tarvoImage);
    declareMember("displaymask", displaymask);
    declareMember("scrollbar", scrollbar);
    declareMember("movemask", movemask);
}

// The tick listener captures this, so no tick may arrive once the panel is gone.
SettingsPanel::~SettingsPanel() {
    if (m_retryTimer) m_retryTimer->stop();
}

void SettingsPanel::initDisplay() {
    auto wire = [](const std::shared_ptr<QCommonToggleButton>& t, std::function<void()> fn) {
        if (t) t->setMouseClickFunction(std::move(fn));
    };
    // These callbacks capture the bare this pointer, so they must not be called after the panel is
    // destroyed.
    wire(checkboxSound, [this] { checkSound(); });
    wire(checkboxMusic, [this] { checkMusic(); });
    wire(checkboxNoty1, [this] { checkNotification1(); });
    wire(checkboxNoty2, [this] { checkNotification2(); });
    wire(checkboxNoty3, [this] { checkNotification3(); });
    wire(checkboxNoty4, [this] { checkNotification4(); });
    wire(checkboxNoty5, [this] { checkNotification5(); });
    if (privacyBtn) privacyBtn->setMouseClickFunction([this] { clickPrivacy(); });
    if (serviceBtn) serviceBtn->setMouseClickFunction([this] { clickService(); });
    // The two links fire on a pointer release over the text, with no press needed.
    if (aboutMid2Txt)
        m_linkConns +=
            aboutMid2Txt->addEventListener(platform::MouseEvent::MOUSE_UP, [this](Event&) { clickCustomerSupport(); });
    // Unlike m_stageConns, which close() empties, m_linkConns is filled once here and kept across
    // closing and reopening.
    if (aboutMid4Txt)
        m_linkConns += aboutMid4Txt->addEventListener(platform::MouseEvent::MOUSE_UP, [this](Event&) { clickLike(); });
    // Plain labels give up pointer events. aboutMid2Txt and aboutMid4Txt are left out of the list
    // because they are the two links.
    for (auto& t :
         {soundTitle, soundTxt, musicTxt, notyTitle, noty1Txt, noty2Txt, noty3Txt, noty4Txt, noty5Txt, aboutTitle,
          aboutHeadTxt, aboutMid1Txt, aboutMid3Txt, aboutBottomTxt, usernameTxt, welTxt, titleTxt})
        if (t) t->setMouseEnabled(false);
    if (userImage) userImage->setMouseEnabled(false);
    if (tarvoImage) tarvoImage->setMouseEnabled(false);

    // Here movemask is the moving content and displaymask the fixed window over it. With a window
    // of 300 and content of 500, y runs from -200 (end in view) to 0 (top in view). Content
    // shorter than the window gives a minimum of 0, so it settles back at the top after a drag.
    const double window = displaymask ? displaymask->height() : 0;
    const double full = movemask ? movemask->height() : 0;
    m_minY = std::min(0.0, window - full);
    m_maxY = 0;
    m_dragDelta = DRAG_DELTA;
    if (scrollbar) scrollbar->setVisible(false);
    if (movemask && displaymask) movemask->setMask(displaymask);

    setText(titleTxt, dlg("Settings"));
    setText(soundTitle, dlg("SettingPanel_AudioSetting"));
    setText(soundTxt, dlg("SettingPanel_Sound"));
    setText(musicTxt, dlg("SettingPanel_BackMusic"));
    setText(notyTitle, dlg("SettingPanel_Notifications"));
    setText(noty1Txt, dlg("SettingPanel_NotifyEnergy"));
    setText(noty2Txt, dlg("SettingPanel_NotifyKalith"));
    setText(noty3Txt, dlg("SettingPanel_NotifyTournament"));
    setText(noty4Txt, dlg("SettingPanel_NotifyFriend"));
    setText(noty5Txt, dlg("SettingPanel_NotifyNewFeature"));
    setText(aboutTitle, dlg("SettingPanel_AboutKalith"));
    setText(aboutHeadTxt, dlg("SettingPanel_About1"));
    setText(aboutMid1Txt, dlg("SettingPanel_About2"));
    setText(aboutMid2Txt, dlg("SettingPanel_About3"));
    setText(aboutMid3Txt, dlg("SettingPanel_Like_Tip"));
    setText(aboutMid4Txt, dlg("SettingPanel_Like_Link"));
    if (privacyBtn) privacyBtn->setText(dlg("PrivatePolicy"));
    if (serviceBtn) serviceBtn->setText(dlg("TermsOfServices"));
    if (loginBtn) loginBtn->setText(dlg("LoginFB"));
    if (logoutBtn) logoutBtn->setText(dlg("LogOutFB"));
    setText(usernameTxt, QLoc::t("Dialogs", "SettingPanel_userNameText", QLocalization::LocMap{{"userName", "XXX"}}));
    // Ends in a newline so that setBottomText() can put the id on the line below the version.
    m_versionPrefix =
        QLoc::t("Dialogs", "SettingPanel_About6", QLocalization::LocMap{{"version", Defines::appVersion}}) + "\n";

    // The notification switches take their state from the managers here only, whereas updateView()
    // rereads sound and music at each show().
    auto& ln = LocalNotificationManager::getInstance();
    auto& pn = PushNotificationManager::getInstance();
    auto set = [](const std::shared_ptr<QCommonToggleButton>& t, bool on) {
        if (!t) return;
        if (on)
            t->setToggled();
        else
            t->setUntoggled();
    };
    set(checkboxNoty1, ln.enableEnergy);
    set(checkboxNoty2, ln.enableKalithReminder);
    set(checkboxNoty3, pn.enableTournament());
    set(checkboxNoty4, pn.enableFriends());
    set(checkboxNoty5, pn.enableNewFeatures());

    if (logoutBtn) logoutBtn->setButtonClickCallBack([this] { clickLogOut(); });
    if (loginBtn) {
        loginBtn->setButtonClickCallBack(nullptr, [this] { clickLogIn(); });
        // Two of these callbacks lead to onLoggedOut(), which therefore has to work even when no
        // login came before it.
        loginBtn->setCallBackFunction([this] { onLoggedOn(); }, [this] { onLoggedOut(); }, nullptr,
                                      [this] { onLoggedOut(); });
    }
    // Layout runs last, once the localized texts, whose lengths vary by language, are in place.
    norvo2::QuiUtil::doLayoutOf(titleContainer.get());
}

void SettingsPanel::show() {
    updateView();
    if (loginBtn) loginBtn->initListener();
    // Each opening starts at the top, whatever the scroll position was at the last close.
    if (movemask) movemask->setY(0);
    // Without this, a second show() with no close() between them would register the handlers
    // twice.
    m_stageConns.clear();
    // With no stage the panel still opens, but it does not scroll.
    if (auto* stage = norvo2::RadStage::stage) {
        auto y = [](Event& e) {
            auto* m = e.as<platform::MouseEvent>();
            return m ? m->stageY : 0.0;
        };
        // Listening on the stage instead of the content lets a drag go on when the pointer strays
        // outside the panel.
        m_stageConns +=
            stage->addEventListener(platform::MouseEvent::MOUSE_DOWN, [this, y](Event& e) { mousePress(y(e)); });
        m_stageConns +=
            stage->addEventListener(platform::MouseEvent::MOUSE_MOVE, [this, y](Event& e) { mouseMove(y(e)); });
        m_stageConns += stage->addEventListener(platform::MouseEvent::MOUSE_UP, [this](Event&) { mouseUp(); });
        // Leaving the stage counts as a release. Otherwise a button let go outside would leave
        // m_pressed set, and the content would follow the pointer on its return.
        m_stageConns += stage->addEventListener(platform::MouseEvent::MOUSE_LEAVE, [this](Event&) { mouseUp(); });
    }
}

// Once the stage listeners are gone no release can arrive, so the drag flags are cleared by hand.
// A panel closed in mid-drag would otherwise scroll on the first move after reopening, without a
// press.
void SettingsPanel::close() {
    if (loginBtn) loginBtn->removeListener();
    m_stageConns.clear();
    m_pressed = m_scrolling = false;
    QBaseDialog::close();
}

// The player stores "disabled" flags, so the switches show their inverse. With no player both
// switches show as on.
void SettingsPanel::updateView() {
    auto* p = Global::player.get();
    if (checkboxMusic) {
        if (p && p->musicDisabled())
            checkboxMusic->setUntoggled();
        else
            checkboxMusic->setToggled();
    }
    if (checkboxSound) {
        if (p && p->sfxDisabled())
            checkboxSound->setUntoggled();
        else
            checkboxSound->setToggled();
    }
    // Goes through the same handlers as a live login change, so opening the panel while logged on
    // also restarts the picture polling.
    if (FacebookManager::getInstance().LoginState == FacebookManager::LoginState_Logon)
        onLoggedOn();
    else
        onLoggedOut();
}

// The id is the social layer's qid when logged on and the AQID, or nothing, when logged out.
void SettingsPanel::setBottomText(const std::string& id) { setText(aboutBottomTxt, m_versionPrefix + id); }

void SettingsPanel::onLoggedOn() {
    // m_loginTriggered is set by clickLogIn() and cleared by onLoggedOut(), so a login that did
    // not start from this panel's button is not counted.
    if (m_loginTriggered)
        TrackHooks::get().count("facebook_login", "setting_panel", m_loginIncentived ? "incentived" : "unincentived",
                                "");
    if (loginBtn) loginBtn->setVisible(false);
    if (logoutBtn) logoutBtn->setVisible(true);
    auto& fb = FacebookManager::getInstance();
    if (usernameTxt && usernameTxtEmptyContainer) {
        usernameTxt->setText(fb.myName);
        usernameTxtEmptyContainer->setVisible(true);
        norvo2::QuiUtil::doLayoutOf(usernameTxtEmptyContainer.get());
    }
    if (welTxtEmptyContainer) welTxtEmptyContainer->setVisible(false);
    setBottomText(fb.qid);
    // A new login gets the full number of tries. The pending tick is stopped before polling
    // directly, so that two chains of polls never run side by side.
    m_retryCount = 0;
    if (m_retryTimer) m_retryTimer->stop();
    pollPicture();
}

// The first try is immediate and each miss arms a one-shot timer for the next. With 30 tries 500
// ms apart, the last one comes about 14.5 s after the first.
void SettingsPanel::pollPicture() {
    ++m_retryCount;
    auto pic = hooks().photo(FacebookManager::getInstance().qid);
    // A picture without a size yet counts as a miss and is asked for again.
    if (pic && pic->width() > 0 && pic->height() > 0) {
        if (userImage) {
            auto bmp = std::make_shared<platform::Bitmap>(pic);
            bmp->setSmoothing(true);
            // The picture is forced into a square whatever its own proportions: a ratio of 2 gives
            // 90 by 90.
            bmp->setWidth(45 * Defines::Offset_Ratio);
            bmp->setHeight(45 * Defines::Offset_Ratio);
            userImage->addChild(bmp);
        }
        return;
    }
    // Gives up silently, and userImage stays as it was.
    if (m_retryCount >= MAX_RETRY_TIMES) return;
    // The timer is made at the first miss and then reused, so its listener is registered once and
    // each tick polls once.
    if (!m_retryTimer) {
        m_retryTimer = std::make_shared<platform::Timer>(RETRY_INTERVAL, 1);
        m_retryConn = m_retryTimer->addEventListener(platform::TimerEvent::TIMER, [this](Event&) { pollPicture(); });
    }
    // The timer fires a single time per run, so its count has to be reset before it can run again.
    m_retryTimer->reset();
    m_retryTimer->start();
}

void SettingsPanel::onLoggedOut() {
    if (logoutBtn) logoutBtn->setVisible(false);
    if (loginBtn) loginBtn->setVisible(true);
    if (welTxt) welTxt->setText(dlg("LoginFBTipsOnSettingPanel"));
    if (welTxtEmptyContainer) {
        welTxtEmptyContainer->setVisible(true);
        norvo2::QuiUtil::doLayoutOf(welTxtEmptyContainer.get());
    }
    if (usernameTxtEmptyContainer) usernameTxtEmptyContainer->setVisible(false);
    setBottomText(QIDManager::getAQID().value_or(""));
    // A late tick would otherwise add the user's picture to the logged-out view.
    if (m_retryTimer) m_retryTimer->stop();
    // Child 0 is kept and anything added above it goes. Removing from the end keeps the indexes
    // valid: with three children, 2 goes and then 1.
    if (userImage)
        while (userImage->numChildren() > 1) userImage->removeChildAt(userImage->numChildren() - 1);
    m_loginTriggered = m_loginIncentived = false;
}

void SettingsPanel::clickLogIn() {
    TrackHooks::get().count("settings", "facebook", "login", "");
    hooks().login();
    m_loginTriggered = true;
    // Marks a login as incentived when the hook reports no earlier one. The default hook answers
    // false, so it gives true here.
    m_loginIncentived = !hooks().hasLoginedFacebook();
}

// Counts the click, not the outcome, since the logout itself waits for the dialog's handler. That
// handler captures nothing, so it can run after the panel has gone.
void SettingsPanel::clickLogOut() {
    TrackHooks::get().count("settings", "facebook", "logout", "");
    auto& dialogs = NativeDialogManager::getInstance();
    dialogs.setHandler([] { hooks().logout(); });
    dialogs.showTwoButtonDialog(dlg("PopNativeLogoutTitle"), dlg("PopNativeLogoutMessage"), dlg("OK"), dlg("Cancel"));
}

// A null switch is reported as "off".
void SettingsPanel::toggleCount(const std::string& kingdom, const std::shared_ptr<QCommonToggleButton>& t) {
    count(kingdom, t && t->isToggled() ? "on" : "off");
}

// Flips the stored flag without looking at the switch, so the two must agree beforehand;
// updateView() sees to that at each show(). The flag changes before the Sounds call, which is
// given no value to apply. With no player nothing is stored, but the click is still counted.
void SettingsPanel::checkMusic() {
    if (auto* p = Global::player.get()) p->setMusicDisabled(!p->musicDisabled());
    Sounds::setSoundManagerMusic();
    toggleCount("background_music", checkboxMusic);
}

void SettingsPanel::checkSound() {
    if (auto* p = Global::player.get()) p->setSfxDisabled(!p->sfxDisabled());
    Sounds::setSoundManagerSFX();
    hooks().soundSwitched();
    toggleCount("sound_effects", checkboxSound);
}

// Like the other notification handlers, this tells the manager to flip its own setting and passes
// no value. The switch matches only because initDisplay() started it from that same setting.
void SettingsPanel::checkNotification1() {
    LocalNotificationManager::getInstance().toggleEnergy();
    toggleCount("notif_energy", checkboxNoty1);
}
void SettingsPanel::checkNotification2() {
    LocalNotificationManager::getInstance().toggleKalithReminder();
    toggleCount("notify_reminder", checkboxNoty2);
}
// From here on the settings belong to the push manager; the two above belong to the local one.
void SettingsPanel::checkNotification3() {
    PushNotificationManager::getInstance().toggleTournament();
    toggleCount("notif_tournament", checkboxNoty3);
}
void SettingsPanel::checkNotification4() {
    PushNotificationManager::getInstance().toggleFriends();
    toggleCount("notif_friends", checkboxNoty4);
}
void SettingsPanel::checkNotification5() {
    PushNotificationManager::getInstance().toggleNewFeatures();
    toggleCount("notif_newfeature", checkboxNoty5);
}

// The address is asked from the server at each click. Neither callback captures the panel, so the
// reply may come after it closes. A failed request does nothing.
void SettingsPanel::clickCustomerSupport() {
    count("cust_support");
    BaseMobileRequest::create(
        [](const nlohmann::json& reply) {
            if (!reply.is_object()) return;
            auto it = reply.find("url");
            // The type test must come before get<std::string>(), which throws on any other JSON
            // type. A missing or empty address opens nothing.
            if (it == reply.end() || !it->is_string() || it->get<std::string>().empty()) return;
            // An address from a reply goes through openFromServer(), while those built by the
            // panel use open().
            ExternalLink::openFromServer(it->get<std::string>());
        },
        [] {})
        ->StartRequest(QIDManager::getUserKey(), "UserInfo", "GetCSLink", supportFields());
}

void SettingsPanel::clickLike() {
    count("fan_page");
    ExternalLink::open(fanPage());
}

void SettingsPanel::clickPrivacy() { ExternalLink::open(legalUrl("/privacy/policy")); }

void SettingsPanel::clickService() {
    count("tos");
    ExternalLink::open(legalUrl("/legal/terms-of-service"));
}

// Maps the content's range from m_minY to 0 onto the bar's free travel. With a window of 300, a
// bar of 60 and m_minY of -200, content at -100 puts the bar at 120 and content at -200 puts it at
// 240. When m_minY is 0 the bar keeps its place, which also avoids dividing by zero.
double SettingsPanel::scrollBarYFor(double contentY) const {
    if (!scrollbar || !displaymask || m_minY == 0) return scrollbar ? scrollbar->y() : 0;
    return contentY * (displaymask->height() - scrollbar->height()) / m_minY;
}

// Only records the starting point. m_lastDelta may still hold an old value, but mouseUp() reads it
// only after a move has replaced it.
void SettingsPanel::mousePress(double stageY) {
    m_pressed = true;
    m_pressY = m_lastY = stageY;
    m_contentY0 = movemask ? movemask->y() : 0;
}

void SettingsPanel::mouseMove(double stageY) {
    if (!m_pressed || !movemask) return;
    m_scrolling = true;
    if (scrollbar) scrollbar->setVisible(true);
    // Measured from the press point and not step by step, so clamping adds no drift. A press at
    // 500 with content at 0, moved to 450, gives -50. With m_minY at -200 and a drag allowance of
    // 400, y may go from -600 to 400 while held.
    const double y = std::clamp(m_contentY0 + (stageY - m_pressY), m_minY - m_dragDelta, m_maxY + m_dragDelta);
    movemask->setY(y);
    // Keeps just the latest movement, which mouseUp() uses as the speed of the release.
    m_lastDelta = stageY - m_lastY;
    m_lastY = stageY;
    if (scrollbar) scrollbar->setY(scrollBarYFor(y));
}

void SettingsPanel::mouseUp() {
    // A press without movement ends here and starts no tween, as does a stage leave that follows a
    // release.
    if (!m_scrolling) {
        m_pressed = false;
        if (scrollbar) scrollbar->setVisible(false);
        return;
    }
    m_pressed = m_scrolling = false;
    if (!movemask) return;
    // Carries the content on by the last movement, up to a cap. At a ratio of 1, a last movement
    // of -150 is cut to 100, so content at -50 heads for -150. Content dragged past the top to 30
    // with a movement of 5 would reach 35, and the clamp brings it back to 0.
    const double step = std::min(std::fabs(m_lastDelta), FLING_MAX * Defines::Offset_Ratio);
    const double target = std::clamp(movemask->y() + (m_lastDelta > 0 ? step : -step), m_minY, m_maxY);
    platform::Tween::to(platform::TweenTarget(movemask), 0.3, {yTo(movemask.get(), target)});
    if (scrollbar) {
        platform::TweenVars v;
        // The weak pointer keeps the tween's callback from holding the bar alive; if the bar has
        // gone, nothing is hidden.
        std::weak_ptr<platform::MovieClip> bar = scrollbar;
        v.onComplete = [bar] {
            if (auto b = bar.lock()) b->setVisible(false);
        };
        // Uses the same 0.3 s and the same target as the content, so both arrive together and the
        // bar hides afterwards.
        platform::Tween::to(platform::TweenTarget(scrollbar), 0.3, {yTo(scrollbar.get(), scrollBarYFor(target))}, v);
    }
}

}  // namespace qrx
