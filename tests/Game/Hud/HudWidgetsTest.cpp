// The phone HUD's widgets on their three clocks: the score bar's counters on
// the runtime timer, its score text on the GPU layer's frame, the power-up
// bars on the tween clock (held by a pause) with their drop-back on the
// runtime timer, and the time bar's flash on the tween clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/Goal.h"
#include "Game/Display/Tip/ToolTipManager.h"
#include "Game/Display/ui/HudBars.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/PowerUpDict.h"
#include "Game/Init/SceneClasses.h"
#include "Game/Player/PlayerFixture.h"
#include "QLocalization/QLoc.h"
#include "config/ClassRegistry.h"
#include "config/Defines.h"
#include "config/GameClassFactory.h"
#include "config/Global.h"
#include "platform/gpu/DisplayObject.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/TextureAtlas.h"
#include "platform/tween/Tween.h"
#include "shell/GameClassFactory_Android.h"

namespace {

using qrx::GemBoxModel;
using Item = qrx::ScoreBar_iOS_iPhone_Item;

/// The HUD's art as a small atlas of plain regions.
void registerHudArt() {
    std::string xml = "<TextureAtlas>";
    int y = 0;
    for (const char* n : {"time_bar_progress", "time_bar_bg_highlight", "PowerUpBarBackground", "power-ups-back",
                          "PowerUpProgressYellow", "PowerUpProgressGreen", "exp_icon", "gold_icon"}) {
        xml += "<SubTexture name=\"" + std::string(n) + "\" x=\"0\" y=\"" + std::to_string(y) +
               "\" width=\"400\" height=\"10\"/>";
        y += 10;
    }
    xml += "</TextureAtlas>";
    auto atlas = platform::gpu::TextureAtlas::create(platform::gpu::Texture::fromColor(400, y, 0xFFFFFFFF), xml);
    ASSERT_TRUE(atlas);
    qrx::EmbeddedArt::registerAtlas("HUD_TEST", atlas.value());
}

struct HudWidgets : playertest::PlayerFixture {
    HudWidgets() {
        startUp();
        qrx::Player::blob()->setIsNew(false);
        registerHudArt();
        qrx::GameClassFactory::setInstance<qrx::GameClassFactory_Android>();
        qrx::registerSceneClasses(qrx::ClassRegistry::instance());
        hud = qrx::GameClassFactory::getInstance().createInstanceByName<qrx::UI>("UI");
    }
    qrx::UI_iOS_iPhone& phone() { return dynamic_cast<qrx::UI_iOS_iPhone&>(*hud); }
    qrx::ScoreBar_iOS_iPhone& bar() { return dynamic_cast<qrx::ScoreBar_iOS_iPhone&>(*phone().getScoreBar()); }
    std::vector<std::string> order() {
        std::vector<std::string> out;
        for (auto& i : bar().items()) out.push_back(i->type() + "@" + std::to_string(static_cast<int>(i->x())));
        return out;
    }
    std::shared_ptr<qrx::UI> hud;
};

TEST_F(HudWidgets, CountersHoldFiveSecondsTheLastChangedAtTheLeft) {
    const double OR = qrx::Defines::Offset_Ratio;
    GemBoxModel::kalithGemNumber = 3;
    GemBoxModel::setGoldDelta(50);
    GemBoxModel::CollectionDelta["treasure1"] = 2;
    bar().updateTypeItem(Item::TYPE_XP);
    frame(1000);
    bar().updateTypeItem(Item::TYPE_COIN);
    frame(1000);
    bar().updateTypeItem(Item::TYPE_TREASURE1);
    const int w = static_cast<int>(42 * OR), coin = static_cast<int>(48 * OR);
    EXPECT_EQ(order(), (std::vector<std::string>{"MoneyTreasure01@0", "coin@" + std::to_string(w),
                                                 "XP@" + std::to_string(w + coin)}));
    EXPECT_EQ(bar().items()[1]->valueText(), "x250");  // 200 per round + 50 earned
    EXPECT_EQ(bar().items()[0]->valueText(), "x2");
    // The XP counter again: one counter, new value, its hold restarts.
    GemBoxModel::kalithGemNumber = 4;
    bar().updateTypeItem(Item::TYPE_XP);
    ASSERT_EQ(bar().items().size(), 3u);
    EXPECT_EQ(bar().items().back()->type(), "coin");
    EXPECT_EQ(bar().items()[0]->disappearTime, Item::HOLD_TIME);
    // The coin counter leaves at the fifth tick after its update, the others a tick later.
    frame(3500);
    EXPECT_EQ(bar().items().size(), 3u);
    frame(600);
    ASSERT_EQ(bar().items().size(), 2u);
    EXPECT_EQ(bar().items()[0]->x(), 0);
    frame(1000);
    EXPECT_TRUE(bar().items().empty());
    EXPECT_FALSE(bar().timerRunning());
    // A score text of "0" sends every counter away at the next tick.
    bar().updateTypeItem(Item::TYPE_COIN);
    bar().updateScoreTxt("0");
    frame(1000);
    EXPECT_TRUE(bar().items().empty());
}

TEST_F(HudWidgets, ScoreTextIsFormattedOncePerFrameWithTheLatestScore) {
    using platform::gpu::EnterFrameEvent;
    auto frameOnBar = [&] {
        EnterFrameEvent e(1.0 / 60);
        bar().dispatchEvent(e);
    };
    frameOnBar();
    bar().updateScoreTxt("0");
    GemBoxModel::setScore(10);
    bar().markScoreDirty();
    GemBoxModel::setScore(1234567);
    bar().markScoreDirty();
    EXPECT_EQ(bar().scoreText(), "0") << "nothing before the frame";
    frameOnBar();
    EXPECT_EQ(bar().scoreText(), "1,234,567");
    EXPECT_FALSE(bar().scoreDirty());
    // Frames with no change leave the bar out of the frame broadcast; the
    // next change brings it back.
    EXPECT_FALSE(bar().hasEventListener(EnterFrameEvent::ENTER_FRAME));
    bar().updateScoreTxt("5");
    frameOnBar();
    EXPECT_EQ(bar().scoreText(), "5");
    GemBoxModel::setScore(2000);
    bar().markScoreDirty();
    frameOnBar();
    EXPECT_EQ(bar().scoreText(), "2,000");
    EXPECT_FALSE(bar().hasEventListener(EnterFrameEvent::ENTER_FRAME));
}

TEST_F(HudWidgets, FullPowerUpBarDropsBackOnTheRuntimeTimerEvenWhilePaused) {
    GemBoxModel::choicePowerUps =
        std::make_shared<std::vector<std::string>>(std::vector<std::string>{"StarFallBomb", "ScrambleBomb"});
    phone().appearPowerUpBarUI();
    auto yellow = phone().powerUpBar("Yellow"), green = phone().powerUpBar("Green");
    ASSERT_TRUE(yellow && green);
    EXPECT_TRUE(yellow->visible());
    EXPECT_TRUE(green->visible());
    EXPECT_FALSE(phone().powerUpBar("Purple")->visible()) << "not chosen";
    EXPECT_DOUBLE_EQ(green->x(), 90 * qrx::Defines::Offset_Ratio);
    const int full = qrx::UI_iOS_iPhone::POWER_UP_PROGRESS_WIDTH;
    const int limit = qrx::PowerUpDict::getPowerUpLimitByColor("Yellow");
    ASSERT_GT(limit, 1);
    // Half the limit: half the width, over 0.2 s of the tween clock.
    const int half = limit / 2;  // whole gems
    GemBoxModel::gemsCollection["Yellow"] = {half, 0, 0};
    phone().updateGemCollection("Yellow");
    frame(300);
    EXPECT_NEAR(yellow->shownWidth(), static_cast<double>(half) / limit * full, 0.5);
    // Past the limit: full (never wider), and 700 ms later a sliver, while
    // the tweens are paused the fill stands but the drop-back still fires.
    GemBoxModel::gemsCollection["Yellow"] = {limit + 5, 0, 0};
    phone().updateGemCollection("Yellow");
    EXPECT_DOUBLE_EQ(yellow->targetWidth(), full);
    platform::Tween::pauseAll();
    frame(750);
    EXPECT_DOUBLE_EQ(yellow->targetWidth(), 1);
    platform::Tween::resumeAll();
    frame(300);
    EXPECT_NEAR(yellow->shownWidth(), 1, 0.01);
    // A colour that is not a gem colour does nothing.
    phone().updateGemCollection("Dirt");
    // The round's end: every bar reset and hidden.
    phone().disappearPowerUpBarUI();
    EXPECT_FALSE(yellow->visible());
}

TEST_F(HudWidgets, TimeBarFlashesOnTheTweenClockAndTakesOver) {
    auto& bar = *phone().timeBar();
    bar.playHighlightAnimation(0, 0.5);  // below 1: once
    ASSERT_TRUE(bar.shownHighlight());
    EXPECT_EQ(bar.getChildIndex(bar.shownHighlight().get()), 1) << "between the gauge and the text";
    frame(500);
    EXPECT_NEAR(bar.shownHighlight()->alpha(), 0.4, 0.02);
    platform::Tween::pauseAll();
    frame(2000);
    EXPECT_TRUE(bar.shownHighlight()) << "held by the pause";
    platform::Tween::resumeAll();
    frame(560);  // the rest of the rise, then the fall (one frame each to start)
    EXPECT_FALSE(bar.shownHighlight());
    // Three quick flashes last 1.8 s; a new request takes over from the alpha reached.
    bar.playHighlightAnimation(3, 0.3);
    frame(1000);
    ASSERT_TRUE(bar.shownHighlight());
    bar.playHighlightAnimation(1, 0.5);
    frame(900);
    EXPECT_TRUE(bar.shownHighlight());
    frame(150);
    EXPECT_FALSE(bar.shownHighlight());
}

// The browser HUD's level hot spot tells the experience to the next goal and what it brings.
TEST_F(HudWidgets, LevelToolTipTellsTheExperienceToTheNextGoal) {
    qrx::HUDLevelToolTip tip;
    EXPECT_TRUE(tip.canShowTip());
    // This configuration has no goal: no amount, no value, no icon.
    ASSERT_FALSE(qrx::Goal::getGoalObject());
    const auto c = tip.getToolTipObject();
    ASSERT_TRUE(c);
    EXPECT_EQ((*c)["value"].get<int>(), 0);
    EXPECT_EQ((*c)["icon"].get<std::string>(), "");
    const int level = qrx::Global::player->getCurrentXPLevel() + 1;
    EXPECT_EQ((*c)["desc"].get<std::string>(),
              QLocalization::QLoc::t("Dialogs", "HUD_Level_tip", {{"num", std::string()}, {"level", level}}));
    EXPECT_EQ((*c)["title"].get<std::string>(), QLocalization::QLoc::t("Dialogs", "HUD_LEVEL_UP"));
}

}  // namespace
