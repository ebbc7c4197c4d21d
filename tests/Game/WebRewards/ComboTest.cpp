// The after-round combo: one dialog for the queue "LANDING_SCREEN_BACK",
// stepped through by Share and Skip on the stage, with its slot strip.
#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/LevelUp/LevelUpDialog.h"
#include "Game/Display/Dialogs/Share/ViralComboDialog.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "Game/Test/WebDebug.h"
#include "RewardsFixture.h"
#include "norvo2/rad/buttons/QButton.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

using qrx::PopupManager;
using qrx::ViralComboDialog;
using Json = nlohmann::ordered_json;

namespace {

// open() queues the steps and hands back the live dialog, share() and skip() tap its buttons, and
// `closes` counts its CLOSE events. The friend ids used below start at "2001", which is "Friend
// 1".
class Combo : public rewardstest::RewardsFixture {
protected:
    Combo() {
        // The slot strips and the firework are packages of their own, loaded here so that they are
        // ready before open() brings up a dialog.
        loadWebArt({"Viral_Combo", "Viral_Combo_Slot_Thank", "Viral_Combo_Slot_Level", "Viral_Combo_Slot_Cup",
                    "Viral_Combo_Slot_Exceed", "Viral_Combo_Slot_High", "LevelUpsFireworks"});
        // The player gets the address of the network's own list, not a copy, so that list has to
        // stay alive as long as the player uses it.
        player().setFriends(&network->friends);
    }
    /// The entries queued as the round's end queues them, then shown as the score dialog shows them.
    std::shared_ptr<ViralComboDialog> open(const std::vector<std::pair<std::string, Json>>& steps) {
        // Scheduling alone shows nothing here: all steps go into the queue first, then one show()
        // brings up a single dialog for them. A missing dialog is recorded with EXPECT, since
        // ASSERT cannot leave a function that returns a value; callers therefore check the result
        // themselves.
        auto& popups = PopupManager::getInstance();
        for (const auto& [type, para] : steps) popups.schedulePopup(PopupManager::LANDING_SCREEN_BACK, type, 0, para);
        popups.show(PopupManager::LANDING_SCREEN_BACK);
        run(16);
        auto d = std::dynamic_pointer_cast<ViralComboDialog>(shown());
        EXPECT_TRUE(d) << "no combo dialog came up";
        if (d) conns += d->addEventListener(platform::Event::CLOSE, [this](platform::Event&) { ++closes; });
        return d;
    }
    // Walks a dotted path one child name at a time: "highScoreHolder.mcCenterImage.valueTxt" takes
    // three lookups. The result is null when a name is missing, when a part before the last is not
    // a container, or when the start is null.
    static std::shared_ptr<platform::DisplayObject> find(platform::DisplayObjectContainer* c, const std::string& path) {
        std::shared_ptr<platform::DisplayObject> o;
        size_t start = 0;
        while (c) {
            const size_t dot = path.find('.', start);
            // Without a further dot the length is npos, which takes the rest of the path as the
            // last name.
            o = c->getChildByName(path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
            if (!o || dot == std::string::npos) return o;
            c = dynamic_cast<platform::DisplayObjectContainer*>(o.get());
            start = dot + 1;
        }
        return nullptr;
    }
    std::string text(ViralComboDialog& d, const std::string& path) {
        auto t = std::dynamic_pointer_cast<platform::TextField>(find(d.itemContainer.get(), path));
        return t ? t->text() : "<none>";
    }
    void share(ViralComboDialog& d) { tapOn(*d.shareBtn); }
    void skip(ViralComboDialog& d) { tapOn(*d.cancelBtn); }
    // Belongs to the fixture, not to one dialog: a test that opens several has to reset it to
    // count them separately.
    int closes = 0;
};

// This step's data is a bare number, where the other steps pass an object.
const Json HIGH_SCORE = 1234567;
// Gives the shape the thank-you step takes, for example {"friends":["2001"]}.
Json friends(std::initializer_list<const char*> ids) {
    return Json{{"friends", std::vector<std::string>(ids.begin(), ids.end())}};
}

}  // namespace

// Plays combos of one to five steps and, before each skip, compares the content, the character and
// the slot strip with the step that should be current.
TEST_F(Combo, TheStepsAndTheirStripAdvanceTogether) {
    // A case takes the first `steps` entries, so a combo of 3 is thank-you, level-up and passed
    // friend.
    const std::vector<std::pair<std::string, Json>> all = {
        {PopupManager::THANK_FRIEND, friends({"2001"})},
        {PopupManager::LEVEL_UP, Json{{"currentLevel", 1}}},
        {PopupManager::EXCEED_FRIEND, Json{{"friends", {{{"qid", "2002"}, {"isNPC", false}}}}}},
        {PopupManager::GOOD_POSITION, Json{{"position", 2}}},
        {PopupManager::NEW_HIGH_SCORE, HIGH_SCORE}};
    // Content frame of each step kind, in the order above.
    const std::vector<int> frames = {1, 2, 4, 3, 5};
    // Slots are numbered from left to right within the strip. The even strip has 4 and the odd one
    // 5, and the used ones sit in the middle: two steps fill slots 2 and 3 of 4, three steps fill
    // 2 to 4 of 5. A single step has its own display and no numbered slots.
    struct Case {
        int steps;
        const char* strip;  // "single", "even" or "odd"
        std::vector<int> slots;
    };
    for (const Case& c : std::vector<Case>{{1, "single", {}},
                                           {2, "even", {2, 3}},
                                           {3, "odd", {2, 3, 4}},
                                           {4, "even", {1, 2, 3, 4}},
                                           {5, "odd", {1, 2, 3, 4, 5}}}) {
        SCOPED_TRACE(c.steps);
        // The counter would otherwise still hold the previous case's close.
        closes = 0;
        auto d = open({all.begin(), all.begin() + c.steps});
        ASSERT_TRUE(d);
        // Wrapped in std::string because comparing two char pointers would compare addresses, not
        // text.
        EXPECT_EQ(d->slots_single->visible(), std::string(c.strip) == "single");
        EXPECT_EQ(d->evenSlots->visible(), std::string(c.strip) == "even");
        EXPECT_EQ(d->oddSlots->visible(), std::string(c.strip) == "odd");
        // Stays null for a single step, which skips the slot checks below. The cast gives the two
        // strip types a common base pointer.
        qrx::ViralComboSlots* strip = std::string(c.strip) == "even"
                                          ? static_cast<qrx::ViralComboSlots*>(d->evenSlots.get())
                                      : std::string(c.strip) == "odd" ? d->oddSlots.get()
                                                                      : nullptr;
        // Goes over the whole strip, not just the used slots, so a slot that should be hidden but
        // shows is caught too.
        for (int n = 1; strip && n <= (std::string(c.strip) == "even" ? 4 : 5); ++n)
            EXPECT_EQ(strip->slot(n)->visible(), std::find(c.slots.begin(), c.slots.end(), n) != c.slots.end())
                << "slot " << n;
        for (int step = 0; step < c.steps; ++step) {
            SCOPED_TRACE(step);
            EXPECT_EQ(d->itemContainer->currentFrame(), frames[step]);
            EXPECT_EQ(d->kalithBack->currentFrame(), frames[step]);
            // The character's frames run one ahead from content frame 3 on: content 1 and 2 match
            // 1 and 2, while content 4, 3 and 5 match 5, 4 and 6.
            EXPECT_EQ(d->kalithCharacter->currentFrame(), frames[step] <= 2 ? frames[step] : frames[step] + 1);
            if (strip) {
                const size_t k = c.slots.size();
                for (size_t i = 0; i < k; ++i) {
                    // The end slots have their own backgrounds. With three slots at the second
                    // step the labels are frame_left_disabled, frame_normal_enabled and
                    // frame_right_disabled; with two slots there is no "normal" one.
                    const std::string where = i == 0 ? "left" : i + 1 == k ? "right" : "normal";
                    const bool current = static_cast<int>(i) == step;
                    EXPECT_EQ(strip->backLabel(c.slots[i]), "frame_" + where + (current ? "_enabled" : "_disabled"));
                    EXPECT_EQ(strip->iconFrame(c.slots[i]), current ? 1 : 2) << "icon of slot " << c.slots[i];
                }
            }
            // Checked before each skip: moving to the next step must keep the dialog open, so the
            // one CLOSE may come only from the last skip.
            EXPECT_EQ(closes, 0);
            skip(*d);
        }
        EXPECT_EQ(closes, 1);
        // Gives the closed dialog time to leave before the next case opens its own.
        run(700);
    }
}

TEST_F(Combo, ThankingFiveFriendsShowsThreeAndSendsOneRequestToAll) {
    auto d = open({{PopupManager::THANK_FRIEND, friends({"2001", "2002", "2003", "2004", "2005"})}});
    ASSERT_TRUE(d);
    // Three pictures are checked, for 2001 to 2003, although five friends are thanked.
    for (int i = 0; i < 3; ++i) {
        auto item = std::dynamic_pointer_cast<qrx::ThankFriendsPictureItem>(
            find(d->itemContainer.get(), "thankFriendHolder.animationHolder.mcFriend_" + std::to_string(i)));
        ASSERT_TRUE(item);
        EXPECT_TRUE(item->visible());
        EXPECT_EQ(item->friendUid(), std::to_string(2001 + i));
    }
    // The text names the first friend and counts the others: 5 - 1 = 4.
    EXPECT_EQ(d->descTxt->text(), "Friend 1 and 4 friends helped you dig! Send them a thank-you gift.");
    share(*d);
    EXPECT_EQ(closes, 1);
    // The request comes up some time after the tap, hence the wait. The extra 100 ms that follow
    // let a second request appear before the count is required to be exactly one.
    ASSERT_TRUE(waitLong([&] { return !requestsShown.empty(); }));
    run(100);
    ASSERT_EQ(requestsShown.size(), 1u);
    // The request carries all five ids, including the two friends without a picture.
    EXPECT_EQ(requestsShown[0][0], Json::parse(R"(["2001","2002","2003","2004","2005"])"));
    EXPECT_EQ(statRows("thank_friend"), (std::vector<std::string>{"show", "share"}));
}

TEST_F(Combo, LeavingTheLevelStepEarlyShowsNoUnlockButEveryAwardIsGranted) {
    // Level 3 (50 experience) pays 160 coins and 5 energy.
    reachXp(50);
    // The first pass leaves the level step by Skip at level 3, the second by Share at level 4. The
    // levels differ because a level's awards are paid once, so a second pass at level 3 would have
    // nothing to grant.
    for (bool byShare : {false, true}) {
        SCOPED_TRACE(byShare);
        reachXp(byShare ? 90 : 50);  // level 4 pays 180 coins and opens "FireBall"
        // Read after reachXp() and before open(), so the difference below is what filling the step
        // paid.
        const double gold = player().gold(), energy = player().energy();
        auto d = open({{PopupManager::LEVEL_UP, Json{{"currentLevel", 1}}}, {PopupManager::NEW_HIGH_SCORE, 10}});
        ASSERT_TRUE(d);
        EXPECT_EQ(player().gold(), gold + (byShare ? 180 : 160)) << "granted when the step is filled";
        // Level 4 pays no energy, so the second pass expects no change.
        EXPECT_EQ(player().energy(), energy + (byShare ? 0 : 5));
        EXPECT_TRUE(driver.stage().getChildByName(qrx::LevelUpDialog::FIREWORK_NAME));
        run(1000);  // 1.6 s into the step
        byShare ? share(*d) : skip(*d);
        // The firework hangs on the stage and not in the dialog, so leaving the step has to remove
        // it separately; it must be gone right after the tap.
        EXPECT_FALSE(driver.stage().getChildByName(qrx::LevelUpDialog::FIREWORK_NAME));
        // Runs well past the 2 s at which the level step would show its reward. A timer left over
        // from that step would now show the unlock or change the character over the high-score
        // step.
        run(3000);
        EXPECT_FALSE(d->unlockShown());
        EXPECT_EQ(d->itemContainer->currentFrame(), 5);
        EXPECT_EQ(d->kalithCharacter->currentFrame(), 6);
        skip(*d);
        run(700);
    }
    // Level 4's power-up is recorded although its step was left before the reward appeared.
    EXPECT_EQ(qrx::Global::unlockPowerUp, "FireBall");
}

TEST_F(Combo, TheLevelStepShowsItsRewardAfter2sAndDoesNotPayATutorialLevelAgain) {
    reachXp(50);
    // Pays level 3's awards through the tutorial's dialog, which is not put on the stage here. The
    // gold is read afterwards, so any change seen later would be a second payment.
    qrx::LevelUpDialog::forTutorial(3);
    const double gold = player().gold();
    auto d = open({{PopupManager::LEVEL_UP, Json{{"currentLevel", 1}}}});
    ASSERT_TRUE(d);
    EXPECT_EQ(player().gold(), gold);
    // The step's data says currentLevel 1, yet 3 is shown: the number does not come from that
    // data.
    EXPECT_EQ(text(*d, "levelMC.levelHolder.levelLayOut.itemValueTxt"), "3");
    // open() has already run 16 ms, so this reaches about 1.5 s, and the 500 ms below bring it
    // just past the 2 s mark.
    run(1500);
    EXPECT_FALSE(d->unlockShown());
    run(500);
    EXPECT_TRUE(d->unlockShown());
    // The reward is still shown with its 160 coins, even though they are not paid a second time.
    EXPECT_EQ(text(*d, "levelMC.itemUnlock.animationMC.valueLayOut.valueTxt"), "160");
    EXPECT_EQ(d->kalithCharacter->currentFrame(), ViralComboDialog::DIALOG_FRAME_NUM_LEVEL_UP_UNLOCK);
}

TEST_F(Combo, SharesPostWhatTheStepShows) {
    // The passed-friend post takes its score from here; the high-score and weekly-prize posts take
    // theirs from the step's own data.
    qrx::LeaderBoardManager::getInstance().setMyScore(4321);
    // An empty `posted` means that Share must post nothing.
    struct Case {
        const char* name;
        std::pair<std::string, Json> step;
        std::vector<std::string> posted;  // "creative data"
    };
    // Posts are compared as dumped text, so the order of the keys counts as well as their values.
    const std::vector<Case> cases = {
        {"a passed friend, with this week's score",
         {PopupManager::EXCEED_FRIEND, Json{{"friends", {{{"qid", "2002"}, {"isNPC", false}}}}}},
         {R"(exceed_friend {"friendName":"Friend 2","score":4321,"playerName":"Pat"})"}},
        {"a passed computer player",
         {PopupManager::EXCEED_FRIEND, Json{{"friends", {{{"qid", "npc_1"}, {"isNPC", true}}}}}},
         {}},
        {"a new high score",
         {PopupManager::NEW_HIGH_SCORE, HIGH_SCORE},
         {R"(get_high_score {"score":1234567,"playerName":"Pat"})"}},
        {"a position",
         {PopupManager::GOOD_POSITION, Json{{"position", 2}}},
         {R"(new_ranking_position {"position":2,"playerName":"Pat"})"}},
        {"a weekly prize at rank 2",
         {PopupManager::WEEKLY_PRIZE,
          Json{{"myRanking", 2}, {"myScore", 900}, {"rewards", {{"coin", 3}}}, {"beatQid", "2003"}}},
         {R"(win_weekly_prize_of_rank_2 {"friendName":"Friend 3","score":900,"playerName":"Pat"})"}},
        {"a weekly prize at rank 4",
         {PopupManager::WEEKLY_PRIZE, Json{{"myRanking", 4}, {"myScore", 900}, {"rewards", {{"coin", 3}}}}},
         {}},
    };
    // The server's list of feed calls keeps growing over the cases. `seen` marks how many belong
    // to earlier cases, and `posts` is the running total the page should have handled.
    size_t seen = 0, posts = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = open({c.step});
        ASSERT_TRUE(d);
        share(*d);
        // A case without a post has nothing to wait for; the 700 ms below give an unwanted one
        // time to turn up.
        if (!c.posted.empty()) {
            ASSERT_TRUE(waitLong([&] { return server.routes().feedCalls().size() > seen; }));
            // Settled: the server's answer has reached the page before the next step opens.
            ASSERT_TRUE(pageFeeds(++posts));
        }
        run(700);
        const auto calls = server.routes().feedCalls();
        std::vector<std::string> posted;
        for (size_t i = seen; i < calls.size(); ++i)
            posted.push_back(calls[i][1].get<std::string>() + " " + calls[i][2].dump());
        EXPECT_EQ(posted, c.posted);
        seen = calls.size();
    }
    // Two cases use this step, a friend and a computer player, so show and share are logged twice.
    EXPECT_EQ(statRows("exceed_friend"), (std::vector<std::string>{"show", "share", "show", "share"}))
        << "a computer player's share posts nothing but is counted";
}

TEST_F(Combo, AHighScoreIsShownGrouped) {
    auto d = open({{PopupManager::NEW_HIGH_SCORE, HIGH_SCORE}});
    ASSERT_TRUE(d);
    EXPECT_EQ(text(*d, "highScoreHolder.mcCenterImage.valueTxt"), "1,234,567");
}

TEST_F(Combo, AWeeklyPrizeAtRank4HasNoRankText) {
    auto d = open({{PopupManager::WEEKLY_PRIZE,
                    Json{{"myRanking", 4}, {"myScore", 900}, {"rewards", {{"coin_50", 2}}}, {"beatQid", "2003"}}}});
    ASSERT_TRUE(d);
    // The rank's place in the sentence stays empty at rank 4, which leaves two spaces. The beaten
    // friend appears in short form here, "F3", where the rank 2 post above says "Friend 3".
    EXPECT_EQ(d->descTxt->text(), "You beat F3 and finished  last week!");
    EXPECT_EQ(text(*d, "mcWeeklyPrize.animationMC.valueLayOut.valueTxt"), "100") << "2 of 50 coins each";
}

TEST_F(Combo, TheConsoleHooksComboWithoutAQueueClosesOnSkip) {
    qrx::WebDebug::testViralCombo();
    run(100);
    auto d = std::dynamic_pointer_cast<ViralComboDialog>(shown());
    ASSERT_TRUE(d);
    // This combo does not come from open(), so its CLOSE events have to be counted by a listener
    // added here.
    conns += d->addEventListener(platform::Event::CLOSE, [this](platform::Event&) { ++closes; });
    skip(*d);
    EXPECT_EQ(closes, 1);
}
