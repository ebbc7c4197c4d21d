#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "Engine/Managers/PopupQueueManager.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Display/Dialogs/LevelUp/LevelUpDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/Popup/PopupNewHighScore_iOS_iPhone.h"
#include "Game/Display/Dialogs/Score/ScoreDialog_iOS_iPhone.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/GemBox/GemBoxModel.h"
#include "config/MathUtil.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/io/File.h"
#include "support/GameChain.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"
#include "support/WindowShot.h"

// A round played in the window ends in the score dialog, which counts the
// round up and offers OK over the board's background.
TEST(ScoreWindow, TheScoreDialogAfterARound) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    qrxtest::ProcessReset reset;
    // A device of its own, whatever other runs left behind.
    qrxtest::TempDir storage;
    platform::File::setStorageRoot(storage.path());
    struct Restore {
        ~Restore() { platform::File::setStorageRoot({}); }
    } restore;
    qrxtest::ReturningPlayer returning;                   // a paid round's score dialog
    qrxtest::GameChain chain(480, 800, std::nullopt, 1);  // one round: nothing presses OK
    ASSERT_TRUE(chain) << chain.error;
    auto& stage = chain.stage;
    auto window = qrxtest::hiddenWindow(stage);
    auto& backend = *window;
    ASSERT_TRUE(backend.ok()) << backend.error();
    ASSERT_TRUE(chain.runUntil([&] { return chain.app->scene() && chain.app->scene()->gemBox(); }, 1500));

    // The round runs out untouched; its counts are set just before its end,
    // as a played round would leave them.
    const bool ended = chain.runUntil(
        [&] {
            auto* s = chain.app->scene();
            if (s && s->GameState() == qrx::GameBoard::GAME_STARTED && qrx::GemBoxModel::timeLeft <= 2) {
                qrx::GemBoxModel::setScore(12340);
                qrx::GemBoxModel::drillDownBonus = 860;
                qrx::GemBoxModel::kalithGemNumber = 25;  // past level 2 (20)
                qrx::GemBoxModel::setGoldDelta(35);
            }
            return qrx::ScoreDialog_iOS_iPhone::shownInstance() != nullptr;
        },
        6000);
    ASSERT_TRUE(ended) << "no score dialog after the round; state " << chain.app->scene()->GameState() << " time "
                       << qrx::GemBoxModel::timeLeft << " depth " << qrx::GemBoxModel::drillDepth;
    auto dialog = qrx::ScoreDialog_iOS_iPhone::shownInstance();
    // The week's first score is its best: the new-high-score popup comes after the tally.
    auto& popups = engine::PopupQueueManager::getInstance();
    ASSERT_TRUE(chain.runUntil([&] { return popups.hasActiveDialog(); }, 600)) << "no popup after the tally";
    auto best = std::dynamic_pointer_cast<qrx::PopupNewHighScore_iOS_iPhone>(popups.getActiveDialog());
    ASSERT_NE(best, nullptr);
    for (int i = 0; i < 40; ++i) chain.frame();
    {
        auto s = qrxtest::takeShot(backend, "highscore.png");
        ASSERT_TRUE(s);
        const auto box = best->getBounds(nullptr);
        EXPECT_EQ(s->at(box.x + box.width * 0.03, box.y + box.height * 0.6), 0x46311Fu) << "the panel's face";
    }
    EXPECT_EQ(best->scoreTxt->text(), qrx::MathUtil::number_format(12340 + 860));
    best->close_Btn->click();
    // The level rose: the level-up popup comes after the level bar, with the score dialog hidden.
    std::shared_ptr<qrx::LevelUpDialog_iOS_iPhone> levelUp;
    ASSERT_TRUE(chain.runUntil(
        [&] {
            levelUp = std::dynamic_pointer_cast<qrx::LevelUpDialog_iOS_iPhone>(popups.getActiveDialog());
            return levelUp != nullptr;
        },
        600))
        << "no level-up popup";
    EXPECT_FALSE(dialog->visible());
    for (int i = 0; i < 60; ++i) chain.frame();
    {
        qrxtest::TempDir shotDir;
        const auto shot = (shotDir / "levelup.png").string();
        ASSERT_TRUE(backend.saveScreenshot(shot));
        if (const char* keep = std::getenv("QRX_KEEP_LEVELUP_SHOT"))
            std::filesystem::copy_file(shot, keep, std::filesystem::copy_options::overwrite_existing);
    }
    EXPECT_EQ(levelUp->levelTxt->text(), "2");
    ASSERT_FALSE(levelUp->shownAwards().empty());
    EXPECT_EQ(levelUp->shownAwards().front().name, "coin");
    levelUp->close_Btn->click();
    ASSERT_TRUE(chain.runUntil(
        [&] {
            return dialog->step() == qrx::ScoreDialog_iOS_iPhone::Step::WaitingForOk && dialog->close_btn->visible();
        },
        1200))
        << "step " << static_cast<int>(dialog->step()) << " state " << chain.app->scene()->GameState();
    EXPECT_GT(dialog->basicScore(), 0) << "the taps scored nothing";
    EXPECT_EQ(dialog->levelNum->text(), "3") << "the level worked towards after the level-up";
    EXPECT_EQ(dialog->scoreTxt->text(), qrx::MathUtil::number_format(dialog->basicScore() + dialog->bonus()));
    EXPECT_EQ(dialog->goldTxt->text(), "+235") << "200 coins a round and the 35 dug";
    EXPECT_EQ(dialog->xpTxt->text(), "+25");

    auto shot = qrxtest::takeShot(backend, "score.png");
    ASSERT_TRUE(shot);
    // The dialog's panel (a dark brown) covers the middle of the screen at its resting place.
    const auto box = dialog->getBounds(nullptr);
    int panel = 0, total = 0;
    for (int y = static_cast<int>(box.y) + 60; y < static_cast<int>(box.y + box.height) - 20 && y < shot->height();
         y += 4)
        for (int x = static_cast<int>(box.x) + 20; x < static_cast<int>(box.x + box.width) - 20 && x < shot->width();
             x += 4) {
            const uint32_t c = shot->at(x, y);
            const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
            panel += r > b && r < 0x70 && g < 0x50;
            ++total;
        }
    EXPECT_GT(panel, total / 3) << "the panel is not drawn where the dialog rests";
}
