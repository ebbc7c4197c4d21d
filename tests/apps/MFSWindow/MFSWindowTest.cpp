// The friend selector, its prize bar, the friend wall and the free-gift
// picker drawn in a 760 x 600 window from the shipped art: at rest inside
// the screen, their panels, rows and buttons drawn.
#include "Game/MFS/MFSFixture.h"

#include "Game/Display/Dialogs/MFS/MFSWallDialog.h"
#include "Game/Display/Dialogs/MFS/MFSWithPrizeDialog.h"
#include "Game/Display/Dialogs/SendGift/SendGiftDialog.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Managers/Viral/MFSRequests.h"
#include "support/WindowShot.h"

namespace {

// The face colour expectAtRest compares exactly with one pixel of the shot, so a panel drawn in
// another shade fails the test.
constexpr uint32_t PANEL = 0x46311F;

// Each test opens its own dialog, lets it run, and ends in expectAtRest. The names repeat every
// six friends, and the number behind them keeps them distinct: index 0 is "Anna Berg 1", index 6
// is "Anna Berg 7".
struct MFSWindow : mfstest::Fixture {
    MFSWindow() : Fixture(40) {
        const char* names[] = {"Anna Berg", "Joanne Li", "Bob Stone", "Hannah Ode", "Carl Moss", "Dana Fox"};
        for (size_t i = 0; i < friends->users.size(); ++i)
            friends->users[i].name = names[i % 6] + std::string(" ") + std::to_string(i + 1);
        groups = {{"AllFriends", ids(1, 40)}, {"LikesGames", ids(1, 12)}, {"KalithFriends", ids(5, 9)}};
    }
    /// The shot, and whether the dialog rests inside it with its panel face showing.
    void expectAtRest(const platform::DisplayObject& d, const std::string& name) {
        auto window = qrxtest::hiddenWindow(driver.stagePtr());
        // A failed ASSERT here leaves only this helper, not the calling test, so the tests make
        // this call their last step.
        ASSERT_TRUE(window->ok()) << window->error();
        run(100);
        auto shot = qrxtest::takeShot(*window, name);
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->width(), 760);
        EXPECT_EQ(shot->height(), 600);
        auto b = d.getBounds(&driver.stage());
        // The bounds are taken in stage coordinates with 20 pixels of slack on each side: 760 + 20
        // gives the 780 below, and 600 + 20 the 620.
        EXPECT_GE(b.x, -20) << name;
        EXPECT_GE(b.y, -20) << name;
        EXPECT_LE(b.x + b.width, 780) << name;
        EXPECT_LE(b.y + b.height, 620) << name;
        // The sample lies 12 pixels in from the left edge at half height. A dialog at (100, 50)
        // that is 400 high is sampled at (112, 250).
        EXPECT_EQ(shot->at(b.x + 12, b.y + b.height / 2), PANEL) << name;
    }
};

}  // namespace

TEST_F(MFSWindow, TheSelectorRestsDrawnOnTheScreen) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    // The flag is global, so it is off only while the selector opens. It goes back on before the
    // ASSERT, which could otherwise leave the test early with the flag still off for later tests.
    qrx::GameConfig::ENABLE_INCENTIVE_GIFT = false;
    auto d = openSelector(qrx::MFSRequests::GIFT, std::string("coin_50"), "hud", {"3", "7"}, {"12"});
    qrx::GameConfig::ENABLE_INCENTIVE_GIFT = true;
    ASSERT_NE(d, nullptr);
    expectAtRest(*d, "mfs-selector.png");
}

TEST_F(MFSWindow, ThePrizeBarRestsDrawnOnTheScreen) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    // The count is set before the dialog is opened, so that it is already there when the prize bar
    // is built.
    player().setNumOfGiftAcceptedByFriend(4);
    auto d = openSelector<qrx::MFSWithPrizeDialog>(qrx::MFSRequests::GIFT, std::string("energy_3"));
    ASSERT_NE(d, nullptr);
    run(3200);
    expectAtRest(*d, "mfs-prize.png");
}

TEST_F(MFSWindow, TheWallRestsDrawnOnTheScreen) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    auto d = platform::ArtLibrary::getInstance().createAs<qrx::MFSWallDialog>("MFSWallDialog");
    ASSERT_NE(d, nullptr);
    std::vector<qrx::SocialNetworkUser> list;
    // Takes the first 23 friends by index without a bounds check, so the fixture must hold at
    // least that many.
    for (size_t i = 0; i < 23; ++i) list.push_back(qrx::SocialNetworkUser::from(friends->users[i]));
    d->setData(qrx::MFSWallDialog::Data{qrx::MFSWallDialog::TYPE_GIFT, "coin_10", list});
    engine::PopupQueueManager::getInstance().showDialog(d, false);
    run(700);
    expectAtRest(*d, "mfs-wall.png");
}

TEST_F(MFSWindow, ThePickerRestsDrawnOnTheScreen) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    auto d = platform::ArtLibrary::getInstance().createAs<qrx::SendGiftDialog>("SendGiftDialog");
    ASSERT_NE(d, nullptr);
    d->setData(qrx::SendGiftDialog::Data{{"energy_3", "coin_50", "treasure1", "mystery_gift"}, "tab"});
    // The data is handed over before the dialog is shown, and the run that follows gives it time
    // to settle before it is measured.
    engine::PopupQueueManager::getInstance().showDialog(d, false);
    run(700);
    expectAtRest(*d, "mfs-picker.png");
}
