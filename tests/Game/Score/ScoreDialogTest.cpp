// The score dialog on its shipped art, driven like the round end drives it:
// the branches of its sequence, the waits on the round-end queues, OK by
// tutorial section and by the ad rule. The rewards are granted before it
// comes; the dialog never grants.
#include "Game/Display/Dialogs/Score/ScoreDialog_iOS_iPhone.h"

#include "Engine/Init/InitializationAction.h"
#include "Game/Score/ScoreFixture.h"
#include "config/MathUtil.h"
#include "platform/display/TextField.h"
#include "support/TestWiring.h"

namespace {

using qrx::RoundGrant;
using qrx::ScoreDialog_iOS_iPhone;
using Step = ScoreDialog_iOS_iPhone::Step;

// Plays the score dialog through a whole round end on simulated time, with hooks standing in for
// the HUD, the popup queues, achievements, tutorial and ads. start hands over a grant built by
// hand, shows the dialog and begins the sequence; runToOk then advances frame by frame, closes
// popups and notes the steps until OK can be pressed. The hooks write what they are told into
// lists on the fixture. start does not empty those lists, so a test with several rounds must clear
// what it compares.
struct ScoreDialogTest : scoretest::ScreenFixture {
    // The hooks go in before the dialog is made. They read the fixture's members when called, so a
    // test can still change a queue afterwards.
    ScoreDialogTest() : ScreenFixture({"ScoreDialog"}) {
        layer = std::make_shared<platform::Sprite>();
        layer->setName("score_layer");
        driver.stage().addChild(layer);
        auto& h = ScoreDialog_iOS_iPhone::hooks();
        h.scoreLayer.install(qrxtest::wiringKey(), [this] { return layer.get(); });
        // The reported flags let the HUD claim a queue whose list is empty, the case where popups
        // were promised but none is shown.
        h.havePopupQueue.install(qrxtest::wiringKey(), [this] { return firstReported || !firstQueue.empty(); });
        h.havePopupQueueSecond.install(qrxtest::wiringKey(), [this] { return secondReported || !secondQueue.empty(); });
        // Names become popups in list order, and a queue name other than LANDING_SCREEN_BACK means
        // the second list. The lists are not emptied by showing them.
        h.showQueue.install(qrxtest::wiringKey(), [this](const std::string& q) {
            queuesShown.push_back(q);
            for (auto& n : q == ScoreDialog_iOS_iPhone::LANDING_SCREEN_BACK ? firstQueue : secondQueue)
                popups().showDialog(std::make_shared<qrxtest::LogDialog>(n, &popupLog));
        });
        h.setHomeState.install(qrxtest::wiringKey(), [this](const std::string& s) { states.push_back(s); });
        for (auto [hook, name] : {std::pair{&h.checkScore, "checkScore"},
                                  {&h.checkScoreRound, "checkScoreRound"},
                                  {&h.checkScoreWithoutVorsher, "checkScoreWithoutVorsher"},
                                  {&h.checkLevel, "checkLevel"},
                                  {&h.checkTutorialFinish, "checkTutorialFinish"}})
            hook->install(qrxtest::wiringKey(), [this, n = std::string(name)] { achievements.push_back(n); });
        h.checkCoinDig.install(qrxtest::wiringKey(), [](int) {});
        h.milestone.install(qrxtest::wiringKey(),
                            [this](const std::string& a, const std::string& b) { milestones.push_back(a + "/" + b); });
        dialog = make<ScoreDialog_iOS_iPhone>("ScoreDialog_iOS_iPhone");
    }
    // The levels are passed in and not worked out from the experience, so a caller must give ones
    // that fit: 50 + 250 = 300 goes with level 3. Nothing is paid to the player here.
    static RoundGrant grant(int coins, int xp, int levelBefore, int levelAfter, double xpBefore,
                            std::map<std::string, int> treasures = {}) {
        RoundGrant g;
        g.granted = true;
        g.coins = coins;
        g.xp = xp;
        g.levelBefore = levelBefore;
        g.levelAfter = levelAfter;
        g.xpBefore = xpBefore;
        g.xpAfter = xpBefore + xp;
        g.treasures = std::move(treasures);
        return g;
    }
    void start(int score, int bonus, const RoundGrant& g) {
        // setRound comes before show, and the sequence waits for addBonuses 3.1 s later. t0 is
        // taken right after that call, so step times leave the wait out.
        dialog->setRound(score, bonus, 0, 0, g);
        dialog->show();
        run(3100);
        dialog->addBonuses();
        t0 = clock->nowMs();
    }
    /// Runs until OK can be pressed, closing each popup 0.5 s after it shows;
    /// records every step with the time it began (ms after addBonuses).
    void runToOk(int64_t limitMs = 30000) {
        // The step already running is the starting value and is not listed; only changes are.
        Step last = dialog->step();
        int64_t popupSince = -1;
        for (int64_t t = 0; t < limitMs; t += 16) {
            advance(16);
            // A change is seen at the end of a 16 ms frame, so its noted time can be up to one
            // frame late.
            if (dialog->step() != last) {
                last = dialog->step();
                steps.push_back({last, clock->nowMs() - t0});
            }
            if (popups().hasActiveDialog()) {
                // -1 means no popup is being timed. It is set back before the close, so the next
                // popup in the queue gets its own half second.
                if (popupSince < 0) popupSince = clock->nowMs();
                EXPECT_FALSE(dialog->visible()) << "the dialog hides while a popup is up";
                if (clock->nowMs() - popupSince >= 500) {
                    popupSince = -1;
                    popups().getActiveDialog()->close();
                }
            }
            if (dialog->close_btn->visible() && dialog->close_btn->enabled()) return;
        }
        ADD_FAILURE() << "OK never came";
    }
    std::vector<Step> stepKinds() const {
        std::vector<Step> v;
        for (auto& s : steps) v.push_back(s.first);
        return v;
    }
    int64_t timeOf(Step s) const {
        for (auto& p : steps)
            if (p.first == s) return p.second;
        // -1 for a step never seen is far from the times compared, so a missing step fails the
        // check.
        return -1;
    }

    std::shared_ptr<platform::Sprite> layer;
    std::shared_ptr<ScoreDialog_iOS_iPhone> dialog;
    std::vector<std::string> firstQueue, secondQueue, queuesShown, popupLog, states, achievements, milestones;
    bool firstReported = false, secondReported = false;
    std::vector<std::pair<Step, int64_t>> steps;
    int64_t t0 = 0;
};

TEST_F(ScoreDialogTest, TheArtHasEveryPartAndTheTextsComeFromTheLocaliser) {
    ASSERT_NE(dialog, nullptr);
    for (auto* t : {&dialog->scoreTip, &dialog->scoreTxt, &dialog->bonusTxt, &dialog->bonusNumber, &dialog->goldTxt,
                    &dialog->xpTxt, &dialog->treasure1Txt, &dialog->treasure2Txt, &dialog->levelNum})
        EXPECT_NE(*t, nullptr);
    for (auto* o :
         {&dialog->goldIcon, &dialog->xpIcon, &dialog->treasure1Icon, &dialog->treasure2Icon, &dialog->progressBarMask})
        EXPECT_NE(*o, nullptr);
    for (auto* o : {&dialog->scoreTip_HcenterLayout, &dialog->ScoreDialogBonusNumber_HLayout,
                    &dialog->levelNumEmptyContainer, &dialog->levelEmptyContainer, &dialog->resultTextContainer,
                    &dialog->detailEmptyContainer, &dialog->bonusTipTextContainer, &dialog->bonusNumberTextContainer,
                    &dialog->starIcon, &dialog->scoreNum_HcenterLayout})
        EXPECT_NE(*o, nullptr);
    ASSERT_NE(dialog->close_btn, nullptr);
    // A lookup that gives back the key itself counts as a missing text. The comparisons below
    // could not notice it, as both sides would hold the key.
    for (const char* key : {"UI_Dialog_Score_Title", "SD_Bonus_Text", "LUD_Button_Text_OK"}) {
        EXPECT_NE(localizer->t("Dialogs", key), key) << key << " is not in en_US";
    }
    EXPECT_EQ(dialog->scoreTip->text(), localizer->t("Dialogs", "UI_Dialog_Score_Title"));
    EXPECT_EQ(dialog->bonusTxt->text(), localizer->t("Dialogs", "SD_Bonus_Text"));
    EXPECT_EQ(dialog->close_btn->text(), localizer->t("Dialogs", "LUD_Button_Text_OK"));
    for (const char* art : {"UI_Coin_70", "UI_Kalith_70", "UI_TreasureGreen_70", "UI_TreasureBlue_70", "Gold_20",
                            "XP_20", "Treasure1_20", "Treasure2_20"})
        EXPECT_NE(qrx::EmbeddedArt::getAssetInstance(art), nullptr) << art;
}

// One round and what the player should see of it. levelNum is the level being worked towards, so
// level 1 shows 2, but the top level 4 shows itself. The steps leave out what has nothing to do:
// no fly-in with neither coins nor treasures, no experience step for 0, no bar step at the top.
struct SequenceCase {
    const char* name;
    int score, bonus;
    RoundGrant grant;
    std::vector<std::string> first, second;
    bool reportedButDropped;
    std::vector<Step> steps;
    double startFraction, endFraction;
    const char* levelNum;
    const char* finalScore;
};

TEST_F(ScoreDialogTest, SequenceBranches) {
    const SequenceCase cases[] = {
        {"typical round",
         1000,
         200,
         grant(230, 7, 1, 1, 10, {{"treasure1", 2}}),
         {"NewHighScore"},
         {"Invite"},
         false,
         {Step::FirstQueue, Step::FlyIn, Step::Experience, Step::LevelBar, Step::SecondQueue, Step::WaitingForOk},
         0.10,
         0.17,
         "2",
         "1,200"},
        {"no bonus",
         1000,
         0,
         grant(230, 7, 1, 1, 10),
         {},
         {},
         false,
         {Step::FlyIn, Step::Experience, Step::LevelBar, Step::WaitingForOk},
         0.10,
         0.17,
         "2",
         "1,000"},
        {"score 0", 0, 0, grant(200, 0, 1, 1, 0), {}, {}, false, {Step::FlyIn, Step::WaitingForOk}, 0, 0, "2", "0"},
        {"no coins, experience only",
         50,
         0,
         grant(0, 30, 1, 1, 0),
         {},
         {},
         false,
         {Step::Experience, Step::LevelBar, Step::WaitingForOk},
         0,
         0.30,
         "2",
         "50"},
        {"no experience",
         50,
         0,
         grant(200, 0, 2, 2, 130),
         {},
         {},
         false,
         {Step::FlyIn, Step::WaitingForOk},
         0.20,
         0.20,
         "3",
         "50"},
        {"two levels in one round",
         500,
         0,
         grant(200, 250, 1, 3, 50),
         {},
         {"LevelUp", "Invite"},
         false,
         {Step::FlyIn, Step::Experience, Step::LevelBar, Step::SecondQueue, Step::WaitingForOk},
         0.5,
         0.25,
         "4",
         "500"},
        {"already at the top level",
         500,
         0,
         grant(200, 40, 4, 4, 600),
         {},
         {},
         false,
         {Step::FlyIn, Step::Experience, Step::WaitingForOk},
         1,
         1,
         "4",
         "500"},
        {"queues reported but every entry dropped",
         500,
         10,
         grant(200, 5, 1, 1, 0),
         {},
         {},
         true,
         {Step::FlyIn, Step::Experience, Step::LevelBar, Step::WaitingForOk},
         0,
         0.05,
         "2",
         "510"},
    };
    // Steps are sampled once a frame: one that passes within a frame is not listed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        firstQueue = c.first;
        secondQueue = c.second;
        // Both queues are reported or neither. With empty lists the dialog is told of popups that
        // never come, and must pass straight on.
        firstReported = secondReported = c.reportedButDropped;
        steps.clear();
        popupLog.clear();
        const double gold0 = player().gold();
        start(c.score, c.bonus, c.grant);
        // The fractions fit levels that begin at 0, 100, 250 and 450: 130 is 30 of the 150 in
        // level 2, or 0.20, and 300 is 50 of the 200 in level 3, or 0.25. At the top the bar stays
        // full.
        EXPECT_NEAR(dialog->levelBarFraction(), c.startFraction, 1e-6) << "the bar starts at the progress before";
        EXPECT_EQ(dialog->bonusNumber->text(), c.bonus > 0 ? qrx::MathUtil::number_format(c.bonus) : "0");
        EXPECT_FALSE(dialog->close_btn->visible()) << "OK is hidden until the end";
        runToOk();
        EXPECT_EQ(stepKinds(), c.steps);
        // The bonus is counted over into the score until none is left: 1000 + 200 ends as 1,200
        // beside a bonus of 0.
        EXPECT_EQ(dialog->scoreTxt->text(), c.finalScore);
        EXPECT_EQ(dialog->bonusNumber->text(), "0");
        EXPECT_NEAR(dialog->levelBarFraction(), c.endFraction, 1e-6);
        EXPECT_EQ(dialog->levelNum->text(), c.levelNum);
        EXPECT_TRUE(dialog->visible());
        // A LogDialog writes two entries, so one popup in each queue gives 2 * (1 + 1) = 4.
        EXPECT_EQ(popupLog.size(), 2 * (c.first.size() + c.second.size())) << "each popup shown and closed";
        EXPECT_DOUBLE_EQ(player().gold(), gold0) << "the dialog granted something";
        EXPECT_EQ(qrx::Global::guideData["xpGain"], qrx::MathUtil::number_format(c.grant.xp));
        dialog->close();
    }
}

// The timing of the tally: 1 s of counting, then 0.5 s; 0.3 s when there is nothing to count.
TEST_F(ScoreDialogTest, TheNextStepFollowsTheTallyOnTime) {
    // With score and bonus both 0 there is nothing to count and the wait is 300 ms; 100 and 20
    // take 1000 + 500 = 1500 ms. The tolerance of 20 ms covers the 16 ms frame.
    start(0, 0, grant(200, 0, 1, 1, 0));
    runToOk();
    EXPECT_NEAR(timeOf(Step::FlyIn), 300, 20);
    dialog->close();
    // timeOf returns the first match, so the fly-in of the round before would be found again
    // without this.
    steps.clear();
    start(100, 20, grant(200, 0, 1, 1, 0));
    runToOk();
    EXPECT_NEAR(timeOf(Step::FlyIn), 1500, 20);
    // Three checks per round in this order, also for the round that scored 0. achievements is not
    // cleared, so both rounds are in it.
    EXPECT_EQ(achievements, (std::vector<std::string>{"checkScore", "checkScoreRound", "checkScoreWithoutVorsher",
                                                      "checkScore", "checkScoreRound", "checkScoreWithoutVorsher"}));
}

// Coins and both treasures fly, four pieces each, kinds 0.4 s apart; each bar
// icon squeezes once per piece and the experience step follows the last.
TEST_F(ScoreDialogTest, TheFlyInLandsFourPiecesPerKindOnTheBar) {
    // Counts of 1 and 3 show that the number of flying pieces is four whatever was collected; cash
    // is not in the grant and its icon must not move.
    start(0, 0, grant(200, 0, 1, 1, 0, {{"treasure1", 1}, {"treasure2", 3}}));
    EXPECT_EQ(dialog->listedIcons(), (std::vector<std::string>{"gold", "treasure1", "treasure2"}));
    std::map<std::string, int> squeezes;
    std::map<std::string, bool> small;
    for (int64_t t = 0; t < 4000; t += 8) {
        advance(8);
        for (auto& [n, icon] : barIcons) {
            const bool s = icon->scaleX() < 0.9;
            // Only the moment the scale falls below 0.9 counts; the icon must grow back past it
            // before another piece is counted.
            if (s && !small[n]) ++squeezes[n];
            small[n] = s;
        }
    }
    EXPECT_EQ(squeezes["gold"], 4);
    EXPECT_EQ(squeezes["treasure1"], 4);
    EXPECT_EQ(squeezes["treasure2"], 4);
    EXPECT_EQ(squeezes["cash"], 0);
    for (auto& [n, icon] : barIcons) EXPECT_DOUBLE_EQ(icon->scaleX(), 1) << n;
    EXPECT_EQ(barIcons["gold"]->x(), 10) << "the icon is back at its place";
    EXPECT_NE(dialog->step(), Step::FlyIn) << "the experience step follows the last landing";
}

TEST_F(ScoreDialogTest, ItWaitsWhilePopupsAreUpAndGoesOnWhenTheLastCloses) {
    firstQueue = {"NewHighScore", "ExceedFriend"};
    start(100, 0, grant(200, 0, 1, 1, 0));
    run(1600);
    EXPECT_EQ(dialog->step(), Step::FirstQueue);
    EXPECT_FALSE(dialog->visible());
    // Ten seconds without a press: no time limit may carry the sequence past an open popup.
    run(10000);
    EXPECT_EQ(dialog->step(), Step::FirstQueue) << "a popup the player reads holds the sequence";
    popups().getActiveDialog()->close();
    EXPECT_EQ(dialog->step(), Step::FirstQueue) << "one popup still waits";
    popups().getActiveDialog()->close();
    // No time passes between the close and this check, so the step has to change within the close
    // itself.
    EXPECT_EQ(dialog->step(), Step::FlyIn) << "the completion resumes at once";
    EXPECT_TRUE(dialog->visible());
}

/// A start-up action that never completes: queued popups never reach the screen.
class Pending : public engine::InitializationAction {
public:
    Pending() : engine::InitializationAction("pending") {}
    // Does nothing and never reports being done, which keeps start-up open once the manager has
    // run it.
    void execute() override {}
};

// Entries handed to the popup queue that cannot show (start-up still running)
// send no completion: the sequence goes on instead of waiting for it.
TEST_F(ScoreDialogTest, QueuedPopupsThatNeverShowDoNotHoldTheSequence) {
    // Start-up has to be pending before the queue is shown; otherwise the popup would appear and
    // hold the sequence.
    engine::GlobalEngine::initializationManager->add(std::make_shared<Pending>());
    engine::GlobalEngine::initializationManager->execute();
    firstQueue = {"NewHighScore"};
    start(100, 0, grant(200, 0, 1, 1, 0));
    runToOk(5000);
    // The popup is neither shown nor lost: it is still waiting when OK comes.
    EXPECT_EQ(popups().waitingCount(), 1u);
    EXPECT_EQ(dialog->step(), Step::WaitingForOk);
}

// The answers the hooks give and what pressing OK should set off. Section 999 stands for a
// finished tutorial; OK in section 2 sets it, and being logged in decides between the gift and the
// login prompt.
struct OkCase {
    const char* name;
    int section;
    bool loggedIn, adReady;
    std::vector<std::string> states, milestones;
    bool gift, login;
    int sectionAfter;
};

TEST_F(ScoreDialogTest, OkBySectionAndByTheAdRule) {
    const OkCase cases[] = {
        {"tutorial's first round", 1, false, true, {"POWERUPSELECTION"}, {"ftue/score_board_1_close"}, false, false, 1},
        {"tutorial's second round, logged in", 2, true, true, {}, {"ftue/score_board_2_close"}, true, false, 999},
        {"tutorial's second round, not logged in", 2, false, false, {}, {"ftue/score_board_2_close"}, false, true, 999},
        {"after the tutorial, no ad due", 999, false, false, {"LEADERBOARD"}, {}, false, false, 999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int section = c.section, gifts = 0, logins = 0, ads = 0;
        states.clear();
        milestones.clear();
        auto& h = ScoreDialog_iOS_iPhone::hooks();
        h.tutorialSection.install(qrxtest::wiringKey(), [&] { return section; });
        h.setTutorialSection.install(qrxtest::wiringKey(), [&](int s) { section = s; });
        h.loggedIn.install(qrxtest::wiringKey(), [&] { return c.loggedIn; });
        h.showGiftToFriends.install(qrxtest::wiringKey(), [&] { ++gifts; });
        h.showLoginPrompt.install(qrxtest::wiringKey(), [&] { ++logins; });
        h.adReady.install(qrxtest::wiringKey(), [&] { return c.adReady; });
        h.showAd.install(qrxtest::wiringKey(), [&](std::function<void()>) { ++ads; });
        start(100, 0, grant(200, 0, 1, 1, 0));
        runToOk();
        dialog->close_btn->click();
        EXPECT_EQ(states, c.states);
        EXPECT_EQ(milestones, c.milestones);
        EXPECT_EQ(gifts, c.gift ? 1 : 0);
        EXPECT_EQ(logins, c.login ? 1 : 0);
        EXPECT_EQ(section, c.sectionAfter);
        // An ad is ready in the first two rows, so the 0 shows that the tutorial holds it back; in
        // the others none is ready.
        EXPECT_EQ(ads, 0) << "no ad in the tutorial";
        EXPECT_FALSE(dialog->IsShowed());
        EXPECT_EQ(dialog->parent(), nullptr);
        // The hooks above hold references to this row's variables, so they are replaced before
        // those go out of scope. Only the layer, the home state and the milestones are put back;
        // the rest return to their defaults until a row installs its own.
        h = ScoreDialog_iOS_iPhone::Hooks();
        h.scoreLayer.install(qrxtest::wiringKey(), [this] { return layer.get(); });
        h.setHomeState.install(qrxtest::wiringKey(), [this](const std::string& s) { states.push_back(s); });
        h.milestone.install(qrxtest::wiringKey(),
                            [this](const std::string& a, const std::string& b) { milestones.push_back(a + "/" + b); });
    }
}

// A reported close goes to androidAdClosed on Android and to LEADERBOARD on iOS; when the time
// runs out, Android gets LEADERBOARD too.
struct AdCase {
    const char* name;
    bool android;
    int64_t closeAfterMs;  ///< -1: the ad never reports its close
    std::vector<std::string> states;
    int androidCloses;
};

TEST_F(ScoreDialogTest, TheAdPathEndsOnTheLeaderboardEvenWhenTheAdNeverCloses) {
    const AdCase cases[] = {
        {"iOS, the ad closes", false, 5000, {"LEADERBOARD"}, 0},
        {"Android, the ad closes", true, 5000, {}, 1},
        {"the ad never reports its close", true, -1, {"LEADERBOARD"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        states.clear();
        std::function<void()> closeAd;
        int androidCloses = 0;
        auto& h = ScoreDialog_iOS_iPhone::hooks();
        h.adReady.install(qrxtest::wiringKey(), [] { return true; });
        h.showAd.install(qrxtest::wiringKey(), [&](std::function<void()> closed) { closeAd = std::move(closed); });
        h.android.install(qrxtest::wiringKey(), [&] { return c.android; });
        h.androidAdClosed.install(qrxtest::wiringKey(), [&] { ++androidCloses; });
        start(100, 0, grant(200, 0, 1, 1, 0));
        runToOk();
        dialog->close_btn->click();
        ASSERT_TRUE(closeAd) << "OK showed no ad";
        EXPECT_TRUE(states.empty()) << "the way back waits for the ad";
        if (c.closeAfterMs >= 0) {
            run(c.closeAfterMs);
            closeAd();
        } else {
            run(ScoreDialog_iOS_iPhone::AD_CLOSE_TIMEOUT_SECONDS * 1000 + 100);
        }
        // Waits out the limit once more after the close: a timer still running would add a second
        // LEADERBOARD on iOS or an unexpected one on Android.
        run(ScoreDialog_iOS_iPhone::AD_CLOSE_TIMEOUT_SECONDS * 1000 + 100);
        closeAd();  // a late close changes nothing more
        EXPECT_EQ(states, c.states);
        EXPECT_EQ(androidCloses, c.androidCloses);
    }
}

// Entering the score state again while the dialog is up runs the sequence
// again from the start; nothing is granted twice and OK comes once.
TEST_F(ScoreDialogTest, ASecondStartReplaysTheSequenceWithoutGrantingAgain) {
    const double gold0 = player().gold();
    start(100, 50, grant(200, 5, 1, 1, 0));
    // 700 ms falls within the 1 s of counting, so the restart meets a half-counted score.
    run(700);
    dialog->addBonuses();
    t0 = clock->nowMs();
    runToOk();
    // 100 + 50 counted once: the part already moved over before the restart is not added again.
    EXPECT_EQ(dialog->scoreTxt->text(), "150");
    EXPECT_EQ(dialog->step(), Step::WaitingForOk);
    EXPECT_DOUBLE_EQ(player().gold(), gold0);
    int oks = 0;
    qrx::ScoreDialog_iOS_iPhone::hooks().setHomeState.install(qrxtest::wiringKey(), [&](const std::string&) { ++oks; });
    dialog->close_btn->click();
    dialog->close_btn->click();
    EXPECT_EQ(oks, 1);
}

}  // namespace
