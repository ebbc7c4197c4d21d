// Feed posts composed by the game server's gateway and handed to the page,
// and the depth index of friends.
#include "Engine/Managers/StatsManager.h"
#include "Game/Classes/Player.h"
#include "Game/Managers/Viral/SocialLeaderboardManager.h"
#include "Game/Managers/Viral/ViralManager.h"
#include "Game/Test/WebDebug.h"
#include "Game/Viral/ViralFixture.h"

namespace {

using viraltest::Json;

struct FeedTest : viraltest::ViralFixture {
    void SetUp() override {
        start(true);
        qrx::Global::loggedInUserId = "1001";
    }
    // Returns the first argument of the first permission call made to the page, or null while
    // there is none. The pointer leads into pageCalls, which is why the loop binds by reference; a
    // copy would leave it dangling.
    const Json* pageFeed() {
        for (const auto& [name, args] : pageCalls)
            if (name == "determinePermission") return &args[0];
        return nullptr;
    }
    // All six columns must match, so columns a row leaves unused have to be given as empty
    // strings.
    bool counted(const std::vector<std::string>& row) {
        for (const auto& r : engine::StatsManager::getInstance().rows())
            if (std::vector<std::string>{r.counter, r.kingdom, r.phylum, r.classis, r.family, r.genus} == row)
                return true;
        return false;
    }
};

TEST_F(FeedTest, APostGoesThroughTheServerToThePageNeverPublishedByItself) {
    qrx::ViralManager().sendFeed("level_up", Json{{"level", 7}});
    // The post travels to the server and back before the page sees it, so waiting for the page
    // call also ensures that the server's record below is complete.
    ASSERT_TRUE(waitFor([&] { return pageFeed() != nullptr; }));
    const auto calls = server.routes().feedCalls();
    ASSERT_EQ(calls.size(), 1u);
    // The level was passed in by the caller, while playerName was filled in from the player. The
    // last entry is the target, which falls back to the logged-in user when none is given.
    EXPECT_EQ(calls[0], Json::parse(R"(["feed","level_up",{"level":7,"playerName":"Pat"},null,null,"1001"])"));
    const Json& feed = *pageFeed();
    EXPECT_EQ(feed["feed"]["auto_publish"], false);
    EXPECT_EQ(feed["feed"]["name"], "A post");
    EXPECT_EQ(feed["viralType"], "feed");
    EXPECT_EQ(feed["creativeType"], "level_up");
    EXPECT_TRUE(counted({"viral", "init", "feed", "level_up", "", ""}));
    EXPECT_TRUE(counted({"viral", "send", "feed", "level_up", "", ""}));
}

TEST_F(FeedTest, AGivenPlayerNameAndTargetStay) {
    // Both defaults are overridden here: the name is not replaced by Pat, and the target 2004
    // takes the place of 1001.
    qrx::ViralManager().sendFeed("exceed_friend", Json{{"playerName", "Pat Digger"}, {"score", 9}},
                                 std::string("2004"));
    ASSERT_TRUE(waitFor([&] { return pageFeed() != nullptr; }));
    const auto call = server.routes().feedCalls().at(0);
    EXPECT_EQ(call[2]["playerName"], "Pat Digger");
    EXPECT_EQ(call[5], "2004");
}

TEST_F(FeedTest, AServerFaultOnlyCounts) {
    server.routes().gateway().callCodeNext("FeedService.streamPublish", 4);
    qrx::ViralManager().sendFeed("get_high_score", Json{{"score", 100}});
    // The failure row carries the fault's code and text. Waiting for it first gives the next check
    // its meaning: the fault has been handled by then, so a missing page call is not just a late
    // one.
    ASSERT_TRUE(waitFor([&] { return counted({"viral", "fail_content", "feed", "get_high_score", "4", "scripted"}); }));
    EXPECT_EQ(pageFeed(), nullptr);
}

struct DepthIndexTest : viraltest::ViralFixture {
    void SetUp() override { start(); }
    using Slb = qrx::SocialLeaderboardManager;
    // Replaces the whole list of friends by depth, so a test starts from exactly the entries it
    // names.
    void depths(std::vector<qrx::Player::LeaderBoardEntry> list) { player().leaderBoardListByDepth = std::move(list); }
};

TEST_F(DepthIndexTest, AnEmptyListHoldsOnlyTheComputerPlayerAtTheBottom) {
    Slb slb;
    // With no friends at all, depth 30 is still taken, so the search from 0 runs through the empty
    // depths and ends there.
    EXPECT_EQ(slb.getUserIDByDepthX("30"), "254000000");
    EXPECT_EQ(slb.getNextUserItemByDepthX("0"), (Slb::DepthItem{30, "254000000"}));
    EXPECT_EQ(slb.getUserIDByDepthX("12"), std::nullopt);
    EXPECT_EQ(slb.getNPCData().uid, "254000000");
}

TEST_F(DepthIndexTest, TheNextFriendIsSearchedOnTheTwoDepthGrid) {
    // Depth 4 is given twice and depth 30 is also claimed by a friend, to show who wins each
    // clash. The odd depths 7 and 29 are there for the search below.
    depths({{"2001", 4}, {"2002", 7}, {"2003", 30}, {"2004", 4}, {"2005", 29}});
    Slb slb;
    EXPECT_EQ(slb.getUserIDByDepthX("4"), "2004");        // the later record wins
    EXPECT_EQ(slb.getUserIDByDepthX("4.0"), "2004");      // text and number name one depth
    EXPECT_EQ(slb.getUserIDByDepthX("30"), "254000000");  // the computer-player replaces a friend
    struct Case {
        const char* from;
        std::optional<Slb::DepthItem> next;
    };
    // The search goes down in steps of two from the given depth. From 0 it tries 2 and then 4;
    // from 4 it passes 6, 8 and so on to 30, never seeing 7 or 29; from 1 it reaches 7 by way of 3
    // and 5. From 29 the next step is 31, past the bottom, so there is no result, and text that is
    // no number gives none either.
    const std::vector<Case> cases = {{"0", Slb::DepthItem{4, "2004"}},
                                     {"4", Slb::DepthItem{30, "254000000"}},
                                     {"1", Slb::DepthItem{7, "2002"}},
                                     {"7", Slb::DepthItem{29, "2005"}},
                                     {"29", std::nullopt},
                                     {"30", std::nullopt},
                                     {"31", std::nullopt},
                                     {"deep", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(slb.getNextUserItemByDepthX(c.from), c.next);
    }
    // Asserted first because the next line dereferences the result.
    ASSERT_TRUE(slb.getUserItemByDepth("7"));
    EXPECT_EQ(slb.getUserItemByDepth("7")->name, "Friend 2");
    EXPECT_EQ(slb.getUserItemByDepth("9"), std::nullopt);
}

TEST_F(DepthIndexTest, TheConsoleHookBuildsTheIndexFromTheFriends) {
    // With null in place of a list the index comes from the player's friends. The second argument
    // is the depth to search from: 2001 sits at 2, so the next one found is 2002 at 4.
    const Json report = Json::parse(qrx::WebDebug::testSocialLeaderboard(Json::array({nullptr, "2"})));
    ASSERT_TRUE(qrx::Global::slbManager);
    EXPECT_EQ(report[1]["2"], "2001");
    EXPECT_EQ(report[1]["30"], "254000000");
    EXPECT_EQ(report[3], Json::parse(R"({"depth":4,"uid":"2002"})"));
    // The page route takes a list of its own. The search from 0 now finds 2009 at 6; had the
    // earlier index survived, it would have stopped at depth 2.
    ASSERT_TRUE(engine::HostPage::invoke("testSocialLeaderboard", Json::parse(R"([[{"qid": "2009", "value": 6}]])")));
    EXPECT_EQ(qrx::Global::slbManager->getNextUserItemByDepthX("0"),
              (qrx::SocialLeaderboardManager::DepthItem{6, "2009"}));
}

}  // namespace
