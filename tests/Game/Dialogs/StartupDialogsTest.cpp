// The real start-up: the preloader covers phase 1 and leaves at its end, the
// registry loads the first set behind it and the rest in phase 2, and the
// dialogs it builds wait hidden in the game root.
#include <algorithm>

#include "Game/Display/LoadingDataDialog.h"
#include "Game/Display/Preloader_iOS_iPhone.h"
#include "Game/Display/UIManager_Android.h"
#include "Game/Display/ui/UI.h"
#include "Game/Init/StartupActionTable.h"
#include "Game/Managers/PopupManager.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/TextField.h"
#include "shell/BootFixture.h"

using qrxtest::BootTest;

TEST_F(BootTest, DialogArtLoadsInTwoPhasesBehindThePreloader) {
    start();
    auto preloader =
        std::dynamic_pointer_cast<qrx::Preloader_iOS_iPhone>(root().getChildByName(qrx::UI::PRELOADER_LAYER_NAME));
    ASSERT_NE(preloader, nullptr) << "shown as soon as the root is on the stage";
    EXPECT_EQ(root().getChildIndex(preloader.get()), root().numChildren() - 1);
    EXPECT_DOUBLE_EQ(preloader->shownFraction(), 0);

    ASSERT_TRUE(chain->runUntil([] { return qrx::Global::initComplete; }, 900)) << running();
    EXPECT_EQ(preloader->parent(), nullptr) << "gone at the end of phase 1";
    EXPECT_TRUE(preloader->newUserMode()) << "a fresh device is a new user";
    EXPECT_DOUBLE_EQ(preloader->shownFraction(), 1.0);

    auto* reg = dynamic_cast<qrx::UIManager_Android*>(qrx::Global::uiManager.get());
    ASSERT_NE(reg, nullptr) << "the Android table's registry";
    for (const auto& p : reg->m_urls_ftue) EXPECT_TRUE(reg->packageArrived(p)) << p;
    EXPECT_TRUE(reg->failedPackages().empty());
    auto clip = reg->getSingleDialogAs<qrx::LoadingDataDialog>("LoadingDataDialog");
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(clip->text, nullptr);
    EXPECT_EQ(clip->text->text(), "Please wait...");
    auto home = reg->getSingleDialog("HomeScreen_iOS_iPhone");
    ASSERT_NE(home, nullptr);
    // Built hidden into the game root; a new player's first screen moves itself
    // up to the top layer once the scene is built, and leaves when a round starts.
    if (home->visible()) {
        EXPECT_EQ(home->parent()->name(), qrx::UI::TOP_LAYER_NAME);
    } else if (home->parent()) {
        EXPECT_EQ(home->parent(), &root()) << "built into the game root";
    }
    EXPECT_TRUE(platform::ArtLibrary::getInstance().has("Android/assets/rad_kalith_dialog/ShareButton-800x480.qxa"));
    EXPECT_EQ(errorsMentioning("Could not load"), 0);

    untilBoard();  // the round waits for phase 2
    // While a round runs, popup requests are dropped. The new player's round
    // is the guided one, whose lessons keep the mode quiet until the tutorial ends.
    auto* scene = qrx::Global::gameBoard;
    ASSERT_TRUE(chain->runUntil([&] { return scene->GameState() == qrx::GameBoard::GAME_STARTED; }, 600));
    EXPECT_EQ(qrx::PopupManager::MODE(), qrx::PopupManager::QUIET);
    ASSERT_TRUE(chain->runUntil([&] { return scene->GameState() == qrx::GameBoard::GAME_STOPPED; }, 6000));
    EXPECT_EQ(qrx::PopupManager::MODE(), qrx::PopupManager::QUIET);
    for (const auto& p : reg->m_total_urls) EXPECT_TRUE(reg->packageArrived(p)) << p;
    EXPECT_NE(reg->getSingleDialog("ScoreDialog"), nullptr);
    const auto& standIns = qrx::StartupActionTable::standInsRun();
    EXPECT_EQ(std::count(standIns.begin(), standIns.end(), "UIDialogsInit"), 0);
    EXPECT_EQ(std::count(standIns.begin(), standIns.end(), "UIDialogsInit_delay"), 0);
}
