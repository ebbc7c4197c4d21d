// The friends-in-dirt bar against the board model: it shows only with the
// switch on and friends planned, labels the first friend with the next even
// depth, closes up from the left when a friend is reached, and ignores a
// picture that arrives for another friend.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Game/Classes/EmbeddedArt.h"
#include "Game/Display/ui/FriendDrill.h"
#include "Game/Display/ui/FriendsInDirtBar.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/Init/SceneClasses.h"
#include "Game/Player/PlayerFixture.h"
#include "Game/Utils/UrlTransform_mobile.h"
#include "config/ClassRegistry.h"
#include "config/Defines.h"
#include "config/GameClassFactory.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/TextureAtlas.h"
#include "platform/net/NetworkPump.h"
#include "shell/GameClassFactory_Android.h"
#include "support/GameChain.h"
#include "support/TestWiring.h"

namespace {

using qrx::FriendsInDirtBar;
using qrx::GemBoxModel;

constexpr double DRILL_W = 60, FRAME_W = 50;

struct FriendsInDirtBarTest : playertest::PlayerFixture {
    FriendsInDirtBarTest() {
        startUp();
        const std::string xml =
            "<TextureAtlas><SubTexture name=\"friend_in_dirt_drill\" x=\"0\" y=\"0\" width=\"60\" height=\"50\"/>"
            "<SubTexture name=\"friend_in_dirt_frame\" x=\"60\" y=\"0\" width=\"50\" height=\"58\"/></TextureAtlas>";
        auto atlas = platform::gpu::TextureAtlas::create(platform::gpu::Texture::fromColor(110, 58, 0xFFFFFFFF), xml);
        EXPECT_TRUE(atlas);
        if (atlas) qrx::EmbeddedArt::registerAtlas("FRIENDS_BAR_TEST", atlas.value());
        qrx::GameConfig::ENABLE_SOCIAL_FRIENDS_IN_DIRT = true;
        GemBoxModel::friendUidsWillHelp = {"f1", "f2", "f3"};
        GemBoxModel::nextFriendInDirtDepth = 7;
    }
    ~FriendsInDirtBarTest() override {
        qrx::FriendDrill_iOS_iPhone::photoByQid().install(qrxtest::wiringKey(), nullptr);
    }
    double slot(int k) const { return DRILL_W + FriendsInDirtBar::GAP_IN_DRILL_AND_FRIEND + k * (FRAME_W + 3); }
    std::shared_ptr<FriendsInDirtBar> bar = std::make_shared<FriendsInDirtBar>();
};

TEST_F(FriendsInDirtBarTest, ShowsOnlyWithTheSwitchOnAndFriendsPlanned) {
    struct Case {
        bool on;
        std::vector<std::string> planned;
        int next;
    };
    for (const Case& c : {Case{false, {"f1"}, 7}, Case{true, {}, 7}, Case{true, {"f1"}, -1}}) {
        qrx::GameConfig::ENABLE_SOCIAL_FRIENDS_IN_DIRT = c.on;
        GemBoxModel::friendUidsWillHelp = c.planned;
        GemBoxModel::nextFriendInDirtDepth = c.next;
        bar->show();
        EXPECT_EQ(bar->numChildren(), 0) << c.on << " " << c.planned.size() << " " << c.next;
        EXPECT_FALSE(bar->visible());
    }
}

TEST_F(FriendsInDirtBarTest, SlidesInTwoSecondsAfterTheStartWithTheNextEvenDepth) {
    bar->show();
    ASSERT_EQ(bar->friendCount(), 3);
    EXPECT_TRUE(bar->visible());
    EXPECT_EQ(bar->friendAt(0)->depthText(), qrx::UI_iOS_iPhone::formatDepth(8)) << "depth 7 shows as 8";
    EXPECT_TRUE(bar->friendAt(1)->depthText().empty());
    for (int k = 0; k < 3; ++k) {
        EXPECT_DOUBLE_EQ(bar->friendAt(k)->x(), slot(k)) << k;
        EXPECT_EQ(bar->friendAt(k)->fqid, "f" + std::to_string(k + 1));
    }
    const double w = qrx::UI::SIZE_NORMAL.x;
    const double start = bar->x();
    EXPECT_GT(start, w) << "off the right edge";
    EXPECT_EQ(bar->y(), 395);
    frame(1950);
    EXPECT_DOUBLE_EQ(bar->x(), start) << "still waiting";
    frame(600);
    EXPECT_DOUBLE_EQ(bar->x(), w - 240);
    // A used friend gem writes the next depth under the first friend.
    GemBoxModel::nextFriendInDirtDepth = 12;
    bar->showNextFriendInDirtDepth();
    EXPECT_EQ(bar->friendAt(0)->depthText(), qrx::UI_iOS_iPhone::formatDepth(12));
    // The round's end: faded over 0.5 s, then emptied.
    bar->hide();
    frame(300);
    EXPECT_TRUE(bar->visible());
    frame(300);
    EXPECT_FALSE(bar->visible());
    EXPECT_EQ(bar->numChildren(), 0);
    // A round that starts while the last one's fade runs keeps its content.
    bar->show();
    bar->hide();
    bar->show();
    frame(600);
    EXPECT_TRUE(bar->visible());
    EXPECT_EQ(bar->friendCount(), 3);
    EXPECT_EQ(bar->alpha(), 1);
}

TEST_F(FriendsInDirtBarTest, AReachedFriendLeavesAndTheOthersCloseUpFromTheLeft) {
    bar->show();
    ASSERT_TRUE(bar->getFriendIconByQid("f1"));
    EXPECT_FALSE(bar->getFriendIconByQid("nobody"));
    bar->removeFriendItemByQid("f1");
    ASSERT_EQ(bar->friendCount(), 2);
    auto second = bar->friendAt(0), third = bar->friendAt(1);
    EXPECT_EQ(second->fqid, "f2");
    frame(190);
    EXPECT_DOUBLE_EQ(second->x(), slot(1)) << "the second waits 0.2 s";
    frame(190);
    EXPECT_LT(second->x(), slot(1));
    EXPECT_DOUBLE_EQ(third->x(), slot(2)) << "the third waits 0.4 s";
    frame(500);
    EXPECT_DOUBLE_EQ(second->x(), slot(0));
    EXPECT_DOUBLE_EQ(third->x(), slot(1));
    // An id with no item removes nothing; the last friend takes the drill image with it.
    bar->removeFriendItemByQid("nobody");
    EXPECT_EQ(bar->friendCount(), 2);
    bar->removeFriendItemByQid("f2");
    bar->removeFriendItemByQid("f3");
    EXPECT_EQ(bar->numChildren(), 0);
    EXPECT_TRUE(bar->visible()) << "until the round's end hides it";
}

TEST_F(FriendsInDirtBarTest, PicturesComeFromThePhotoCacheAndOnlyForTheirOwnFriend) {
    qrx::FriendDrill_iOS_iPhone::photoByQid().install(qrxtest::wiringKey(), [](const std::string& uid) {
        return uid == "f2" ? std::make_shared<platform::BitmapData>(8, 8) : nullptr;
    });
    bar->show();
    // The frame, then the photo the cache had, or the picture service's default.
    const int fallback = qrx::EmbeddedArt::getAssetInstance("npcIcon") ? 1 : 0;
    EXPECT_EQ(bar->getFriendIconByQid("f1")->numChildren(), 1 + fallback);
    EXPECT_EQ(bar->getFriendIconByQid("f2")->numChildren(), 2);
    auto item = bar->friendAt(2);
    const int before = item->iconHolder->numChildren();
    item->onPicture(std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(4, 4)), "f1");
    EXPECT_EQ(item->iconHolder->numChildren(), before) << "a picture for another friend is ignored";
    auto picture = item->iconHolder->getChildAt(item->iconHolder->numChildren() - 1);
    EXPECT_DOUBLE_EQ(picture->x(), 5);
    EXPECT_DOUBLE_EQ(picture->width(), 40);
}

// One of the game's own characters among the planned friends: its face is
// the package's own picture, loaded by its asset path (the default face is 64
// wide; the package's is 80 on this screen class).
TEST_F(FriendsInDirtBarTest, AGameCharactersFaceComesFromThePackage) {
    const std::string package = qrxtest::packageDir();
    if (package.empty()) GTEST_SKIP() << "application package not built";
    ASSERT_TRUE(qrx::GameConfig().loadConfigWithText(R"(<Config><BasicConfig name="NPC_SOCIAL_FID">
        <Property id="npc_fid_1" name="Digger Dana" icon="images/npc/npc_1.png" gender="female" seenFlag="s"/>
        </BasicConfig></Config>)"));
    qrx::Global::testMode = true;
    qrx::Global::assetPrefix = "Android/";
    qrx::Global::urlTransform = std::make_shared<qrx::UrlTransform_mobile>();
    qrx::Defines::Is_Retina = true;
    qrx::Defines::Display_Suffix = "-800x480";
    platform::NetworkPump::getInstance().setBaseDirectory(package);
    GemBoxModel::friendUidsWillHelp = {"npc_fid_1", "f2"};
    bar->show();
    auto holder = bar->getFriendIconByQid("npc_fid_1");
    ASSERT_TRUE(holder);
    for (int i = 0; i < 300 && holder->numChildren() < 2; ++i) {
        platform::NetworkPump::getInstance().poll(10);
        frame(1);
    }
    ASSERT_EQ(holder->numChildren(), 2);  // the frame and the face
    auto face = std::dynamic_pointer_cast<platform::gpu::Image>(holder->getChildAt(1));
    ASSERT_TRUE(face && face->texture());
    EXPECT_EQ(face->texture()->width(), 80);
    EXPECT_DOUBLE_EQ(face->width(), 40);
}

}  // namespace
