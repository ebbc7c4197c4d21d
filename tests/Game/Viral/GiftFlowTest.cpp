// A gift to friends from the selector manager to the page and back, on the
// loopback game server: the friends cool down when it is sent, and a cancel
// on the page frees them at once.
#include "Game/Viral/ViralFixture.h"

namespace {

using qrx::MFSManager;

struct GiftFlowTest : viraltest::ViralFixture {
    void SetUp() override { start(); }
    MFSManager& mfs() { return *qrx::Global::mfsManager; }
    bool giftable(const std::string& uid) {
        for (const auto& u : mfs().getMFSUserList(MFSManager::MFS_GIFT))
            if (u.uid == uid) return true;
        return false;
    }
};

TEST_F(GiftFlowTest, AGiftToThreeFriendsCoolsThemDownAndACancelFreesThem) {
    std::vector<std::string> onManager;
    record(mfs(), onManager);
    const std::vector<std::string> three = {"2001", "2002", "2004"};
    auto gift = std::make_shared<qrx::GiftRequest>("coin_10", qrx::GiftRequest::FROM_TAB);
    mfs().sendRequest(gift, three, std::string(MFSManager::TIME_LIMIT_FLAG_PREFIX_0));
    ASSERT_TRUE(waitFor([&] { return requestsShown.size() == 1; }));
    EXPECT_EQ(requestsShown[0][0], viraltest::Json(three));
    answerRequest(0, three);
    EXPECT_EQ(onManager, (std::vector<std::string>{"REQUEST_SENDING", "REQUEST_SENT"}));
    const double sentAt = engine::GlobalEngine::serverTime();
    for (const auto& id : three) {
        EXPECT_EQ(flag("mfs_0_" + id), sentAt);
        EXPECT_FALSE(giftable(id));
    }
    EXPECT_TRUE(giftable("2005"));

    // The next gift is cancelled on the page: its friends are free again.
    const std::vector<std::string> others = {"2005", "2007", "2008"};
    auto second = std::make_shared<qrx::GiftRequest>("coin_10", qrx::GiftRequest::FROM_TAB);
    mfs().sendRequest(second, others, std::string(MFSManager::TIME_LIMIT_FLAG_PREFIX_0));
    EXPECT_FALSE(giftable("2005"));
    ASSERT_TRUE(waitFor([&] { return requestsShown.size() == 2; }));
    answerRequest(1, {});
    EXPECT_EQ(onManager.back(), "REQUEST_CANCELLED");
    for (const auto& id : others) {
        EXPECT_EQ(flag("mfs_0_" + id), 0);
        EXPECT_TRUE(giftable(id));
    }
    // Six hours on, the first three may be asked again.
    stepClock(MFSManager::cooldownOf(MFSManager::TIME_LIMIT_FLAG_PREFIX_0));
    for (const auto& id : three) EXPECT_TRUE(giftable(id));
    EXPECT_TRUE(mfs().pendingRequests().empty());
}

}  // namespace
