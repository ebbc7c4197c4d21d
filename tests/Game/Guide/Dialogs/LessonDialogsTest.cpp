// The tutorial's tip and lessons, pressed on a phone stage with the shipped
// art and English texts.
#include <limits>

#include "Game/Guide/Dialogs/GuideDialogsFixture.h"

#include "Engine/Managers/PopupQueueManager.h"
#include "Game/Classes/Player.h"
#include "Game/Display/DialogUtil.h"
#include "Game/Display/Dialogs/hud/HUD_iOS_iPhone.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/Guide/Dialogs/TipForTile.h"
#include "Game/Guide/Dialogs/TutorialLessons.h"
#include "Game/Guide/Dialogs/TutorialTipDialog.h"
#include "Game/Managers/PopupManager.h"
#include "Game/Models/UserData.h"
#include "platform/display/TextField.h"

using guidedialogs::GuideDialogsFixture;
using qrx::PopupManager;

namespace {

struct LessonDialogsTest : GuideDialogsFixture {
    /// The lesson through the popup queue, as the dialog action shows it, until it has come down.
    void showLesson(const std::shared_ptr<qrx::TutorialLessonDialog>& d, const std::string& key) {
        d->setData(qrx::TutorialLessonDialog::Data{key});
        engine::PopupQueueManager::getInstance().showDialog(d, false);
        run(1100);
    }
};

}  // namespace

// A tip with delay 2 s and life 1 s shows from 2 s to 3 s and is gone by 3.3 s, with its
// backing at 70 % when asked; one the guide closes before its delay never shows. Neither
// sends a close event, and taps go through a tip to the board.
TEST_F(LessonDialogsTest, TipShowsAfterItsDelayForItsLifeAndNeverHoldsTheScript) {
    struct Row {
        const char* what;
        bool backing;
        double life;
        int closeAtMs;  // the guide's clean-up; -1: none
    };
    const double never = std::numeric_limits<double>::max();
    for (const Row& r : {Row{"life 1, backing", true, 1.0, -1}, Row{"no backing, endless", false, never, -1},
                         Row{"removed before its delay", true, never, 1000}}) {
        SCOPED_TRACE(r.what);
        auto tip = dialog<qrx::TutorialTipDialog>("TutorialTipDialog");
        ASSERT_NE(tip, nullptr);
        int* closes = closesOf(*tip);
        tip->setData(qrx::TutorialTipDialog::Data{"Tap the gems", 100.0, 200.0, r.backing, r.life});
        EXPECT_EQ(tip->tipText->text(), "Tap the gems");
        ASSERT_NE(tip->backing, nullptr);
        EXPECT_EQ(tip->backing->visible(), r.backing);
        if (r.backing) {
            EXPECT_DOUBLE_EQ(tip->backing->alpha(), 0.7);
        }
        tip->delayShow(2);
        if (r.closeAtMs >= 0) {
            run(r.closeAtMs);
            tip->close();
            run(4000 - r.closeAtMs);
            EXPECT_FALSE(tip->shown());
            EXPECT_EQ(tip->parent(), nullptr);
            EXPECT_EQ(*closes, 0);
            continue;
        }
        run(1900);
        EXPECT_EQ(tip->parent(), nullptr) << "not yet";
        run(450);  // 2.35 s: faded in
        ASSERT_EQ(tip->parent(), gpu->nativeOverlay().get());
        EXPECT_DOUBLE_EQ(tip->alpha(), 1);
        EXPECT_DOUBLE_EQ(tip->x(), 100);
        EXPECT_DOUBLE_EQ(tip->y(), 200);
        const int before = pressesOnBoard;
        tapOn(*tip->tipText);
        EXPECT_EQ(pressesOnBoard, before + 1) << "the tip takes no taps";
        run(1000);  // 3.35 s
        if (r.life == never) {
            EXPECT_EQ(tip->parent(), gpu->nativeOverlay().get()) << "stays until the guide removes it";
            tip->close();
            run(400);
        }
        EXPECT_EQ(tip->parent(), nullptr);
        EXPECT_EQ(*closes, 0);
    }
}

// Each plain lesson shows its title, button and the script's text, comes down over an
// invisible backdrop that keeps taps from the board, and its button - pressed twice -
// counts once, ends the first play, starts the round for the script and closes once.
TEST_F(LessonDialogsTest, LessonButtonCountsOnceStartsTheRoundAndClosesOnce) {
    struct Row {
        const char* cls;
        const char* title;
        const char* button;
        const char* key;
        const char* phylum;
    };
    for (const Row& r :
         {Row{"WelcomeDialog", "UI_Dialog_Tutorial_Tile", "UI_Dialog_Tutorial_Welcom_Btn",
              "UI_Dialog_Tutorial_Welcome_Desc", "match_start"},
          Row{"ClearDirtToDigDownDialog", "UI_Dialog_Tutorial_Game_Complete_Fisrt_Tile",
              "UI_Dialog_Tutorial_Game_Complete_Fisrt_Tile_Btn", "UI_Dialog_Tutorial_Clear_Dirt_Desc", "dig_start"},
          Row{"CollectKalithDialog", "UI_Dialog_Tutorial_Tip_Collect_Kalith_Title",
              "UI_Dialog_Tutorial_Tip_Collect_Kalith_Btn", "UI_Dialog_Tutorial_Tip_Collect_Kalith_Desc",
              "kalith_start"}}) {
        SCOPED_TRACE(r.cls);
        qrx::Global::guideData = nlohmann::ordered_json::object();
        qrx::Global::firstPlay = true;
        auto d = dialog<qrx::TutorialLessonDialog>(r.cls);
        ASSERT_NE(d, nullptr);
        ASSERT_NE(d->btn, nullptr);
        int* closes = closesOf(*d);
        showLesson(d, r.key);
        EXPECT_EQ(d->titleTxt->text(), localizer->t("Dialogs", r.title));
        EXPECT_EQ(d->btn->text(), localizer->t("Dialogs", r.button));
        ASSERT_EQ(d->parent(), dialogLayer.get());
        EXPECT_NEAR(d->x(), (480 - d->width()) / 2, 0.5);
        EXPECT_NEAR(d->y(), (800 - d->height()) / 2, 0.5);
        auto back = qrx::DialogUtil::getInstance().backdropOf(d.get());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->parent(), dialogLayer.get());
        const int before = pressesOnBoard;
        tapAt(20, 20);  // outside the lesson, on the backdrop
        EXPECT_EQ(pressesOnBoard, before) << "the backdrop keeps the tap from the board";
        const auto rowsBefore = statRows();
        tapOn(*d->btn);
        tapOn(*d->btn);
        EXPECT_EQ(*closes, 1) << "the close event goes out at the press";
        EXPECT_TRUE(qrx::Global::guideData.value("isGameStarted", false));
        EXPECT_FALSE(qrx::Global::firstPlay);
        auto rows = statRows();
        rows.erase(rows.begin(), rows.begin() + static_cast<long>(rowsBefore.size()));
        EXPECT_EQ(rows, (std::vector<std::string>{std::string("ftue/click_on_button/") + r.phylum}));
        run(700);
        EXPECT_EQ(d->parent(), nullptr) << "slid out and removed";
        EXPECT_EQ(back->parent(), nullptr);
        EXPECT_EQ(*closes, 1);
    }
}

// The lesson hushes the scheduler through its stack, so the stack can undo it: a round's
// push and pop inside the tutorial leave the lesson's quiet, and popping past it gives back
// the mode before the lesson. A lesson writing QUIET straight into the mode could not be undone.
TEST_F(LessonDialogsTest, LessonQuietIsOnTheSchedulersStack) {
    auto& pm = PopupManager::getInstance();
    PopupManager::MODE() = PopupManager::NORMAL;
    ASSERT_EQ(pm.modeStackSize(), 0u);
    auto d = dialog<qrx::TutorialLessonDialog>("WelcomeDialog");
    showLesson(d, "UI_Dialog_Tutorial_Welcome_Desc");
    EXPECT_EQ(PopupManager::MODE(), PopupManager::QUIET);
    EXPECT_EQ(pm.modeStackSize(), 1u);
    pm.schedulePopup(PopupManager::ONE_GAME_FINISH, PopupManager::LEVEL_UP);
    const auto* queue = pm.queue(PopupManager::ONE_GAME_FINISH);
    ASSERT_NE(queue, nullptr);
    EXPECT_TRUE(queue->empty()) << "dropped while the tutorial runs";
    // A round inside the tutorial.
    pm.pushState(PopupManager::QUIET);
    pm.popState();
    EXPECT_EQ(PopupManager::MODE(), PopupManager::QUIET);
    tapOn(*d->btn);
    run(700);
    EXPECT_EQ(PopupManager::MODE(), PopupManager::QUIET) << "quiet lasts past the lesson";
    pm.popState();
    EXPECT_EQ(PopupManager::MODE(), PopupManager::NORMAL);
    EXPECT_EQ(pm.modeStackSize(), 0u);
}

// The treasure lesson grants its 10 experience at its first showing only, also when the
// script shows it again (a replayed sequence), and the mark is in the saved blob.
TEST_F(LessonDialogsTest, CollectLessonGrantsItsExperienceOnce) {
    const double xp = player().xp();
    for (int showing = 0; showing < 3; ++showing) {
        SCOPED_TRACE(showing);
        auto d = dialog<qrx::CollectKalithDialog>("CollectKalithDialog");
        showLesson(d, "UI_Dialog_Tutorial_Tip_Collect_Kalith_Desc");
        EXPECT_EQ(d->descTxt->text(), localizer->t("Dialogs", "UI_Dialog_Tutorial_Tip_Collect_Kalith_Desc"));
        EXPECT_DOUBLE_EQ(player().xp(), xp + qrx::CollectKalithDialog::XP_REWARD);
        tapOn(*d->btn);
        run(700);
    }
    EXPECT_EQ(player().getFlag(qrx::CollectKalithDialog::XP_GRANTED_FLAG), true);
    // The mark and the experience reach the device file together.
    frame(0);
    std::string stored;
    files().getLocalBlobs({"user"}, [&](const corvane::Status&, const corvane::BlobsResult* r) {
        if (r && r->blobs.count("user") && r->blobs.at("user").value)
            stored = platform::toString(*r->blobs.at("user").value);
    });
    frame(0);
    ASSERT_FALSE(stored.empty());
    qrx::UserData back("0", "user");
    back.unserialize(nlohmann::ordered_json::parse(stored));
    EXPECT_EQ(back.player->flags[qrx::CollectKalithDialog::XP_GRANTED_FLAG], true);
    EXPECT_DOUBLE_EQ(back.player->xp(), xp + qrx::CollectKalithDialog::XP_REWARD);
}

namespace {
/// The dialog registry with the phone's resource bar built from the shipped art.
class BarRegistry : public qrx::UIManager {
public:
    explicit BarRegistry(std::shared_ptr<qrx::HUD_iOS_iPhone> bar) : m_bar(std::move(bar)) {}
    DialogPtr getSingleDialog(const std::string& dialogClass) override {
        return dialogClass == "HUD" ? m_bar : nullptr;
    }

private:
    std::shared_ptr<qrx::HUD_iOS_iPhone> m_bar;
};
}  // namespace

// The unlock lesson's button makes the cross power-up the next round's only pick and
// spends the round's 5 energy exactly once: with the resource bar after the icon's flight
// and the rising line, without it at once; either way the lesson then closes.
TEST_F(LessonDialogsTest, UnlockLessonSpendsTheRoundsEnergyOnceAndCloses) {
    qrxtest::loadDialogArt({"HUD"});
    for (bool withBar : {true, false}) {
        SCOPED_TRACE(withBar ? "with the resource bar" : "without it");
        std::shared_ptr<qrx::HUD_iOS_iPhone> resourceBar;
        if (withBar) {
            resourceBar = make<qrx::HUD_iOS_iPhone>("HUD_iOS_iPhone");
            ASSERT_NE(resourceBar, nullptr);
            driver.stage().addChild(resourceBar);
            qrx::Global::uiManager = std::make_shared<BarRegistry>(resourceBar);
        } else {
            qrx::Global::uiManager = std::make_shared<qrx::UIManager>();
        }
        player().addEnergy(20);
        const double energy = player().energy();
        events.clear();
        listen({qrx::PlayerEvent::HUD_DATA_CHANGED});
        qrx::GemBoxModel::choicePowerUps = nullptr;
        qrx::Global::guideData = nlohmann::ordered_json::object();
        auto d = dialog<qrx::UnlockPowerUpDialog>("UnlockPowerUpDialog");
        ASSERT_NE(d, nullptr);
        int* closes = closesOf(*d);
        showLesson(d, "UI_Dialog_Tutorial_Unlock_First_PowerUp_Desc");
        EXPECT_EQ(d->descTxt->text(), localizer->t("Dialogs", "UI_Dialog_Tutorial_Unlock_First_PowerUp_Desc"));
        EXPECT_EQ(d->textSpend->text(), "-5 Energy");
        EXPECT_FALSE(d->textSpend->visible());
        EXPECT_TRUE(d->btn->enabled());
        tapOn(*d->btn);
        tapOn(*d->btn);
        ASSERT_NE(qrx::GemBoxModel::choicePowerUps, nullptr);
        EXPECT_EQ(*qrx::GemBoxModel::choicePowerUps, (std::vector<std::string>{"Super"}));
        EXPECT_FALSE(d->btn->enabled());
        if (withBar) {
            EXPECT_DOUBLE_EQ(player().energy(), energy) << "nothing spent during the flight";
            run(600);
            EXPECT_TRUE(d->textSpend->visible()) << "the line rises once the icon has arrived";
            EXPECT_DOUBLE_EQ(player().energy(), energy);
            EXPECT_FALSE(qrx::Global::guideData.value("isGameStarted", false));
            run(900);
        } else {
            run(50);
        }
        EXPECT_DOUBLE_EQ(player().energy(), energy - 5);
        EXPECT_TRUE(qrx::Global::guideData.value("isGameStarted", false));
        EXPECT_FALSE(d->textSpend->visible());
        EXPECT_EQ(events, (std::vector<std::string>{qrx::PlayerEvent::HUD_DATA_CHANGED}));
        EXPECT_EQ(*closes, 0);
        run(250);
        EXPECT_EQ(*closes, 1);
        run(2000);
        EXPECT_DOUBLE_EQ(player().energy(), energy - 5);
        EXPECT_EQ(*closes, 1);
        EXPECT_EQ(d->parent(), nullptr);
        EXPECT_EQ(countOf(statRows(), "ftue/click_on_button/powerup_start"), withBar ? 1 : 2);
        conns = {};
        if (resourceBar) driver.stage().removeChild(resourceBar.get());
    }
}

// The older tile tip picks its picture by the last rule that matches, and with no tile of
// its kind on the board it closes at once without showing.
TEST_F(LessonDialogsTest, OlderTileTipPicksItsPictureAndClosesWithoutATile) {
    struct Row {
        const char* tile;
        const char* hidden;
        const char* icon;
    };
    for (const Row& r :
         {Row{"DirtIron", "", "tileToolTip_dirtyIcon"}, Row{"DirtLavaStone", "", "tileToolTip_dirtyLava"},
          Row{"DirtIron", "Friend", "tileToolTip_hiddenFriend"}, Row{"DirtNormal", "", ""}}) {
        SCOPED_TRACE(std::string(r.tile) + "/" + r.hidden);
        auto tip = dialog<qrx::TipForTile>("TipForTile");
        ASSERT_NE(tip, nullptr);
        int* closes = closesOf(*tip);
        tip->setData(qrx::TipForTile::Data{"UI_Dialog_Tutorial_Tip_DIRT_Text3", r.tile, 0, 11, r.hidden});
        EXPECT_EQ(tip->icon(), r.icon);
        ASSERT_NE(tip->intro(), nullptr);
        EXPECT_EQ(tip->intro()->txtIntro->text(), localizer->t("Dialogs", "UI_Dialog_Tutorial_Tip_DIRT_Text3"));
        EXPECT_EQ(tip->hint()->txtHint->text(), localizer->t("Dialogs", "UI_Hint_Close"));
        EXPECT_FALSE(tip->hint()->visible());
        tip->show();
        EXPECT_EQ(*closes, 1);
        EXPECT_EQ(tip->parent(), nullptr);
    }
}
