// The selector manager: cooldown eligibility, the groups, matching the
// page's answers to pending requests and releasing a request the page never
// answers.
#include "Game/Viral/ViralFixture.h"

namespace {

using qrx::MFSManager;
using viraltest::Json;

// Each test begins with start(), which builds a new manager. mfs() dereferences the global
// pointer, so it may be used only after that.
struct MFSManagerTest : viraltest::ViralFixture {
    void SetUp() override { start(); }
    MFSManager& mfs() { return *qrx::Global::mfsManager; }
    // Keeps order and duplicates, so comparing the result with a literal list checks the sequence
    // as well as the members.
    static std::vector<std::string> uids(const std::vector<qrx::SocialNetworkUser>& users) {
        std::vector<std::string> out;
        for (const auto& u : users) out.push_back(u.uid);
        return out;
    }
};

TEST_F(MFSManagerTest, EligibilityCountsFromTheStampedServerTime) {
    // The server clock runs on the virtual clock, so this one reading stays exact for all the
    // cases and a boundary of 1 ms can be tested.
    const double now = engine::GlobalEngine::serverTime();
    struct Case {
        const char* name;
        Json flag;
        const char* prefix;
        bool eligible;
    };
    // 6 h is 6 * 3600 * 1000 = 21600000 ms and 18 h is 64800000 ms. The limit is inclusive: a
    // stamp exactly that old frees the friend, one of 21599999 ms does not. Text, zero and null
    // all count as never stamped.
    const std::vector<Case> cases = {
        {"exactly 6 h", now - 21600000, "mfs_0_", true},
        {"1 ms short of 6 h", now - 21599999, "mfs_0_", false},
        {"18 h for the other prefix, 6 h old", now - 21600000, "mfs_1_", false},
        {"exactly 18 h", now - 64800000, "mfs_1_", true},
        {"text that is no number", "soon", "mfs_0_", true},
        {"cleared by a cancel", 0, "mfs_1_", true},
        {"absent", nullptr, "mfs_0_", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share friend 2001 and overwrite the flag of the prefix under test. The prefix
        // also selects the cooldown, so the same 6 h old stamp passes under mfs_0_ and fails under
        // mfs_1_.
        player().setFlag(std::string(c.prefix) + "2001", c.flag);
        EXPECT_EQ(mfs().isFriendEligibleForRequest("2001", c.prefix), c.eligible);
    }
}

TEST_F(MFSManagerTest, GroupsAndSelectorListsLeaveOutPlayersAndCooledFriends) {
    // Seed: 12 friends 2001..2012; 2003, 2006, 2009 and 2012 do not play.
    EXPECT_EQ(mfs().group("AllFriends").size(), 12u);
    EXPECT_EQ(mfs().group("not_neighbors"), (std::vector<std::string>{"2003", "2006", "2009", "2012"}));
    EXPECT_EQ(mfs().group("neighbors").size(), 8u);
    const double now = engine::GlobalEngine::serverTime();
    // This stamp takes 2003 out of the neighbor and gift lists, which read mfs_0_. The one on 2001
    // counts only for the mystery gift, which reads mfs_1_. Each gift list therefore has 12 - 1 =
    // 11 friends.
    player().setFlag("mfs_0_2003", now - 1000);
    player().setFlag("mfs_1_2001", now - 7 * 3600 * 1000.0);  // inside 18 h
    EXPECT_EQ(uids(mfs().getMFSUserList(MFSManager::MFS_NEIGHBOR)), (std::vector<std::string>{"2006", "2009", "2012"}));
    EXPECT_EQ(mfs().getMFSUserList(MFSManager::MFS_GIFT).size(), 11u);
    const auto mystery = uids(mfs().getMFSUserList(MFSManager::MFS_MYSTERY_GIFT));
    EXPECT_EQ(mystery.size(), 11u);
    EXPECT_EQ(std::count(mystery.begin(), mystery.end(), "2001"), 0);
    // A type that matches no selector gives an empty list, not an error.
    EXPECT_TRUE(mfs().getMFSUserList(7).empty());
}

TEST_F(MFSManagerTest, FilterAnswerListsTakeTheNamedGroupUpToTheMaximum) {
    // Of AllFriends, the empty uid and the unknown 9999 are dropped and 2002 is cooling down,
    // which leaves 2001 and 2003 in the answer's order. Invites read LikesGames instead.
    const qrx::FriendAnswer answer = {{"AllFriends", {"2001", "", "2002", "9999", "2003"}},
                                      {"LikesGames", {"2003", "2006"}}};
    player().setFlag("mfs_0_2002", engine::GlobalEngine::serverTime());
    EXPECT_EQ(uids(mfs().getGiftListWithMaxNum(answer, 50)), (std::vector<std::string>{"2001", "2003"}));
    EXPECT_EQ(uids(mfs().getGiftListWithMaxNum(answer, 1)), std::vector<std::string>{"2001"});
    EXPECT_TRUE(mfs().getGiftListWithMaxNum(answer, 0).empty());
    // A group the answer does not contain yields an empty list.
    EXPECT_TRUE(mfs().getEligibleFriendListFromGameEvent(answer, "KalithFriends", "mfs_0_", 50).empty());
    EXPECT_EQ(uids(mfs().getInviteListWithMaxNum(answer, 12)), (std::vector<std::string>{"2003", "2006"}));
}

TEST_F(MFSManagerTest, AnswersAreMatchedBySendKeyAndCounter) {
    // With one key for both requests, only the counter can tell them apart.
    server.routes().setFixedKey("same-key");
    auto a = std::make_shared<qrx::NeighborRequest>("tab");
    auto b = std::make_shared<qrx::NeighborRequest>("tab");
    mfs().sendRequest(a, {"2003"}, std::string("mfs_0_"));
    // Waiting here before b is sent fixes the order: requestsShown[0] is a's and requestsShown[1]
    // is b's.
    ASSERT_TRUE(waitFor([&] { return requestsShown.size() == 1; }));
    mfs().sendRequest(b, {"2006"}, std::string("mfs_0_"));
    ASSERT_TRUE(waitFor([&] { return requestsShown.size() == 2; }));
    ASSERT_EQ(a->reqData()["sendkey"], b->reqData()["sendkey"]);
    // The recorders are attached after both sends, so REQUEST_SENDING is missing from the expected
    // lists.
    std::vector<std::string> ofA, ofB, onManager;
    record(*a, ofA);
    record(*b, ofB);
    record(mfs(), onManager);
    // The second request shown is b's: answered first, it leaves a pending.
    answerRequest(1, {"2006"});
    EXPECT_TRUE(ofA.empty());
    EXPECT_EQ(ofB, std::vector<std::string>{"REQUEST_SENT"});
    EXPECT_EQ(mfs().pendingRequests(), std::vector<std::shared_ptr<qrx::RequestBase>>{a});
    // An empty result cancels a and frees its friend; b's stamp stays.
    answerRequest(0, {});
    EXPECT_EQ(ofA, std::vector<std::string>{"REQUEST_CANCELLED"});
    EXPECT_EQ(onManager, (std::vector<std::string>{"REQUEST_SENT", "REQUEST_CANCELLED"}));
    EXPECT_EQ(flag("mfs_0_2003"), 0);
    EXPECT_GT(flag("mfs_0_2006"), 0);
    // A repeated or unknown answer changes nothing.
    answerRequest(1, {"2006"});
    EXPECT_EQ(ofB.size(), 1u);
    // An answer without request data has no key or counter to match. The callback still accepts
    // the call.
    EXPECT_TRUE(engine::HostPage::invoke("onRequestSendComplete", Json::array({Json::object(), "", nullptr})));
}

TEST_F(MFSManagerTest, ARequestThePageNeverAnswersIsReleasedAfterFiveMinutes) {
    auto invite = std::make_shared<qrx::NeighborRequest>("tab");
    std::vector<std::string> onManager;
    record(mfs(), onManager);
    mfs().sendRequest(invite, {"2003", "2006"}, std::string("mfs_0_"));
    ASSERT_TRUE(waitFor([&] { return requestsShown.size() == 1; }));
    const double stamped = flag("mfs_0_2003");
    EXPECT_GT(stamped, 0);
    // One millisecond before the timeout the request is still pending and its stamp untouched; the
    // next step of 1 ms releases it and writes 0 for both friends.
    stepClock(MFSManager::PENDING_TIMEOUT_MS - 1);
    EXPECT_EQ(onManager, std::vector<std::string>{"REQUEST_SENDING"});
    EXPECT_EQ(flag("mfs_0_2003"), stamped);
    stepClock(1);
    EXPECT_EQ(onManager, (std::vector<std::string>{"REQUEST_SENDING", "REQUEST_CANCELLED"}));
    EXPECT_EQ(flag("mfs_0_2003"), 0);
    EXPECT_EQ(flag("mfs_0_2006"), 0);
    EXPECT_TRUE(mfs().pendingRequests().empty());
    // The page's late answer finds nothing to send.
    answerRequest(0, {"2003"});
    // The count stays at two because the request has already left the pending list, so the late
    // answer raises no REQUEST_SENT.
    EXPECT_EQ(onManager.size(), 2u);
    EXPECT_EQ(flag("mfs_0_2003"), 0);
}

}  // namespace
