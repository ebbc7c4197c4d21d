// The phone's resource bar at the three screen sizes, in a hidden window:
// large balances shrink into their capsules, and with the green treasure
// revealed (power-up selection, the score dialog, the achievements view) no
// part covers another's figure.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Engine/Managers/PopupQueueManager.h"
#include "Game/Achievement/AchievementController.h"
#include "Game/Achievement/manager/AchievementManager.h"
#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/Popup/PopupDialog.h"
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpSelectionDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/Score/ScoreDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/hud/HUD_iOS_iPhone.h"
#include "Game/Display/LeaderBoard/LeaderBoardBoardButtons.h"
#include "Game/Display/LeaderBoard/LeaderBoardDialogMobile.h"
#include "Game/Display/McHome_iOS_iPhone.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/Managers/PlayerManager.h"
#include "config/Global.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "support/GameChain.h"
#include "support/HomeBoard.h"
#include "support/ReturningPlayerWindow.h"
#include "support/StagePress.h"
#include "support/WindowShot.h"

namespace {

struct Size {
    int w, h;
};

class HudFigures : public ::testing::TestWithParam<Size> {};

struct Figure {
    const char* name;
    std::shared_ptr<platform::TextField> field;
};

/// The capsule drawn behind a figure: its part's first child.
platform::Rectangle capsuleOf(const platform::TextField& field, const platform::Stage& stage) {
    auto* part = field.parent();
    return part->getChildAt(0)->getBounds(&stage);
}

bool overlap(const platform::Rectangle& a, const platform::Rectangle& b) {
    const double e = 0.5;  // touching edges are no overlap
    return a.x + e < b.x + b.width && b.x + e < a.x + a.width && a.y + e < b.y + b.height && b.y + e < a.y + a.height;
}

/// Every figure whole inside its capsule: the text fits its field, and the field its capsule.
void expectWhole(const std::vector<Figure>& figures, const platform::Stage& stage, const std::string& where) {
    for (const auto& f : figures) {
        ASSERT_TRUE(f.field) << f.name;
        EXPECT_LE(f.field->textWidth() + 4, f.field->boxWidth())
            << where << " " << f.name << " '" << f.field->text() << "' is cut";
        const auto box = f.field->getBounds(&stage), capsule = capsuleOf(*f.field, stage);
        EXPECT_GE(box.x, capsule.x - 1) << where << " " << f.name;
        EXPECT_LE(box.x + box.width, capsule.x + capsule.width + 1) << where << " " << f.name << " runs out";
    }
}

std::string sizeName(const ::testing::TestParamInfo<Size>& i) {
    return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
}

}  // namespace

TEST_P(HudFigures, LargeBalancesFitAndTheTreasureRowCoversNoFigure) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    const Size size = GetParam();
    const std::string tag = std::to_string(size.w) + "x" + std::to_string(size.h);
    qrxtest::ReturningPlayerWindow game(size.w, size.h);
    ASSERT_TRUE(game.started());
    auto& chain = game.chain;
    auto& window = game.window;
    ASSERT_TRUE(qrxtest::pastFirstScreenToBoard(chain));
    auto* home = qrxtest::homePage();
    auto hud = home->hud();
    ASSERT_TRUE(hud);
    auto& player = *qrx::Global::player;
    player.setGold(99999999);
    player.setCash(1000000);
    player.addEnergy(100000 - static_cast<int>(player.energy()), "earn|test");
    player.collections.addCollection("treasure1", 75 - player.collections.getCollectableCount("treasure1"));
    player.collections.addCollection("treasure2", 75 - player.collections.getCollectableCount("treasure2"));
    qrx::PlayerManager::send(qrx::PlayerEvent::HUD_DATA_CHANGED);
    for (int i = 0; i < 3; ++i) chain.frame();
    const std::vector<Figure> bar = {
        {"coins", hud->goldTxt}, {"cash", hud->cashTxt}, {"energy", hud->energyTxt}, {"blue", hud->TreasureTxtBlue}};
    EXPECT_EQ(hud->goldTxt->text(), "99999999");
    EXPECT_EQ(hud->cashTxt->text(), "1000000");
    EXPECT_EQ(hud->energyTxt->text(), "100000");
    expectWhole(bar, *chain.stage, "leaderboard");
    ASSERT_TRUE(qrxtest::takeShot(*window, "hud_large_" + tag + ".png"));

    // The screens that reveal the green treasure and slide the row aside,
    // reached by presses one after the other: power-up selection, the
    // round's score dialog, and the achievements view that an award waiting
    // brings up after it.
    auto selection = std::dynamic_pointer_cast<qrx::PowerUpSelectionDialog_iOS_iPhone>(home->powerUpSelection());
    ASSERT_TRUE(selection);
    auto& popups = engine::PopupQueueManager::getInstance();
    // Presses a popup's close once, and again only if it stays up a while.
    const platform::DisplayObject* pressed = nullptr;
    int waited = 0;
    auto closePopups = [&] {
        auto* p = dynamic_cast<qrx::PopupDialog*>(popups.getActiveDialog().get());
        if (!p || !p->close_Btn || !p->close_Btn->visible() || !p->close_Btn->stage()) return;
        if (p->close_Btn.get() == pressed && ++waited < 30) return;
        pressed = p->close_Btn.get();
        waited = 0;
        qrxtest::pressOn(*p->close_Btn);
    };
    auto& achievements = qrx::AchievementController::getInstance();
    struct Screen {
        const char* name;
        std::function<bool()> reach;
    };
    const std::vector<Screen> screens = {
        {"power-up selection",
         [&] {
             return qrxtest::pressOn(*home->leaderBoard()->btnPlay) &&
                    chain.runUntil([&] { return selection->visible() && selection->mouseChildren(); }, 300);
         }},
        {"score dialog",
         [&] {
             if (!qrxtest::pressOn(*selection->playBtn)) return false;
             // The round runs out untouched.
             return chain.runUntil(
                 [&] {
                     auto d = qrx::ScoreDialog_iOS_iPhone::shownInstance();
                     return d && d->visible() && home->uiState() == qrx::McHome_iOS_iPhone::UI_STATE_SCOREDIALOG;
                 },
                 6000);
         }},
        {"achievements view",
         [&] {
             // An award waits: the friends group's bronze (goal 10) finished in play.
             auto slot = qrx::AchievementManager::getInstance().slot(9);
             if (!slot) return false;
             achievements.model()->update(slot->first, slot->second, 10);
             auto dialog = qrx::ScoreDialog_iOS_iPhone::shownInstance();
             bool okPressed = false;
             auto view = achievements.view();
             return chain.runUntil(
                 [&] {
                     closePopups();
                     if (!okPressed && dialog->step() == qrx::ScoreDialog_iOS_iPhone::Step::WaitingForOk &&
                         dialog->close_btn->visible() && !popups.hasActiveDialog())
                         okPressed = qrxtest::pressOn(*dialog->close_btn);
                     return okPressed && view && view->visible() && view->x() == 0 && !achievements.busy();
                 },
                 3000);
         }},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.name);
        ASSERT_TRUE(screen.reach()) << "not reached";
        for (int i = 0; i < 30; ++i) chain.frame();  // the 0.2 s slide has ended
        ASSERT_TRUE(hud->treasureGreenComponent->visible());
        const std::string shotName = std::string("hud_treasure_") + screen.name + "_" + tag + ".png";
        auto shot = qrxtest::takeShot(*window, shotName);
        ASSERT_TRUE(shot);
        std::vector<Figure> all = bar;
        all.push_back({"green", hud->TreasureTxtGreen});
        all.push_back({"level", hud->levelTxt});
        expectWhole({all.begin(), all.end() - 1}, *chain.stage, screen.name);
        // No part's capsule lies over another part, nor over another's figure.
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = 0; j < all.size(); ++j) {
                if (i == j) continue;
                const auto fig = all[i].field->getBounds(chain.stage.get());
                const auto other = all[j].field->parent()->getBounds(chain.stage.get());
                EXPECT_FALSE(overlap(fig, other))
                    << tag << ": " << all[j].name << " lies over the " << all[i].name << " figure";
            }
        // The energy figure's digits draw in white inside its field.
        const auto e = hud->energyTxt->getBounds(chain.stage.get());
        int white = 0;
        for (int x = static_cast<int>(e.x); x < e.x + e.width; ++x)
            for (int y = static_cast<int>(e.y); y < e.y + e.height; ++y) white += shot->at(x, y) == 0xFFFFFFu;
        EXPECT_GT(white, 10) << "the energy figure draws";
    }
}

INSTANTIATE_TEST_SUITE_P(ThreeSizes, HudFigures, ::testing::Values(Size{480, 800}, Size{540, 960}, Size{720, 1280}),
                         sizeName);
