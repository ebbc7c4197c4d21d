// The leaderboard's pictures: five objects over one set of pixels, the
// shared blank while none arrived, one load per id, the panel told.
#include "PanelFixture.h"

namespace {

using namespace lb3test;
using qrx::LBHeadIconMgr;

/// A panel that only counts what it is told.
struct CountingPanel : qrx::LeaderBoard3 {
    std::vector<std::string> told;
    void headIconLoadedCallback(const std::string& qid) override { told.push_back(qid); }
};

struct HeadIconTest : PanelFixture {
    LBHeadIconMgr& icons() { return LBHeadIconMgr::getInstance(); }
};

TEST_F(HeadIconTest, FiveCopiesOfAUserShareOnePixelSetAndTheMissingShareOneBlank) {
    const auto f = friendId(3);
    EXPECT_EQ(icons().getBmp2(f), icons().getBmp1(friendId(4)));
    EXPECT_EQ(icons().getBmp1(f), icons().blank());
    const auto blank = icons().blank()->bitmapData();
    EXPECT_EQ(blank->width(), 40);
    EXPECT_EQ(blank->getPixel32(20, 20) >> 24, 0u);
    icons().loadHeadIcon(f);
    ASSERT_EQ(asked, std::vector<std::string>{f + " https://pictures.test/" + f + ".png"});
    answerPictures();
    std::set<platform::DisplayObject*> objects;
    std::set<platform::BitmapData*> pixels;
    for (const auto& b :
         {icons().getBmp1(f), icons().getBmp2(f), icons().getBmp3(f), icons().getBmp4(f), icons().getBmp5(f)}) {
        objects.insert(b.get());
        pixels.insert(std::dynamic_pointer_cast<platform::Bitmap>(b)->bitmapData().get());
    }
    EXPECT_EQ(objects.size(), 5u);
    EXPECT_EQ(pixels.size(), 1u);
    EXPECT_EQ((*pixels.begin())->getPixel32(5, 5), 0xFF3366CCu);
}

TEST_F(HeadIconTest, APictureStillLoadingIsAskedForOnceAndAHeldOneTellsThePanelAtOnce) {
    auto& p = open();
    // The weekly list asks for every row's picture: friends by address, characters from the package.
    p.setFriendScoreArray(weekly({{"npc_1", 900}, {friendId(0), 500}, {ME, 100}}));
    EXPECT_EQ(asked,
              (std::vector<std::string>{"npc_1 a.png", friendId(0) + " https://pictures.test/" + friendId(0) + ".png",
                                        std::string(ME) + " https://pictures.test/" + ME + ".png"}));
    // The list again before any answer: no second load.
    p.setFriendScoreArray(weekly({{"npc_1", 900}, {friendId(0), 500}, {ME, 100}}));
    icons().loadHeadIcon(friendId(0));
    EXPECT_EQ(asked.size(), 3u);
    auto* row = p.boardScore()->row(1);
    EXPECT_EQ(icons().getBmp1(friendId(0)), icons().blank());
    answerPictures();
    // Each arrival redrew the panel: the row holds its real picture now.
    EXPECT_EQ(row->head->getChildAt(row->head->numChildren() - 1).get(), icons().getBmp1(friendId(0)).get());
    EXPECT_NE(icons().getBmp1("npc_1"), icons().blank());
    // Held: the panel is told again at once, nothing is loaded.
    CountingPanel counter;
    icons().registLeaderBoard3(&counter);
    icons().loadHeadIcon(friendId(0));
    icons().loadNPCIcon(p.scoreRows()[0]);
    EXPECT_EQ(counter.told, (std::vector<std::string>{friendId(0), "npc_1"}));
    EXPECT_EQ(asked.size(), 3u);
    icons().registLeaderBoard3(&p);
}

TEST_F(HeadIconTest, IdsWithoutAUserLoadNothingAndAnImmediateAnswerIsTakenBeforeTheCallReturns) {
    icons().loadHeadIcon("0");
    icons().loadHeadIcon("424242");  // nobody the network knows
    LB3FriendData missing;
    missing.qid = "npc_9";
    icons().loadNPCIcon(missing);
    EXPECT_TRUE(asked.empty());
    // A loader that holds the picture answers inside the call, before it returns.
    CountingPanel counter;
    icons().registLeaderBoard3(&counter);
    icons().userLoader = [](const std::string& uid, const std::string&, auto done) {
        done(std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(8, 8, true, 0xFF00FF00)), uid);
    };
    icons().loadHeadIcon(friendId(1));
    EXPECT_EQ(counter.told, std::vector<std::string>{friendId(1)});
    // With no panel registered arrivals are kept and nobody is told.
    icons().registLeaderBoard3(nullptr);
    icons().loadHeadIcon(friendId(3));
    EXPECT_TRUE(icons().has(friendId(3)));
    EXPECT_EQ(counter.told.size(), 1u);
    EXPECT_TRUE(icons().has(friendId(1)));
    EXPECT_FALSE(icons().isLoading(friendId(1)));
    // A load that delivered no image leaves the id free for the next request.
    icons().userLoader = [](const std::string& uid, const std::string&, auto done) { done(nullptr, uid); };
    icons().loadHeadIcon(friendId(2));
    EXPECT_FALSE(icons().has(friendId(2)));
    EXPECT_FALSE(icons().isLoading(friendId(2)));
    EXPECT_THROW(LBHeadIconMgr(), std::logic_error);
}

}  // namespace
