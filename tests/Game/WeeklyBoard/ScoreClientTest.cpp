// The score requests' replies as the service (or a broken one) sends them.
#include "BoardFixture.h"

namespace {

using namespace weeklytest;
using Fault = qrxtest::ScoreRoutes::Fault;

// Turns each event into one line, such as `DAPI_FRIEND_SCORE_INFO_GOT b=120 c=120`, so a test can
// compare type, order and content at once.
struct ScoreClientTest : BoardFixture {
    ScoreClientTest() {
        auto& dapi = DAPIManagerMobile::getInstance();
        for (const char* t : {DAPIEvent::DAPI_MY_INFO_GOT, DAPIEvent::DAPI_FRIEND_SCORE_INFO_GOT,
                              DAPIEvent::DAPI_FRIEND_ACHIEVEMENT_POINT_INFO_GOT})
            conns += dapi.addEventListener(t, [this](platform::Event& e) {
                auto& d = static_cast<DAPIEvent&>(e);
                std::string line = d.type();
                if (d.myInfo) line += " " + d.myInfo->qid + "=" + std::to_string(d.myInfo->score);
                if (d.friendInfo)
                    for (const auto& i : *d.friendInfo)
                        line += " " + i.qid + "=" + std::to_string(i.score + i.achievementPoint);
                events.push_back(line);
            });
    }
    std::vector<std::string> events;
    platform::ConnectionBag conns;
};

// Replies are read leniently value by value but strictly as a whole. A text without a leading
// number drops that friend, and "7.9x" counts as 7. A reply for the wrong week, without its list
// or with an error raises no event at all, whereas an empty board still raises one.
TEST_F(ScoreClientTest, FriendRepliesAsTheyCome) {
    logOn("me", {"a", "b", "c", "d"});
    // The login's own queries have to be over before the events are cleared, or theirs would show
    // up in the first case.
    ASSERT_TRUE(served("get", 2));
    events.clear();
    auto& dapi = DAPIManagerMobile::getInstance();
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, Json>> values;
        Fault fault;
        std::vector<std::string> expected;
    } cases[] = {
        {"empty board", {}, Fault::None, {"DAPI_FRIEND_SCORE_INFO_GOT"}},
        {"values as number and text",
         {{"a", "abc"}, {"b", "120"}, {"c", 120}, {"d", "7.9x"}},
         Fault::None,
         {"DAPI_FRIEND_SCORE_INFO_GOT b=120 c=120 d=7"}},
        {"another week's reply", {{"a", 5}}, Fault::WrongMetric, {}},
        {"no leadboard", {{"a", 5}}, Fault::NoLeadboard, {}},
        {"plain text", {{"a", 5}}, Fault::PlainText, {}},
        {"server error", {{"a", 5}}, Fault::Status500, {}},
    };
    // Counting continues from what the login already asked, and clearing the board in the loop
    // does not start it again.
    int n = service.score.count("getv2");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.score.clear();
        service.score.setFault("getv2", c.fault);
        for (const auto& [q, v] : c.values) service.score.setValue(week(), q, v);
        dapi.queryFriendScoreFromDAPI();
        // Several cases expect no event, so the wait is for the request to be served and not for
        // something to be raised.
        ASSERT_TRUE(served("getv2", ++n));
        EXPECT_EQ(events, c.expected);
        events.clear();
    }
    // Points: an object for the array still raises the event, empty; a failure raises none.
    service.score.setValue(DAPIManagerMobile::ACHIEVEMENT_POINT_KEY, "a", 9);
    n = service.score.count("get");
    // Three replies lead to two events: the object gives an empty one, the server error none, and
    // the good reply gives a=9.
    for (Fault f : {Fault::ObjectForArray, Fault::Status500, Fault::None}) {
        service.score.setFault("get", f);
        dapi.queryFriendAchievementPointFromDAPI();
        ASSERT_TRUE(served("get", ++n));
    }
    EXPECT_EQ(events, (std::vector<std::string>{"DAPI_FRIEND_ACHIEVEMENT_POINT_INFO_GOT",
                                                "DAPI_FRIEND_ACHIEVEMENT_POINT_INFO_GOT a=9"}));
}

TEST_F(ScoreClientTest, NothingIsAskedBeforeALogin) {
    auto& dapi = DAPIManagerMobile::getInstance();
    dapi.queryMyScoreFromDAPI();
    dapi.queryMyAchievementPointFromDAPI();
    dapi.queryFriendScoreFromDAPI();
    dapi.queryFriendAchievementPointFromDAPI();
    dapi.updateMyDAPIScore(100);
    // Gives a request that was started by mistake time to reach the server before the count is
    // taken.
    settle();
    EXPECT_EQ(service.server.requestCount(), 0u);
    // Logged on with an empty session id: the own query asks for no ids.
    logOn("me", {}, false);
    FacebookManager::getInstance().qid.clear();
    // A value for `me` is on the board, so the missing event below comes from the empty id list
    // and not from an empty board.
    service.score.setValue(DAPIManagerMobile::weekMetric(), "me", 10);
    dapi.queryMyScoreFromDAPI();
    ASSERT_TRUE(served("getv2", 1));
    EXPECT_EQ(events, std::vector<std::string>{});
    const auto reqs = service.server.requests();
    ASSERT_EQ(reqs.size(), 1u);
    // `%5B%5D` is the encoded form of `[]`: the request is sent, but with no ids in it.
    EXPECT_NE(reqs[0].body.find("qids=%5B%5D"), std::string::npos) << reqs[0].body;
}

}  // namespace
