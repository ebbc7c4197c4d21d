// The friend-list buffer on the stepped clock: buffered answers, the local
// fallback at the time-out, late answers and a newer caller; then the real
// filter call through the game server's gateway.
#include "Game/Viral/ViralFixture.h"
#include "Game/Virals/TFilterMFS.h"
#include "config/GameConfig.h"
#include "support/TestWiring.h"

namespace {

using qrx::FriendAnswer;
using qrx::FriendListBuf;

/// The server as the buffer sees it: each ask waits until the test answers.
struct HeldSource {
    struct Ask {
        std::string type;
        FriendListBuf::Callback done;
    };
    std::vector<Ask> asks;
    // The returned source captures this object, so it may be called only while the HeldSource
    // lives. Asks are kept in order of arrival, and a test answers one by calling its done.
    FriendListBuf::Source source() {
        return [this](const std::string& type, FriendListBuf::Callback done) { asks.push_back({type, done}); };
    }
};

struct FriendListBufTest : viraltest::ViralFixture {
    void SetUp() override {
        start();
        // From here on no ask is answered until a test does so, which lets it place the answer
        // before or after the time-out.
        FriendListBuf::source().install(qrxtest::wiringKey(), held.source());
    }
    FriendListBuf& buf() { return FriendListBuf::getInstance(); }
    // Appends each delivery, so the size of got tells how often the caller was answered.
    FriendListBuf::Callback collect() {
        return [this](const FriendAnswer& a) { got.push_back(a); };
    }
    // The group name differs from the AllFriends of the local fallback, so a test can tell which
    // of the two it received.
    static FriendAnswer groups(std::vector<std::string> ids) { return {{"LikesGames", std::move(ids)}}; }
    HeldSource held;
    std::vector<FriendAnswer> got;
};

// Order counts, both among the groups and among the ids within a group.
bool sameAnswer(const FriendAnswer& a, const FriendAnswer& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].qids != b[i].qids) return false;
    return true;
}

TEST_F(FriendListBufTest, AStoredAnswerComesAtOnceWithoutAskingAgain) {
    buf().requestFriendList(FriendListBuf::GIFT, collect());
    ASSERT_EQ(held.asks.size(), 1u);
    stepClock(200);
    held.asks[0].done(groups({"2001"}));
    ASSERT_EQ(got.size(), 1u);
    // The answer stored at 200 ms serves this second request inside the call itself, so the source
    // still has just one ask.
    buf().requestFriendList(FriendListBuf::GIFT, collect());
    ASSERT_EQ(got.size(), 2u);  // within the call
    EXPECT_TRUE(sameAnswer(got[1], groups({"2001"})));
    EXPECT_EQ(held.asks.size(), 1u);
    stepClock(1000);
    EXPECT_EQ(got.size(), 2u);  // no fallback after a server answer
}

TEST_F(FriendListBufTest, ASlowInviteGetsTheLocalListAndTheLateAnswerIsKept) {
    buf().requestFriendList(FriendListBuf::INVITE, collect());
    // The time-out is 500 ms: nothing has come at 499, and the fallback arrives with the next
    // millisecond.
    stepClock(499);
    EXPECT_TRUE(got.empty());
    stepClock(1);
    ASSERT_EQ(got.size(), 1u);
    // Friends who do not play yet.
    EXPECT_TRUE(sameAnswer(got[0], {{"AllFriends", {"2003", "2006", "2009", "2012"}}}));
    EXPECT_TRUE(buf().fallbackUsed());
    stepClock(100);
    // This answer arrives 100 ms after the fallback. The caller has been served and is not called
    // again, but the answer goes into the buffer for the next request.
    held.asks[0].done(groups({"2006"}));
    EXPECT_EQ(got.size(), 1u);
    EXPECT_TRUE(buf().buffered(FriendListBuf::INVITE));
    buf().requestFriendList(FriendListBuf::INVITE, collect());
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(sameAnswer(got[1], groups({"2006"})));
}

TEST_F(FriendListBufTest, TheGiftFallbackHoldsEveryFriend) {
    buf().requestFriendList(FriendListBuf::GIFT, collect());
    stepClock(500);
    ASSERT_EQ(got.size(), 1u);
    ASSERT_EQ(got[0].size(), 1u);
    // Gifts can go to players and non-players alike, so all twelve friends are in the one group,
    // against four for an invite.
    EXPECT_EQ(got[0][0].qids.size(), 12u);
}

TEST_F(FriendListBufTest, APreselectedListIsNeverDeliveredAfterTheTimeOut) {
    buf().requestFriendList(FriendListBuf::PRESELECTED_INVITE, collect());
    // This list type has no local fallback, so passing the 500 ms mark delivers nothing. The late
    // answer below is then buffered without reaching the caller.
    stepClock(600);
    EXPECT_TRUE(got.empty());
    held.asks[0].done(groups({"2003"}));
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(buf().buffered(FriendListBuf::PRESELECTED_INVITE));
}

TEST_F(FriendListBufTest, ANewerCallerDropsTheAnswerTheOldOneWaitedFor) {
    std::vector<FriendAnswer> oldCaller;
    buf().requestFriendList(FriendListBuf::GIFT, [&](const FriendAnswer& a) { oldCaller.push_back(a); });
    // One caller waits at a time, and this request takes over from the gift request even though
    // the type differs.
    buf().requestFriendList(FriendListBuf::INVITE, collect());
    ASSERT_EQ(held.asks.size(), 2u);
    // The answer to the replaced request is dropped entirely: neither caller gets it, and it is
    // not buffered either.
    held.asks[0].done(groups({"2001"}));
    EXPECT_TRUE(oldCaller.empty());
    EXPECT_TRUE(got.empty());
    EXPECT_FALSE(buf().buffered(FriendListBuf::GIFT));
    held.asks[1].done(groups({"2003"}));
    ASSERT_EQ(got.size(), 1u);
    // Running past both time-outs shows that neither request still has a fallback pending.
    stepClock(1000);
    EXPECT_TRUE(oldCaller.empty());
    EXPECT_EQ(got.size(), 1u);
}

TEST_F(FriendListBufTest, NoTimeOutMeansNoFallback) {
    // Zero turns the time-out off instead of making it immediate, so even after ten seconds the
    // caller is still waiting.
    qrx::GameConfig::MFS_MAX_AMF_PENDING = 0;
    buf().requestFriendList(FriendListBuf::INVITE, collect());
    stepClock(10000);
    EXPECT_TRUE(got.empty());
}

TEST_F(FriendListBufTest, BadArgumentsAnswerNothing) {
    // A missing callback, an empty type and an unknown type are each turned away before the source
    // is asked, so no time-out starts either.
    buf().requestFriendList(FriendListBuf::GIFT, nullptr);
    buf().requestFriendList("", collect());
    buf().requestFriendList("everyone", collect());
    stepClock(1000);
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(held.asks.empty());
}

struct FriendFilterServerTest : viraltest::ViralFixture {
    void SetUp() override {
        start(true);
        // Replaces the held source with the real server call, so these answers pass through the
        // gateway.
        FriendListBuf::source().install(qrxtest::wiringKey(), FriendListBuf::serverSource());
    }
};

TEST_F(FriendFilterServerTest, TheFilterAsksWithTheLevelAndListType) {
    std::vector<FriendAnswer> got;
    // The buffer's time-out stays on the virtual clock: only the server answers.
    FriendListBuf::getInstance().requestFriendList(FriendListBuf::PRESELECTED_INVITE,
                                                   [&](const FriendAnswer& a) { got.push_back(a); });
    ASSERT_TRUE(waitFor([&] { return !got.empty(); }));
    // The server's answer has three groups where the fallback has one, which also proves where it
    // came from.
    ASSERT_EQ(got[0].size(), 3u);
    EXPECT_EQ(got[0][1].name, "LikesGames");
    EXPECT_EQ(got[0][1].qids, (std::vector<std::string>{"2003", "2006", "2009", "2012"}));
    const auto calls = server.routes().filterCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0][1], "preselected_invite");
    // The level is sent as text; its value is left open, and only the list type is compared
    // exactly.
    EXPECT_TRUE(calls[0][0].is_string());
}

TEST_F(FriendFilterServerTest, AFailedFilterCallLeavesTheFallbackToTheTimeOut) {
    server.routes().gateway().httpStatusNext(500, 5);
    std::vector<FriendAnswer> got;
    FriendListBuf::getInstance().requestFriendList(FriendListBuf::GIFT,
                                                   [&](const FriendAnswer& a) { got.push_back(a); });
    // The condition is never true, so this pumps the network up to its limit and gives the failed
    // call time to come back. The virtual clock has not moved, so no fallback is due yet.
    qrxtest::pumpNetworkUntil([] { return false; }, 50);
    EXPECT_TRUE(got.empty());
    // A failed call neither answers the caller nor cancels the time-out, so the local list still
    // arrives at 500 ms.
    stepClock(500);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0][0].name, "AllFriends");
}

}  // namespace
