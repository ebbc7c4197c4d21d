// The browser edition's score table and last week's prize, through the page
// bridge and a simulated host page that asks our social service.
#include "Engine/Classes/SocialNetwork.h"
#include "Engine/HostPage.h"
#include "Game/Classes/DAPI.h"
#include "Game/Classes/WeeklyPrize.h"
#include "Game/Managers/PopupManager.h"
#include "SimulatedHostPage.h"
#include "TournamentFixture.h"

namespace {

using namespace tourneytest;
using qrx::DAPI;
using qrx::WeeklyPrize;
using Page = qrxtest::SimulatedHostPage;

struct BrowserNetwork : engine::SocialNetwork {
    std::string me;
    std::vector<std::string> friends;
    std::optional<std::string> getLoggedInUserId() const override { return me; }
    std::vector<std::string> getAppFriendsIds() const override { return friends; }
};

/// The popups shown, with what their queue held.
struct RecordingPopups : qrx::PopupManager {
    std::vector<qrx::PopupRequest> shown;
    void show(const std::string& queueName) override {
        if (const auto* q = queue(queueName)) shown.insert(shown.end(), q->begin(), q->end());
        clear(queueName);
    }
};

struct BrowserTableTest : TournamentFixture {
    BrowserTableTest() {
        qrx::GameConfig().loadConfigWithText(R"(<Config>
  <BasicConfig name="NPC">
    <Property id="npc_1" name="Dana" xp="120" score="18500" icon="a.png" gender="female"/>
    <Property id="npc_2" name="Rolf" xp="340" score="32000" icon="b.png" gender="male"/>
    <Property id="npc_3" name="Mae" xp="60" score="9500" icon="c.png" gender="female"/>
  </BasicConfig>
  <BasicConfig name="WeeklyPrizes">
    <Property rank="1"><Item name="coin" num="1000"/><Item name="cash" num="5"/></Property>
    <Property rank="3"><Item name="coin" num="300"/></Property>
  </BasicConfig>
</Config>)");
        network = std::make_shared<BrowserNetwork>();
        network->me = me;
        network->friends = {friends.begin(), friends.begin() + 6};
        engine::GlobalEngine::socialNetwork = network;
        qrx::PopupManager::setInstance([this] {
            auto p = std::make_shared<RecordingPopups>();
            popups = p.get();
            return p;
        });
        qrx::Player::blob()->setIsNew(false);
        qrx::GameConfig::ACTIVE_FRIENDS_REQUIRED_TO_WIN_WEEKY_PRIZE = 5;
    }
    /// The host page with its callbacks registered, as the browser start-up does.
    void openPage() {
        page = std::make_unique<Page>(social, me, network->friends, userKey);
        DAPI::registerPageCallbacks();
    }
    std::vector<std::string> order() {
        std::vector<std::string> out;
        for (const auto& e : DAPI::leaderboardListByScore()) out.push_back(e.qid);
        return out;
    }
    const std::string& f(size_t i) const { return network->friends[i]; }
    /// Last week's values on the service for the player and six friends.
    void lastWeek(std::map<std::string, int64_t> v) { setWeek(1, std::move(v)); }
    bool answered() {
        return until([&] { return !popups->shown.empty() || player().weeklyPrizeAquiredTime() > 0; }, 200);
    }

    std::shared_ptr<BrowserNetwork> network;
    std::unique_ptr<Page> page;
    RecordingPopups* popups = nullptr;
};

TEST_F(BrowserTableTest, AFriendlessPlayerGetsTheNPCsAndThePlayerLeadsEveryTie) {
    network->friends.clear();
    DAPI::resetScoreLeaderboard();
    EXPECT_EQ(order(), (std::vector<std::string>{"npc_2", "npc_1", "npc_3", me}));
    // Level with an NPC, the player stands above it.
    DAPI::setLeaderboardScoreByQid(me, 9500);
    EXPECT_EQ(order(), (std::vector<std::string>{"npc_2", "npc_1", me, "npc_3"}));
    EXPECT_EQ(DAPI::getPlayerAtScoreLeaderboardPosition(3)->rank, 2);
    // The challenge: the nearest one above with a lead of at most 0.8 of its value.
    EXPECT_EQ(DAPI::getChallengingPlayerAtScoreLeaderboard("npc_3", 9000, 0.8)->qid, me);
    EXPECT_FALSE(DAPI::getChallengingPlayerAtScoreLeaderboard("npc_3", 1000, 0.8));  // 8500/9500 > 0.8
    EXPECT_FALSE(DAPI::getPlayerAtScoreLeaderboardPosition(0));
    EXPECT_FALSE(DAPI::getPlayerAtScoreLeaderboardPosition(5));
    // A list loaded for a player alone is filled the same way.
    openPage();
    setWeek(0, {{me, 9500}});
    DAPI::queryLeaderboardByScore();
    ASSERT_TRUE(until([&] { return DAPI::leaderboardResetTime() > 0; }, 200));
    EXPECT_EQ(order(), (std::vector<std::string>{"npc_2", "npc_1", me, "npc_3"}));
}

TEST_F(BrowserTableTest, ALoadedListKeepsOnlyThePlayerAndFriendsAndPutsThePlayerFirstAmongEquals) {
    openPage();
    setWeek(0, {{f(0), 700}, {f(1), 700}, {me, 700}, {f(2), 100}});
    page->setFault(Page::Fault::OutOfOrder);
    DAPI::queryLeaderboardByScore();
    ASSERT_TRUE(until([&] { return !DAPI::leaderboardListByScore().empty(); }, 200));
    const auto list = order();
    ASSERT_EQ(list.size(), 7u);  // the player and six friends, those without a score at 0
    EXPECT_EQ(list[0], me);
    EXPECT_EQ(DAPI::getPositionAtScoreLeaderboard(f(2)), 4);
    EXPECT_EQ(DAPI::getLeaderboardScoreByQid(f(0)), 700);
    EXPECT_EQ(DAPI::leaderboardResetTime(), static_cast<double>(social.thisWeekEnd()));
    // An older week's list leaves the table as it is.
    page->setFault(Page::Fault::OlderWeek);
    advance(10000);
    DAPI::queryLeaderboardByScore();
    until([] { return false; }, 20);
    EXPECT_EQ(order(), list);
    // After the week's end every score reads 0.
    deviceAt(social.thisWeekEnd() + 1);
    EXPECT_EQ(DAPI::getLeaderboardScoreByQid(f(0)), 0);
}

TEST_F(BrowserTableTest, AQueryForTheSameMetricWaitsTenSeconds) {
    openPage();
    page->setFault(Page::Fault::NeverAnswers);
    DAPI::queryLeaderboardByScore();
    advance(9000);
    DAPI::queryLeaderboardByScore();
    EXPECT_EQ(page->callsOf("queryLeaderboard"), 1u);
    advance(1000);
    DAPI::queryLeaderboardByScore();
    DAPI::queryLeaderboardByKalith();  // another metric: its own wait
    EXPECT_EQ(page->callsOf("queryLeaderboard"), 3u);
}

TEST_F(BrowserTableTest, LastWeeksPrizeGoesByTheRankOfTheValueOnceAWeek) {
    openPage();
    // The page lists last week lowest first: by value the player is first.
    lastWeek({{me, 900}, {f(0), 800}, {f(1), 700}, {f(2), 600}, {f(3), 500}, {f(4), 400}});
    page->setFault(Page::Fault::OutOfOrder);
    const double goldBefore = player().gold();
    WeeklyPrize::checkWeeklyPrize();
    ASSERT_TRUE(answered());
    EXPECT_EQ(player().weeklyPrizeAquiredTime(), static_cast<double>(social.thisWeekEnd() - WEEK));
    ASSERT_EQ(popups->shown.size(), 1u);
    const auto& p = popups->shown[0];
    EXPECT_EQ(p.type, "WEEKLY_PRIZE");
    EXPECT_EQ(p.para["myRanking"], 1);
    EXPECT_EQ(p.para["myScore"], 900);
    EXPECT_EQ(p.para["beatQid"], f(0));
    EXPECT_EQ(player().gold(), goldBefore + 1000);
    EXPECT_TRUE(DAPI::leaderboardListByScore().empty());  // last week's list is not the table
    // Asked once a run, settled once a week.
    WeeklyPrize::checkWeeklyPrize();
    EXPECT_EQ(page->callsOf("queryLeaderboard"), 1u);
}

TEST_F(BrowserTableTest, APrizeNeedsFiveActivePlayersNotCountingNPCsOrZeros) {
    openPage();
    auto settle = [&](std::map<std::string, int64_t> v) {
        popups->shown.clear();
        player().setWeeklyPrizeAquiredTime(-1);
        lastWeek(std::move(v));
        advance(10000);
        DAPI::queryLeaderboardOfLastWeekByScore();
        return answered();
    };
    // Four friends with scores, two with 0: the week is settled without a prize.
    ASSERT_TRUE(settle({{me, 900}, {f(0), 800}, {f(1), 700}, {f(2), 600}, {f(3), 500}, {f(4), 0}, {f(5), 0}}));
    EXPECT_EQ(player().weeklyPrizeAquiredTime(), static_cast<double>(social.thisWeekEnd() - WEEK));
    EXPECT_TRUE(popups->shown.empty());
    // A player alone gets NPCs on the board: they are not active players.
    network->friends.clear();
    ASSERT_TRUE(settle({{me, 900}}));
    EXPECT_TRUE(popups->shown.empty());
    // Third of three scorers plus the player's own: "beatQid" none when last.
    qrx::GameConfig::ACTIVE_FRIENDS_REQUIRED_TO_WIN_WEEKY_PRIZE = 2;
    const nlohmann::json board = {
        {{"qid", f(0)}, {"value", 900}}, {{"qid", f(1)}, {"value", 800}}, {{"qid", me}, {"value", 100}}};
    WeeklyPrize::conditionallyWinWeeklyPrize(board, 1);
    ASSERT_EQ(popups->shown.size(), 1u);
    EXPECT_EQ(popups->shown[0].para["myRanking"], 3);
    EXPECT_EQ(popups->shown[0].para["myScore"], 100);
    EXPECT_FALSE(popups->shown[0].para.contains("beatQid"));
}

TEST_F(BrowserTableTest, OnThePhoneNothingIsAskedAndNoPrizeIsGiven) {
    lastWeek({{me, 900}, {f(0), 800}, {f(1), 700}, {f(2), 600}, {f(3), 500}, {f(4), 400}});
    EXPECT_FALSE(engine::HostPage::available());
    DAPI::registerPageCallbacks();
    WeeklyPrize::checkWeeklyPrize();
    EXPECT_TRUE(WeeklyPrize::hasCheckedOnEnterGame());
    until([] { return false; }, 20);
    EXPECT_LT(player().weeklyPrizeAquiredTime(), 0);
    EXPECT_TRUE(popups->shown.empty());
    EXPECT_FALSE(engine::HostPage::invoke("leaderboardQueryComplete", engine::HostPage::Json::array()));
}

}  // namespace
