/*
 * Runs the settings panel, built from the shipped art, on a 480 x 800 stage and checks what it
 * shows, stores, counts and opens. makePanel() puts a panel on the stage without opening it, so a
 * test calls show() itself when it needs the open state. Tests then act through the panel's click
 * methods, through stage pointer events, or by changing the session singleton that the panel
 * follows. Outcomes are read back from the panel's parts, the player's options and the fixture's
 * opened and counts lists. Polls, springs and time-outs are moved on with advance(). The support
 * link tests also pump the network, since their requests go to a service double.
 */
#include <cmath>
#include <thread>

#include "Game/Display/qButtonExtension/FBQButton.h"
#include "Game/Display/qButtonExtension/QCommonToggleButton.h"
#include "Game/Display/ui/SettingsPanel.h"
#include "Game/Managers/BaseMobileRequest.h"
#include "Game/Managers/ExternalLink.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/LocalNotificationManager.h"
#include "Game/Managers/NativeDialog.h"
#include "Game/Managers/PushNotificationManager.h"
#include "Game/Settings/SettingsFixture.h"
#include "config/Defines.h"
#include "norvo2/rad/containers/EmptyContainer.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/net/NetworkPump.h"
#include "support/DialogPhone.h"
#include "support/MobileServiceDouble.h"
#include "support/NetworkWait.h"
#include "support/TestWiring.h"

using qrx::SettingsPanel;
using qrxtest::MobileServiceDouble;

namespace {

struct SettingsPanelTest : settingstest::SettingsFixture {
    // The art package named here must hold the panel's symbol, because makePanel() creates it by
    // name. The values set in the body are read back later: the version and the id make up the
    // text "Version v1.1.3\r24:777", and the ratio gives a picture width of 45 x 1.5 = 67.5. They
    // are static or stored outside the fixture, so a test that needs another value sets it after
    // this constructor, as the drag test does with the ratio.
    SettingsPanelTest() : SettingsFixture({"Panel_Settings"}) {
        qrx::Defines::appVersion = "v1.1.3";
        qrx::Defines::Offset_Ratio = 1.5;
        qrx::QIDManager::setStringIntoKeyChain("aqid", "24:777");
    }
    // The library returns a general display object, and the cast succeeds only if the symbol was
    // built as the panel's own class. A failed cast is recorded with EXPECT, since gtest's ASSERT
    // macros can't be used in a function that returns a value. The caller then gets null, and
    // nothing has been added to the stage.
    std::shared_ptr<SettingsPanel> makePanel() {
        auto o = platform::ArtLibrary::getInstance().create("SettingsPanel");
        auto p = std::dynamic_pointer_cast<SettingsPanel>(o);
        EXPECT_NE(p, nullptr);
        if (p) driver.stage().addChild(p);
        return p;
    }
};

}  // namespace

// Every part the panel names is in the shipped art and every text it asks is in the English file.
TEST_F(SettingsPanelTest, ShippedArtAndTextsCoverEveryNameThePanelUses) {
    auto p = makePanel();
    ASSERT_NE(p, nullptr);
    // Raw pointers to const void let parts of unrelated types share one list. EXPECT keeps the
    // loop going, so one run reports each missing part and not just the first.
    for (auto* part : std::initializer_list<const void*>{p->titleTxt.get(),
                                                         p->soundTitle.get(),
                                                         p->soundTxt.get(),
                                                         p->musicTxt.get(),
                                                         p->notyTitle.get(),
                                                         p->noty1Txt.get(),
                                                         p->noty2Txt.get(),
                                                         p->noty3Txt.get(),
                                                         p->noty4Txt.get(),
                                                         p->noty5Txt.get(),
                                                         p->aboutTitle.get(),
                                                         p->aboutHeadTxt.get(),
                                                         p->aboutMid1Txt.get(),
                                                         p->aboutMid2Txt.get(),
                                                         p->aboutMid3Txt.get(),
                                                         p->aboutMid4Txt.get(),
                                                         p->aboutBottomTxt.get(),
                                                         p->usernameTxt.get(),
                                                         p->welTxt.get(),
                                                         p->checkboxSound.get(),
                                                         p->checkboxMusic.get(),
                                                         p->checkboxNoty1.get(),
                                                         p->checkboxNoty2.get(),
                                                         p->checkboxNoty3.get(),
                                                         p->checkboxNoty4.get(),
                                                         p->checkboxNoty5.get(),
                                                         p->privacyBtn.get(),
                                                         p->serviceBtn.get(),
                                                         p->loginBtn.get(),
                                                         p->logoutBtn.get(),
                                                         p->titleContainer.get(),
                                                         p->usernameTxtEmptyContainer.get(),
                                                         p->welTxtEmptyContainer.get(),
                                                         p->userImage.get(),
                                                         p->tarvoImage.get(),
                                                         p->displaymask.get(),
                                                         p->scrollbar.get(),
                                                         p->movemask.get()})
        EXPECT_NE(part, nullptr);
    // These keys are looked up in the XML file itself through hasText(), not through the
    // localizer, so a fallback text can't hide a missing entry. The key is streamed into the
    // message because the bare boolean wouldn't tell which one failed.
    for (const char* key : {"Settings",
                            "SettingPanel_AudioSetting",
                            "SettingPanel_Sound",
                            "SettingPanel_BackMusic",
                            "SettingPanel_Notifications",
                            "SettingPanel_NotifyEnergy",
                            "SettingPanel_NotifyKalith",
                            "SettingPanel_NotifyTournament",
                            "SettingPanel_NotifyFriend",
                            "SettingPanel_NotifyNewFeature",
                            "SettingPanel_AboutKalith",
                            "SettingPanel_About1",
                            "SettingPanel_About2",
                            "SettingPanel_About3",
                            "SettingPanel_Like_Tip",
                            "SettingPanel_Like_Link",
                            "PrivatePolicy",
                            "TermsOfServices",
                            "LoginFB",
                            "LogOutFB",
                            "SettingPanel_userNameText",
                            "LoginFBTipsOnSettingPanel",
                            "SettingPanel_About6",
                            "PopNativeLogoutTitle",
                            "PopNativeLogoutMessage",
                            "OkButton",
                            "CancelButton"})
        EXPECT_TRUE(hasText("Dialogs", key)) << key;
    // Two samples show that the fields really receive the localized texts and don't keep what the
    // art was drawn with.
    EXPECT_EQ(p->titleTxt->text(), localizer->t("Dialogs", "Settings"));
    EXPECT_EQ(p->noty3Txt->text(), localizer->t("Dialogs", "SettingPanel_NotifyTournament"));
    // The content's y runs from minY() up to maxY(), which is 0, so a value below -100 means that
    // more than 100 units lie hidden under the window. The drag test needs this negative range: it
    // clamps its expected positions between minY() and 0.
    EXPECT_LT(p->minY(), -100) << "the content is taller than its window";
    EXPECT_EQ(p->maxY(), 0);
    EXPECT_FALSE(p->scrollbar->visible());
}

// Logged out: login button, tip and the anonymous id under the version line; logged in: logout, name, user id.
TEST_F(SettingsPanelTest, OpeningShowsTheLoginStateAndTheIds) {
    // The session has not been touched at this point, so the first half relies on it starting
    // logged out.
    auto p = makePanel();
    p->show();
    EXPECT_TRUE(p->loginBtn->visible());
    EXPECT_FALSE(p->logoutBtn->visible());
    EXPECT_TRUE(p->welTxtEmptyContainer->visible());
    EXPECT_FALSE(p->usernameTxtEmptyContainer->visible());
    // While logged out, the line under the version is the "aqid" the constructor put into the key
    // chain. After the login below, the session's qid takes its place.
    EXPECT_EQ(p->aboutBottomTxt->text(), "Version v1.1.3\r24:777");
    p->close();

    // The fields are written directly while the panel is closed, not through setLoginState(). The
    // next show() therefore has to read the session's state itself and can't lean on a change
    // event.
    auto& fb = qrx::FacebookManager::getInstance();
    fb.qid = "1:4242";
    fb.myName = "Ada";
    fb.LoginState = qrx::FacebookManager::LoginState_Logon;
    int polls = 0;
    // The hook answers null twice and hands over a 90 x 90 bitmap on the third call, which makes
    // the panel go through two retries before it has a picture.
    SettingsPanel::hooks().photo.install(qrxtest::wiringKey(), [&](const std::string& qid) {
        EXPECT_EQ(qid, "1:4242");
        return ++polls < 3 ? nullptr : std::make_shared<platform::BitmapData>(90, 90, true, 0xFF336699);
    });
    p->show();
    EXPECT_FALSE(p->loginBtn->visible());
    EXPECT_TRUE(p->logoutBtn->visible());
    EXPECT_EQ(p->usernameTxt->text(), "Ada");
    EXPECT_FALSE(p->welTxtEmptyContainer->visible());
    EXPECT_EQ(p->aboutBottomTxt->text(), "Version v1.1.3\r1:4242");
    // The picture is polled every 500 ms until it is there, then sized to 45 x Offset_Ratio.
    EXPECT_EQ(p->userImage->numChildren(), 1);
    // The first poll happens inside show(), so two intervals bring the second and third: polls is
    // 1 at 0 ms, 2 at 500 ms and 3 at 1000 ms.
    advance(SettingsPanel::RETRY_INTERVAL * 2);
    EXPECT_EQ(polls, 3);
    ASSERT_EQ(p->userImage->numChildren(), 2);
    // Child 0 belongs to the art and the loaded picture is added after it as child 1. Its 90 units
    // are scaled down to 45 x 1.5 = 67.5.
    EXPECT_NEAR(p->userImage->getChildAt(1)->width(), 67.5, 0.01);
    // Four further intervals would take the counter to 7 if the timer were still running.
    advance(SettingsPanel::RETRY_INTERVAL * 4);
    EXPECT_EQ(polls, 3) << "no poll after the picture came";

    // A logout leaves only the art's first child in the picture place.
    fb.setLoginState(qrx::FacebookManager::LoginState_Logout, "Logout");
    // No second show() is made here: setLoginState() reaches the open panel, which drops the
    // picture and swaps the buttons by itself.
    EXPECT_EQ(p->userImage->numChildren(), 1);
    EXPECT_TRUE(p->loginBtn->visible());
}

// The hook never has a picture, so nothing but the retry limit can end the polling. Forty
// intervals run well past a limit of thirty; without it the counter would reach 41, the poll in
// show() included. The equality also shows that this first poll uses up one of the tries.
TEST_F(SettingsPanelTest, PicturePollingStopsAfterThirtyTries) {
    auto& fb = qrx::FacebookManager::getInstance();
    fb.LoginState = qrx::FacebookManager::LoginState_Logon;
    int polls = 0;
    SettingsPanel::hooks().photo.install(qrxtest::wiringKey(), [&](const std::string&) {
        ++polls;
        return nullptr;
    });
    auto p = makePanel();
    p->show();
    advance(SettingsPanel::RETRY_INTERVAL * 40);
    EXPECT_EQ(polls, SettingsPanel::MAX_RETRY_TIMES);
}

// A login started here counts once the session reports it; only the logged-out step clears the flags.
TEST_F(SettingsPanelTest, LoginCountsBySourceAndAFailureClearsTheFlags) {
    int logins = 0;
    // The hook takes the place of the real login, so a click starts nothing that could change the
    // session. The test moves the state by hand with setLoginState() and so decides when a login
    // succeeds or fails.
    SettingsPanel::hooks().login.install(qrxtest::wiringKey(), [&] { ++logins; });
    auto p = makePanel();
    p->show();
    p->clickLogIn();
    EXPECT_EQ(logins, 1);
    EXPECT_TRUE(p->loginTriggered());
    EXPECT_TRUE(p->loginIncentived()) << "never logged in before";
    auto& fb = qrx::FacebookManager::getInstance();
    // A failed login arrives as the logged-out state with another event name. This step must reset
    // the trigger flag, or a later login begun elsewhere would be counted as one from this panel.
    fb.setLoginState(qrx::FacebookManager::LoginState_Logout, "LoginFailed");
    EXPECT_FALSE(p->loginTriggered());
    EXPECT_TRUE(p->loginBtn->visible());

    // After the failure a fresh click sets the flags again, and this time the session reports a
    // logon while they are set.
    p->clickLogIn();
    fb.setLoginState(qrx::FacebookManager::LoginState_Logon, "Logon");
    EXPECT_TRUE(p->logoutBtn->visible());
    p->close();
    p->show();  // still logged in: counted again
    // The two counts come from the logon event and from reopening the panel while still logged in,
    // since counting doesn't clear the flags. The failed first attempt adds none. The strings
    // follow the fixture's four-part form, so the closing slash stands before an empty last part.
    EXPECT_EQ(std::count(counts.begin(), counts.end(), "facebook_login/setting_panel/incentived/"), 2);
    EXPECT_EQ(std::count(counts.begin(), counts.end(), "settings/facebook/login/"), 2);

    // Logout asks first (a native alert of the phone); only OK logs out.
    qrxtest::DialogPhone phone;
    int logouts = 0;
    SettingsPanel::hooks().logout.install(qrxtest::wiringKey(), [&] { ++logouts; });
    p->clickLogOut();
    // The click must leave an alert waiting and not log out at once. ASSERT is needed because the
    // next line reads through the optional.
    ASSERT_TRUE(qrx::NativeDialog::current().has_value());
    EXPECT_EQ(qrx::NativeDialog::current()->title, localizer->t("Dialogs", "PopNativeLogoutTitle"));
    // A false answer is the cancel button and must not reach the logout hook. The question is then
    // raised again by a second click, so the count of 1 at the end belongs to the confirmed answer
    // alone.
    qrx::NativeDialog::answer(false);
    EXPECT_EQ(logouts, 0);
    p->clickLogOut();
    qrx::NativeDialog::answer(true);
    EXPECT_EQ(logouts, 1);
}

// The switches write the player's options; a notification option never set shows as on.
TEST_F(SettingsPanelTest, SwitchesFlipThePlayersOptionsAndCount) {
    // This flag is static and would outlast the test, so the last line sets it back. The
    // notification manager is rebuilt after the flag is set, so it carries no state over from an
    // earlier test.
    qrx::Defines::IsRunOnDevice = true;
    qrx::LocalNotificationManager::resetInstance();
    // Friends and music are stored as off before the panel opens, so the loop below covers both
    // directions: these two go from off to on, the other five from on to off.
    player().setNotificationOption(qrx::Defines::FRIENDS_KEY, false);
    player().setMusicDisabled(true);
    auto p = makePanel();
    p->show();
    EXPECT_TRUE(p->checkboxNoty1->isToggled()) << "never set: on";
    EXPECT_TRUE(p->checkboxNoty3->isToggled());
    EXPECT_FALSE(p->checkboxNoty4->isToggled());
    EXPECT_FALSE(p->checkboxMusic->isToggled());
    EXPECT_TRUE(p->checkboxSound->isToggled());

    // One row ties a switch to the option key it writes and to the label that forms the second
    // part of its count.
    struct Row {
        std::shared_ptr<qrx::QCommonToggleButton> toggle;
        const char* key;
        const char* kingdom;
    };
    const Row rows[] = {{p->checkboxSound, "sfxDisabled", "sound_effects"},
                        {p->checkboxMusic, "musicDisabled", "background_music"},
                        {p->checkboxNoty1, qrx::Defines::FULL_ENERGY_KEY, "notif_energy"},
                        {p->checkboxNoty2, qrx::Defines::KALITH_REMINDER_KEY, "notify_reminder"},
                        {p->checkboxNoty3, qrx::Defines::TOURNAMENT_KEY, "notif_tournament"},
                        {p->checkboxNoty4, qrx::Defines::FRIENDS_KEY, "notif_friends"},
                        {p->checkboxNoty5, qrx::Defines::NEW_FEATURES_KEY, "notif_newfeature"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        // The old state is read before the tap, because the expected option, switch position and
        // count are all derived from it.
        const bool wasOn = r.toggle->isToggled();
        counts.clear();
        // The point (30, 16) is in the switch's own coordinates and has to be converted to the
        // stage's before the driver can use it. Press and release go through the stage, so the
        // test covers the touch path as well as the switch.
        auto c = r.toggle->localToGlobal({30, 16});
        driver.press(c.x, c.y);
        driver.release(c.x, c.y);
        EXPECT_EQ(r.toggle->isToggled(), !wasOn);
        // The two audio options are stored inverted, as "disabled" flags. Sound starts on; after
        // the tap it is off and sfxDisabled is true, which equals wasOn. Notification options are
        // stored straight: friends starts off, and after the tap its option is true, which equals
        // !wasOn. The word "Disabled" in the key also picks the getter to use.
        const bool audio = std::string(r.key).find("Disabled") != std::string::npos;
        const bool stored = audio ? player().getOption(r.key) : player().getNotificationOption(r.key);
        EXPECT_EQ(stored, audio ? wasOn : !wasOn) << "the option follows the switch";
        ASSERT_FALSE(counts.empty());
        // The count names the new state, not the old one: sound going from on to off gives
        // "settings/sound_effects/off/".
        EXPECT_EQ(counts.back(), std::string("settings/") + r.kingdom + "/" + (wasOn ? "off" : "on") + "/");
    }
    // The managers must follow the stored options. Energy and tournament were on and are now off,
    // while friends was stored as off and is now on.
    EXPECT_FALSE(qrx::LocalNotificationManager::getInstance().enableEnergy);
    EXPECT_FALSE(qrx::PushNotificationManager::getInstance().enableTournament());
    EXPECT_TRUE(qrx::PushNotificationManager::getInstance().enableFriends());
    qrx::Defines::IsRunOnDevice = false;
}

// Drags stop 400 units past either end, a release springs back into range, a fling carries at most
// 100 x Offset_Ratio, and a tap moves nothing.
TEST_F(SettingsPanelTest, DragIsClampedAndReleaseCarriesAtMostTheCap) {
    // The constructor's 1.5 is replaced before the panel is built, so that the carry limit is
    // exactly FLING_MAX, the value cap holds.
    qrx::Defines::Offset_Ratio = 1;
    auto p = makePanel();
    p->show();
    auto& content = *p->movemask;
    // The moves are successive pointer positions after a press at y 300. The content follows the
    // distance from the press, so ending at 280 means -20.
    struct Case {
        const char* what;
        std::vector<double> moves;
        double whileDragging;  // NaN: not checked
        double afterRelease;
    };
    const double minY = p->minY(), cap = SettingsPanel::FLING_MAX;
    const double nan = std::nan("");
    // In the first row the pointer travels 900 down, but the content stops at 400 and springs back
    // to 0. The slow drag ends at -20 and is carried 10 further, as far as its last step from 290
    // to 280. The fling's last step is 130, from 295 to 165, which is over the limit, so just cap
    // is added to -135.
    const Case cases[] = {
        {"far down past the top", {300, 900, 1200}, 400, 0},
        {"far up past the bottom", {300, -600, -1400}, minY - 400, minY},
        {"slow drag up", {300, 290, 280}, -20, -30},
        {"fast fling up: the carry is capped", {300, 295, 165}, -135, -135 - cap},
        {"tap", {}, nan, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one panel, and a release leaves the content wherever the row ended, so
        // each row has to start from the top again.
        content.setY(0);
        p->mousePress(300);
        for (double y : c.moves) p->mouseMove(y);
        // The tap has no moves, so there is no drag position to compare and no scrollbar to
        // expect; NaN marks this.
        if (!std::isnan(c.whileDragging)) {
            EXPECT_NEAR(content.y(), c.whileDragging, 1e-9);
            EXPECT_TRUE(p->scrollbar->visible());
        }
        p->mouseUp();
        // The spring or carry runs over time, so the end position can be read only after it has
        // finished.
        advance(400);
        // The expected value is clamped because the range depends on the art's height: -135 - cap
        // may lie beyond minY, and the content then has to stop at minY.
        EXPECT_NEAR(content.y(), std::clamp(c.afterRelease, minY, 0.0), 1e-6);
        EXPECT_FALSE(p->scrollbar->visible());
    }
    // The stage's pointer events drive it while open, and nothing after close.
    content.setY(0);
    // The rows above call the panel's methods directly; this drag checks that an open panel also
    // listens to the stage. A 50 unit drag up gives about -50, and the release can only add to it,
    // hence the loose bound.
    driver.press(240, 500);
    driver.move(240, 450);
    driver.release(240, 450);
    advance(400);
    EXPECT_LT(content.y(), -49);
    p->close();
    // The resting place depends on the carry, so it is saved and compared instead of being written
    // as a number.
    const double y = content.y();
    driver.press(240, 500);
    driver.move(240, 300);
    EXPECT_EQ(content.y(), y);
}

// Legal pages: company site, "/", the language and the path; English for every other locale, never "//".
TEST_F(SettingsPanelTest, LegalAddressesByLocaleNeverHaveAnEmptyLanguage) {
    // Six locales have pages of their own and the rest fall back to "en". The empty locale matters
    // most, as a missing code would leave two slashes in a row.
    const std::pair<const char*, const char*> rows[] = {
        {"fr_FR", "fr"}, {"de_DE", "de"}, {"it_IT", "it"}, {"es_ES", "es"}, {"pt_BR", "pt"},
        {"ja_JP", "ja"}, {"en_US", "en"}, {"ko_KR", "en"}, {"zh_TW", "en"}, {"", "en"}};
    auto p = makePanel();
    for (auto& [locale, code] : rows) {
        SCOPED_TRACE(locale);
        // One panel serves all the rows, so the language has to be worked out at the click and not
        // kept from when the panel was built.
        qrx::Global::preferredLocale = locale;
        opened.clear();
        p->clickPrivacy();
        p->clickService();
        ASSERT_EQ(opened.size(), 2u);
        EXPECT_EQ(opened[0], SettingsPanel::companySite() + "/" + code + "/privacy/policy");
        EXPECT_EQ(opened[1], SettingsPanel::companySite() + "/" + code + "/legal/terms-of-service");
        // The search starts at index 8 to step over the "//" that belongs to the scheme.
        EXPECT_EQ(opened[0].find("//", 8), std::string::npos);
    }
    p->clickLike();
    EXPECT_EQ(opened.back(), SettingsPanel::fanPage());
    EXPECT_NE(opened.back().find("?ref=ts&fref=ts"), std::string::npos);
    // Terms and the fan page count; the privacy page does not.
    std::vector<std::string> want(10, "settings/tos//");
    // Ten locales give ten clicks on the terms, followed by one on the fan page. The panel is
    // never shown here and counts is never cleared, so comparing the whole list also rules out
    // extra entries.
    want.push_back("settings/fan_page//");
    EXPECT_EQ(counts, want);
}

namespace {
// Points the panel's support request at a local service double. The double is built from the app
// constant, which lets it check signatures, and it exists before the constructor body asks for its
// url(). The key, device and system texts set here come back in the request that the reply test
// inspects, and the host list decides which reply addresses may open.
struct SupportLinkTest : SettingsPanelTest {
    SupportLinkTest() : svc(qrx::BaseMobileRequest::appConstant()) {
        engine::GlobalEngine::parseFlashVars(nlohmann::json{{"app_url", svc.url()}});
        qrx::QIDManager::setStringIntoKeyChain("userkey", "uk-9");
        qrx::Defines::deviceType = "Tarvo QP-480";
        qrx::Defines::platformOS = "Linux 3.4.0";
        qrx::ExternalLink::serverLinkHosts() = {"support.tarvo.com"};
    }
    /// Taps the support link and waits for the service to answer.
    void ask(std::shared_ptr<SettingsPanel>& p) {
        // The number of requests is taken before the click, so the wait ends on this request and
        // not on an earlier one. The second pump has a condition that is never true and so runs
        // its full 150 ms. A failed ASSERT leaves this helper but not the calling test.
        const size_t before = svc.seen().size();
        p->clickCustomerSupport();
        ASSERT_TRUE(qrxtest::pumpNetworkUntil([&] { return svc.seen().size() > before; }, 2000));
        // Let the answer arrive and be handled.
        qrxtest::pumpNetworkUntil([] { return false; }, 150);
        platform::Scheduler::current().drainLater();
    }
    MobileServiceDouble svc;
};
}  // namespace

// The signed request carries the device fields; only a reply with an https url to an expected host opens.
TEST_F(SupportLinkTest, RepliesOpenThePageOnlyWhenTheyHoldAnExpectedHttpsUrl) {
    auto p = makePanel();
    struct Row {
        const char* what;
        int status;
        const char* body;
        bool opens;
    };
    // The refused rows fail for different reasons. The 500 row carries a good address, so the
    // status alone must stop it. The last row's host begins with the expected one, which shows
    // that the host is compared whole and not by its start.
    const Row rows[] = {
        {"url", 200, R"({"url":"https://support.tarvo.com/qx?t=1"})", true},
        {"no url", 200, R"({"status":"ok"})", false},
        {"url not a text", 200, R"({"url":7})", false},
        {"empty", 200, "", false},
        {"not JSON", 200, "<html>busy</html>", false},
        {"500", 500, R"({"url":"https://support.tarvo.com/qx"})", false},
        {"plain http", 200, R"({"url":"http://support.tarvo.com/qx"})", false},
        {"other host", 200, R"({"url":"https://support.tarvo.com.evil.example/qx"})", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // A page opened by the previous row would otherwise be taken for this one. The panel is
        // reused, so a refused reply must not keep the next click from sending a request.
        opened.clear();
        svc.setSupportReply(r.status, r.body);
        ask(p);
        if (r.opens) {
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0], "https://support.tarvo.com/qx?t=1");
        } else {
            EXPECT_TRUE(opened.empty());
        }
    }
    // What is sent doesn't depend on the reply, so the last request can speak for the eight.
    auto seen = svc.seen();
    ASSERT_FALSE(seen.empty());
    const auto& s = seen.back();
    EXPECT_TRUE(s.signatureOk);
    EXPECT_EQ(s.controller, "UserInfo");
    EXPECT_EQ(s.action, "GetCSLink");
    EXPECT_EQ(s.userKey, "uk-9");
    // The device type is sent under two names, and so is the system text. Nobody is logged in, so
    // qid is empty and the key chain's aqid identifies the player.
    EXPECT_EQ(s.form["device_type"], "Tarvo QP-480");
    EXPECT_EQ(s.form["device_model"], "Tarvo QP-480");
    EXPECT_EQ(s.form["device_family"], "Linux 3.4.0");
    EXPECT_EQ(s.form["os_version"], "Linux 3.4.0");
    EXPECT_EQ(s.form["aqid"], "24:777");
    EXPECT_EQ(s.form["qid"], "");
    EXPECT_EQ(s.form["locale"], "en");
    // Eight rows make eight clicks; the count belongs to the click and is made whatever the
    // service answers.
    EXPECT_EQ(std::count(counts.begin(), counts.end(), "settings/cust_support//"), 8);
}

// A service that never answers ends in the request's time-out and opens nothing.
TEST_F(SupportLinkTest, AStalledServiceOpensNothing) {
    // Network deadlines get a clock of their own here, apart from the time that advance() moves,
    // so the loop below has to move both.
    auto wall = std::make_shared<platform::VirtualClock>();
    platform::NetworkPump::getInstance().setDeadlineClock(wall);
    svc.setMode(MobileServiceDouble::Mode::Hang);
    auto p = makePanel();
    p->clickCustomerSupport();
    // The request must have reached the service before time is moved, or the test would not be
    // about a service that holds a request without answering.
    ASSERT_TRUE(qrxtest::pumpNetworkUntil([&] { return !svc.seen().empty(); }, 2000));
    // Twelve steps of a tenth make 1.2 times the time-out. Pumping between the steps gives the
    // network code a chance to notice that the deadline has passed.
    for (int i = 0; i < 12; ++i) {
        advance(qrx::BaseMobileRequest::TIMEOUT_MS / 10);
        wall->advance(qrx::BaseMobileRequest::TIMEOUT_MS / 10);
        qrxtest::pumpNetworkUntil([] { return false; }, 20);
    }
    EXPECT_TRUE(opened.empty());
}
