/*
 * Checks the prompts that interrupt the player: the rating prompt and its rules, the update
 * prompt, the paid award and the login-success dialog. A test builds its dialog from the art
 * library or fetches the shared one, puts it on the driver's stage, taps it at stage coordinates
 * and then reads the recorded counts, the player's data or the stored stamps. Much of the input is
 * global, such as the Defines values, Global::stage and the local data of the current user. The
 * fixture sets its part of that before each test, and a test that points Global::stage at the
 * driver's stage clears it at its end.
 */
#include "Engine/LocalDB/DbInfoCore.h"
#include "Engine/LocalDB/LocalDataManager.h"
#include "Game/Display/Dialogs/AppUpgrade/AppUpgradeBase.h"
#include "Game/Display/Dialogs/AppUpgrade/AppUpgradeDialogEvent.h"
#include "Game/Display/Dialogs/AppUpgrade/AppUpgradeDialogMobile.h"
#include "Game/Display/Dialogs/FB/FBLoginSuccessDialog.h"
#include "Game/Display/Dialogs/PaidAward/PaidAwardDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/RateDialog/RatePromptDialog.h"
#include "Game/Display/McHome_iOS_iPhone.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/UI.h"
#include "Game/Events/FacebookEvent.h"
#include "Game/Managers/AppUpgradeManager.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "Game/Managers/RatingPromptManager.h"
#include "Game/Settings/SettingsFixture.h"
#include "config/Defines.h"
#include "norvo2/rad/lists/GridSkipList.h"
#include "platform/core/Connection.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/TextField.h"
#include "platform/io/ByteArray.h"
#include "platform/io/EncryptedLocalStore.h"
#include "support/TestWiring.h"

using qrx::Defines;

namespace {

// googletest constructs a new fixture for each test, so Offset_Ratio is back at 1.5 even after the
// paid award test has changed it.
struct PromptsTest : settingstest::SettingsFixture {
    PromptsTest() : SettingsFixture({"RatingPrompt", "AppUpgrade", "PaidAwardDialog", "FBLoginSuccess"}) {
        Defines::Offset_Ratio = 1.5;
        Defines::fullScreenWidth = 480;
        Defines::fullScreenHeight = 800;
        qrx::UI::SIZE_NORMAL = {480, 800};
        // The tests that write rating stamps pass this same user id to setNumValue; the two have
        // to match for the stamp to land on the current user's row.
        engine::LocalDataManager::getInstance().switchUser("1:4242");
    }
    template <class T>
    std::shared_ptr<T> build(const std::string& symbol) {
        auto o = platform::ArtLibrary::getInstance().createAs<T>(symbol);
        // ASSERT_NE cannot be used in a function that returns a value, so a null result is
        // reported here and still returned. Callers that go on to use the object check it
        // themselves.
        EXPECT_NE(o, nullptr) << symbol;
        return o;
    }
    /// Presses and releases at the centre of a display object.
    void tapOn(const platform::DisplayObject& o) {
        // The bounds are asked for in stage coordinates, so the position and scale of the parents
        // are already counted in. The object must be on the stage before the tap. With x 100 and
        // width 40 the press lands at 120.
        auto b = o.getBounds(&driver.stage());
        driver.press(b.x + b.width / 2, b.y + b.height / 2);
        driver.release(b.x + b.width / 2, b.y + b.height / 2);
    }
};

}  // namespace

// Rate now and Close both record the rating time and count only their own answer; Rate now opens the
// store page of the platform.
TEST_F(PromptsTest, RatingPromptRecordsTheTimeOnBothPathsAndOpensTheStorePage) {
    // Set before any dialog is built, because the device type decides both the info text and the
    // kind of store link; it is switched to an iPhone after the loop.
    Defines::deviceType = "Tarvo QP-480";  // Android
    auto& rating = qrx::RatingPromptManager::instance();
    // With no rating stored yet, the wait already counts as over.
    EXPECT_TRUE(rating.waitedSinceLastRating());
    // Each round starts a day after the last rating.
    auto dayAgo = [&] {
        // Puts the stamp exactly WAIT_MS back, which is the first moment the wait counts as over.
        // Without this the second and third rounds would begin right after the rating that the
        // round before them recorded.
        auto row = engine::LocalDataManager::getInstance().getCoreDataCurUser(qrx::RatingPromptManager::LAST_RATE_TIME);
        row->setNumValue("1:4242", qrx::RatingPromptManager::LAST_RATE_TIME,
                         static_cast<double>(clock->epochMs() - qrx::RatingPromptManager::WAIT_MS));
        EXPECT_TRUE(rating.waitedSinceLastRating());
    };
    // The source becomes a part of the expected counts. An empty one keeps its slashes, so the
    // third round expects "dialog/app_rating//appear" and "dialog/app_rating//decline".
    struct Row {
        const char* what;
        bool rate;
        const char* source;
    };
    for (const Row& r :
         {Row{"rate now", true, "high_score"}, Row{"close", false, "level_up"}, Row{"no source", false, ""}}) {
        SCOPED_TRACE(r.what);
        dayAgo();
        auto d = build<qrx::RatePromptDialog>("RatePromptDialog");
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->titleTxt->text(), localizer->t("Dialogs", "RateDialogTitle"));
        EXPECT_EQ(d->infoText->text(), localizer->t("Dialogs", "RateDialogInfo_Android"));
        EXPECT_EQ(d->rateNowBtn->text(), localizer->t("Dialogs", "RateNow"));
        // Has to come before show(), since the "appear" count already carries the source.
        d->setTriggerSource(r.source);
        driver.stage().addChild(d);
        int closes = 0;
        auto c = d->addEventListener(platform::Event::CLOSE, [&](platform::Event&) { ++closes; });
        // The lists are emptied before show() so that the exact comparisons below cover this round
        // alone.
        counts.clear();
        opened.clear();
        d->show();
        advance(600);  // the slide in ends; the prompt takes taps
        EXPECT_NEAR(d->x(), (480 - d->width()) / 2, 0.5);
        EXPECT_NEAR(d->y(), 75, 1e-9);
        // The test clock does not move during the tap, so the stored time can be compared for
        // equality.
        const double now = static_cast<double>(clock->epochMs());
        tapOn(r.rate ? *d->rateNowBtn : *d->close_btn);
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(rating.lastRatingTime(), now);
        EXPECT_FALSE(rating.waitedSinceLastRating()) << "not offered again within a day";
        const std::string base = std::string("dialog/app_rating/") + r.source + "/";
        EXPECT_EQ(counts, (std::vector<std::string>{base + "appear", base + (r.rate ? "accept" : "decline")}));
        if (r.rate) {
            EXPECT_EQ(d->parent(), nullptr) << "taken off at once";
            EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=" + Defines::bundleID}));
        } else {
            EXPECT_TRUE(opened.empty());
            // Only the close path needs this time: it leaves by a slide, while the accept path has
            // already lost its parent at the tap.
            advance(600);
            EXPECT_EQ(d->parent(), nullptr) << "slid out and removed";
        }
    }
    Defines::deviceType = "iPhone5,2";
    EXPECT_EQ(
        qrx::RatePromptDialog::storePageUrl(),
        "itms-apps://itunes.apple.com/WebObjects/MZStore.woa/wa/viewContentsUserReviews?type=Purple+Software&id=" +
            Defines::iOSAppId);
    // A new dialog is built because the info text was chosen for the device type in force when the
    // earlier ones were made.
    EXPECT_EQ(build<qrx::RatePromptDialog>("RatePromptDialog")->infoText->text(),
              localizer->t("Dialogs", "RateDialogInfo"));
    for (const char* key : {"RateDialogTitle", "RateDialogDesc", "RateDialogInfo", "RateDialogInfo_Android", "RateNow",
                            "UI_Dialog_Close"})
        EXPECT_TRUE(hasText("Dialogs", key)) << key;
}

// A button raises its event on the prompt only for a press that stayed on it until the release.
TEST_F(PromptsTest, UpdateButtonsNeedAPressThatStaysUntilTheRelease) {
    // The prompt is a shared instance, not one built for this test; it has to be on the stage
    // before the centres are taken, as they are measured in stage coordinates.
    auto prompt = qrx::AppUpgradeDialogMobile::getSharedInstance();
    ASSERT_NE(prompt, nullptr);
    driver.stage().addChild(prompt);
    std::vector<std::string> raised;
    auto a = prompt->addEventListener(qrx::AppUpgradeDialogEvent::BTN_OK_CLICKED,
                                      [&](platform::Event& e) { raised.push_back(e.type()); });
    auto b = prompt->addEventListener(qrx::AppUpgradeDialogEvent::BTN_LATER_CLICKED,
                                      [&](platform::Event& e) { raised.push_back(e.type()); });
    auto& ok = *prompt->okButton();
    auto& later = *prompt->laterButton();
    auto centre = [&](const platform::DisplayObject& o) {
        auto r = o.getBounds(&driver.stage());
        return platform::Point{r.x + r.width / 2, r.y + r.height / 2};
    };
    const auto okC = centre(ok), laterC = centre(later);
    // Press, stay, release: one event.
    driver.move(okC.x, okC.y);
    driver.press(okC.x, okC.y);
    // The button remembers the press in this flag between press and release.
    EXPECT_TRUE(ok.m_mouse_down);
    driver.release(okC.x, okC.y);
    EXPECT_EQ(raised, (std::vector<std::string>{"BTN_OK_CLICKED"}));
    // Press, leave, come back, release: nothing.
    driver.press(okC.x, okC.y);
    // Leaving the button drops the press, and coming back does not restore it, so the release that
    // follows raises nothing.
    driver.move(10, 10);
    driver.move(okC.x, okC.y);
    driver.release(okC.x, okC.y);
    // Release on Later without a press on it: nothing.
    driver.press(okC.x, okC.y);
    driver.move(laterC.x, laterC.y);
    driver.release(laterC.x, laterC.y);
    // Still the single event of the first press: neither the interrupted press nor the release on
    // Later has added one.
    EXPECT_EQ(raised.size(), 1u);
    // A complete press and release on Later shows that the attempts before it left no state that
    // blocks the next press.
    driver.move(laterC.x, laterC.y);
    driver.press(laterC.x, laterC.y);
    driver.release(laterC.x, laterC.y);
    EXPECT_EQ(raised.back(), "BTN_LATER_CLICKED");
    EXPECT_EQ(ok.title->text(), localizer->t("Dialogs", "Update"));
    EXPECT_EQ(later.title->text(), localizer->t("Dialogs", "later"));

    // Places in the panel at Offset_Ratio 1.5, before the panel's scale.
    EXPECT_DOUBLE_EQ(ok.x(), 194.25);
    EXPECT_DOUBLE_EQ(ok.y(), 375);
    EXPECT_DOUBLE_EQ(later.x(), 41.25);
    EXPECT_DOUBLE_EQ(prompt->panel()->y(), 90);
}

// setTxt twice keeps one snapshot, under the buttons, drawn with the new texts.
TEST_F(PromptsTest, UpdatePromptRetakesItsOneSnapshotBelowTheButtons) {
    auto prompt = qrx::AppUpgradeDialogMobile::getSharedInstance();
    ASSERT_NE(prompt, nullptr);
    auto& panel = *prompt->panel();
    prompt->setTxt("First", "one");
    // Holding the first snapshot keeps it alive, so the second cannot be given the same address
    // and the inequality below is a real one.
    auto first = prompt->snapshot();
    prompt->setTxt("Second", "two");
    auto second = prompt->snapshot();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->parent(), nullptr);
    // Index 0 is the bottom of the display list, so the buttons are drawn over the picture and
    // stay reachable.
    EXPECT_EQ(panel.getChildIndex(second.get()), 0);
    // The count after two calls shows that the old snapshot was taken out; one left behind would
    // make it four.
    EXPECT_EQ(panel.numChildren(), 3);
    EXPECT_EQ(qrx::AppUpgradeBase::getSharedInstance()->title->text(), "Second");
    // Transparent parts of the board show the translucent black.
    EXPECT_EQ(second->bitmapData()->getPixel32(0, 0) >> 24, 0xC0u);
    // The backdrop covers the whole screen.
    auto back = std::dynamic_pointer_cast<platform::Bitmap>(prompt->getChildAt(0));
    // The cast is null if the lowest child is not a bitmap. The size checked next equals the
    // full-screen width and height set by the fixture.
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->bitmapData()->width(), 480);
    EXPECT_EQ(back->bitmapData()->height(), 800);
}

// The update check shows the prompt on the dialog layer; its buttons answer the check, which takes it away.
TEST_F(PromptsTest, TheUpdateCheckShowsThePromptOnTheDialogLayer) {
    // The layer for the prompt is looked for on this stage, so it must be set before show() can
    // succeed.
    qrx::Global::stage = &driver.stage();
    qrx::AppUpgradeDialogMobile::installPrompt(qrxtest::wiringKey());
    EXPECT_FALSE(qrx::AppUpgradeManager::screens().leaderboardVisible()) << "no home page: no leaderboard";
    ASSERT_TRUE(qrx::McHome_iOS_iPhone::pendingPrompts().installed())
        << "the leaderboard's arrival asks the update check";
    auto& s = qrx::AppUpgradeManager::screens();
    // A failed show() reports false and leaves nothing behind that stops the later call with the
    // layer in place.
    EXPECT_FALSE(s.show("T", "B")) << "no dialog layer yet";
    auto layer = std::make_shared<platform::Sprite>();
    // The layer is recognised by its name; any plain sprite with this name serves.
    layer->setName("dialogs_layer");
    driver.stage().addChild(layer);
    ASSERT_TRUE(s.show("New version", "Get it now"));
    auto prompt = qrx::AppUpgradeDialogMobile::getSharedInstance();
    EXPECT_EQ(prompt->parent(), layer.get());
    EXPECT_EQ(qrx::AppUpgradeBase::getSharedInstance()->body->text(), "Get it now");
    EXPECT_DOUBLE_EQ(prompt->scaleX(), 1) << "full size at Offset_Ratio 1.5";
    // The event is dispatched straight on the prompt, without a tap, so this checks only the
    // answer of the update check; the path from press to event has its own test.
    prompt->dispatchEvent(qrx::AppUpgradeDialogEvent(qrx::AppUpgradeDialogEvent::BTN_LATER_CLICKED));
    EXPECT_EQ(prompt->parent(), nullptr);
    // The two empty parts between the name and the answer keep their slashes.
    EXPECT_EQ(counts.back(), "simple_message_upgrade///decline");
    // This is a plain pointer to the fixture's stage, so it is cleared before the fixture goes
    // away.
    qrx::Global::stage = nullptr;
}

// With a German locale, the title, the body and the Later label switch to the device font with
// embedding off. The OK label also has embedding off but keeps a different font, which is why it
// is checked apart from the others.
TEST_F(PromptsTest, UpdatePromptTextsUseTheDeviceFontOutsideEnglish) {
    // The locale has to be in place before the prompt is fetched, because the fonts are read
    // without another setTxt call.
    qrx::Global::preferredLocale = "de_DE";
    auto prompt = qrx::AppUpgradeDialogMobile::getSharedInstance();
    ASSERT_NE(prompt, nullptr);
    auto board = qrx::AppUpgradeBase::getSharedInstance();
    for (auto& t : {board->title, board->body, prompt->laterButton()->title}) {
        // A format without a font reads as an empty string here and fails the comparison, instead
        // of throwing.
        EXPECT_EQ(t->getTextFormat().font.value_or(""), "Hiragino Kaku Gothic");
        EXPECT_FALSE(t->embedFonts());
    }
    EXPECT_FALSE(prompt->okButton()->title->embedFonts());
    EXPECT_NE(prompt->okButton()->title->getTextFormat().font.value_or(""), "Hiragino Kaku Gothic");
}

// The paid award: only on the screen class of ratio 2, once per device, the flag stored before the grant.
TEST_F(PromptsTest, PaidAwardIsGrantedOnceAndOnlyAfterItsFlagIsStored) {
    using Award = qrx::PaidAwardDialog_iOS_iPhone;
    for (double r : {1.5, 2.25}) {
        Defines::Offset_Ratio = r;
        EXPECT_TRUE(Award::isShowOnce()) << r;
    }
    // isShowOnce() answers true both for a screen of another ratio and for an award already given,
    // so false is the one answer that lets the award be shown.
    Defines::Offset_Ratio = 2;
    EXPECT_FALSE(Award::isShowOnce());
    auto top = std::make_shared<platform::Sprite>();
    top->setName("top_layer");
    driver.stage().addChild(top);
    qrx::Global::stage = &driver.stage();

    auto award = build<Award>("PaidAwardDialog_iOS_iPhone");
    ASSERT_NE(award, nullptr);
    EXPECT_EQ(award->txtTitle->text(), localizer->t("Dialogs", "PATxtTitle"));
    EXPECT_EQ(award->btnContinue->text(), localizer->t("Dialogs", "PABtnContinue"));
    // The balances are read before show(), so the checks measure the grant itself and do not
    // depend on the starting amounts.
    const double gold = player().gold();
    const int emeralds = player().collections.getCollectableCount("treasure1");
    int saves = 0;
    auto conn = engine::ModelManager::getInstance().saved.add([&](bool, int) { ++saves; });
    award->show();
    EXPECT_EQ(award->parent(), top.get());
    EXPECT_TRUE(award->visible());
    // The grant belongs to show(), not to the button: the gold is there before btnContinue is
    // tapped.
    EXPECT_EQ(player().gold(), gold + 1000);
    EXPECT_EQ(player().collections.getCollectableCount("treasure1"), emeralds + 50);
    EXPECT_TRUE(Award::isShowOnce());
    // The save is looked for after a frame has passed, not directly after show(), so that both
    // grants can fall into the same one.
    frame(20);
    EXPECT_EQ(saves, 1) << "one save for both grants";
    tapOn(*award->btnContinue);
    EXPECT_EQ(award->parent(), nullptr);
    award->show();  // shown once: nothing more
    EXPECT_EQ(player().gold(), gold + 1000);

    // A store that cannot be read (here: sealed under another key) is kept
    // aside for a fresh one, which no longer knows the flag: nothing is given.
    platform::EncryptedLocalStore::reset();
    // Storing the flag and removing it again leaves a store written under the present key but
    // without the flag. The true answer after the key change therefore cannot come from the flag;
    // it comes from the store being unreadable.
    Award::hadShowOnce();
    platform::EncryptedLocalStore::removeItem(Award::storeKey());
    platform::EncryptedLocalStore::setKey("another key");
    EXPECT_TRUE(Award::isShowOnce());
    award->show();
    EXPECT_EQ(player().gold(), gold + 1000);
    // The other key and the store made under it are dropped, so that later tests in this process
    // do not meet them.
    platform::EncryptedLocalStore::setKey("");
    platform::EncryptedLocalStore::reset();
    qrx::Global::stage = nullptr;
}

// The login-success dialog shows its one reward row with the number and the icon holder's loader.
TEST_F(PromptsTest, LoginSuccessShowsItsRewardAndInvitesAfterClosing) {
    auto d = build<qrx::FBLoginSuccessDialog>("FBLoginSuccessDialog");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->titleTxt->text(), localizer->t("Dialogs", "LoginFBSuccessTitle"));
    EXPECT_EQ(d->tipTxt->text(), localizer->t("Dialogs", "LoginFBSuccessTip"));
    ASSERT_NE(d->list, nullptr);
    // The size is asserted before element 0 is read, since an empty list would make that access
    // invalid.
    ASSERT_EQ(d->list->displayedItems().size(), 1u);
    auto row = std::dynamic_pointer_cast<qrx::FBLoginSuccessRewardItem>(d->list->displayedItems()[0]);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->nameText->text(), "50");
    // The shipped configuration has the reward with its icon; a row of such an entry loads it.
    pugi::xml_document config;
    ASSERT_TRUE(config.load_file(QRX_ASSETS_DIR "/configs/Config.xml"));
    // The node is only a handle into the config document, so config has to stay alive for as long
    // as the entry is used.
    auto entry = config.select_node("//BasicConfig[@name='GameItems']/Property[@name='energy_3']").node();
    // A query without a match gives an empty node, which tests as false here.
    ASSERT_TRUE(entry);
    // pugixml returns an empty string for a missing attribute, so this catches an absent icon as
    // well as a blank one.
    EXPECT_FALSE(std::string(entry.attribute("icon_80").as_string()).empty());
    auto shipped = qrx::FBLoginSuccessRewardItem::make(entry);
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(shipped->container->numChildren(), 2) << "the art's holder and the icon's loader";
    // The press starts the social layer's invite: logged out and off a device, its login fails it at once.
    auto& fb = qrx::FacebookManager::getInstance();
    std::vector<std::string> inviteEnds;
    auto ended = [&](platform::Event& e) { inviteEnds.push_back(e.type()); };
    platform::ConnectionBag fbConns;
    // Both possible endings write to the same list, so the exact comparison later proves one
    // failure and no completion.
    fbConns += fb.addEventListener(qrx::FacebookEvent::InviteFriendsFailed, ended);
    fbConns += fb.addEventListener(qrx::FacebookEvent::InviteFriendsCompleted, ended);
    driver.stage().addChild(d);
    int closes = 0;
    auto c = d->addEventListener(platform::Event::CLOSE, [&](platform::Event&) { ++closes; });
    d->show();
    advance(600);
    tapOn(*d->inviteBtn);
    // The dialog closes on the tap itself, without waiting for the invite, whose ending is checked
    // after another 100 ms.
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(d->visible());
    advance(100);
    EXPECT_EQ(inviteEnds, std::vector<std::string>{qrx::FacebookEvent::InviteFriendsFailed});
    // A failed invite must also end the running state, not just raise its event.
    EXPECT_FALSE(fb.invitingFriends());
    for (const char* key :
         {"LoginFBSuccessTitle", "LoginFBSuccessTip", "inviteBtn", "inviteFriend_1", "inviteFriend_2", "PATxtTitle",
          "PATxtDesc", "PATxtCoins", "PATxtEmeralds", "PABtnContinue", "Update", "later"})
        EXPECT_TRUE(hasText("Dialogs", key)) << key;
}

// The three rating rules: a day since the last close for all, then the level, the high-score and the
// purchase cooldowns.
TEST_F(PromptsTest, RatingRulesGateByTheDayTheLevelAndTheCooldowns) {
    auto& m = qrx::RatingPromptManager::instance();
    // Stores the time that lies agoMs before now. Passing the current time itself stores 0, which
    // is how the loop writes "never": now minus now.
    auto setStamp = [&](const char* key, int64_t agoMs) {
        auto row = engine::LocalDataManager::getInstance().getCoreDataCurUser(key);
        row->setNumValue("1:4242", key, static_cast<double>(clock->epochMs() - agoMs));
    };
    const int64_t day = qrx::RatingPromptManager::WAIT_MS;
    struct Row {
        const char* what;
        int level;
        int64_t lastRate;  // ms ago; -1: never
        int64_t weeklyScore, highscoreAgo, iapAgo;
        bool levelUp, score, iap;
    };
    // The rows sit on both sides of each limit. A close 23 hours ago blocks all three checks, and
    // one exactly a day ago blocks none. Level 5 fails the level-up check where level 6 passes.
    // Cooldowns of 4 days still block the score and purchase checks but leave level-up alone, and
    // at 5 days they are over.
    const Row rows[] = {
        {"never rated, level 6", 6, -1, 100, -1, -1, true, true, true},
        {"closed 23 hours ago", 6, day - 3600000, 100, -1, -1, false, false, false},
        {"closed 24 hours ago to the ms", 6, day, 100, -1, -1, true, true, true},
        {"level 5", 5, -1, 100, -1, -1, false, true, true},
        {"level 3 high score", 3, -1, 100, -1, -1, false, false, true},
        {"level 4, no weekly score", 4, -1, 0, -1, -1, false, false, true},
        {"high-score and purchase cooldowns running", 6, -1, 100, 4 * day, 4 * day, true, false, false},
        {"cooldowns over", 6, -1, 100, 5 * day, 5 * day, true, true, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        record().setLevel(r.level);
        // Reset before the new score is set, so that the row with a weekly score of 0 does not
        // keep the 100 of the row before it.
        qrx::LeaderBoardManager::getInstance().resetMyWeeklyScore();
        qrx::LeaderBoardManager::getInstance().setMyScore(static_cast<double>(r.weeklyScore));
        // All three stamps are rewritten for each row, so no row depends on the one before it.
        setStamp(qrx::RatingPromptManager::LAST_RATE_TIME, r.lastRate < 0 ? clock->epochMs() : r.lastRate);
        setStamp(qrx::RatingPromptManager::LAST_HIGHSCORE_RATE_TIME,
                 r.highscoreAgo < 0 ? clock->epochMs() : r.highscoreAgo);
        setStamp(qrx::RatingPromptManager::LAST_IAP_RATE_TIME, r.iapAgo < 0 ? clock->epochMs() : r.iapAgo);
        EXPECT_EQ(m.checkLevelUpToPromptTheRatingDialog(), r.levelUp);
        // The score passed in is the same for each row; the answer changes only with the level,
        // the weekly score and the stamps.
        EXPECT_EQ(m.checkScoreToPromptTheRatingDialog(12345), r.score);
        EXPECT_EQ(m.checkIAPToPromptTheRatingDialog(true), r.iap);
    }
    // A level that is not a number (data not loaded) is level 0: no
    // conversion of it is left undefined (the sanitizer build checks).
    setStamp(qrx::RatingPromptManager::LAST_RATE_TIME, day);
    // Together with the day-old rating and the weekly score of 100, this meets the other
    // conditions, so only the level can turn the two checks false.
    setStamp(qrx::RatingPromptManager::LAST_HIGHSCORE_RATE_TIME, 5 * day);
    qrx::LeaderBoardManager::getInstance().setMyScore(100);
    record().setLevel(std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(m.checkLevelUpToPromptTheRatingDialog());
    EXPECT_FALSE(m.checkScoreToPromptTheRatingDialog(12345));
    // Only the level changes here, and the score check passes again, which shows that the missing
    // number was what held it back.
    record().setLevel(6);
    EXPECT_TRUE(m.checkScoreToPromptTheRatingDialog(12345));
}
