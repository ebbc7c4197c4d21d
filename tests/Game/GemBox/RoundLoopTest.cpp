// Rounds started by the shell on a headless stage, stepped on the virtual
// clock with the phone entry class on the stage as the executable has it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Managers/PopupQueueManager.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/Player.h"
#include "Game/Classes/SceneRoundServices.h"
#include "Game/Display/ui/HudBars.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/GemBox/component/Countdown.h"
#include "Game/GemBox/component/RoundServices.h"
#include "Game/GemBox/tile/Gem.h"
#include "Game/GemBox/tile/TileList.h"
#include "Game/Managers/RatingPromptManager.h"
#include "Game/Sounds/Sounds.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "config/MathUtil.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/gpu/MovieClip.h"
#include "platform/gpu/TextField.h"
#include "platform/io/File.h"
#include "platform/time/Scheduler.h"
#include "support/GameChain.h"
#include "support/PhoneRound.h"
#include "support/ProcessReset.h"
#include "support/SeededChain.h"
#include "support/TempDir.h"

using qrx::GameBoard;
using qrx::GemBoxModel;
using qrx::GemBoxState;

namespace {

constexpr int FRAME_MS = 17;

struct StateChange {
    std::string state;
    int64_t at;
};

// A returning player's rounds: the guided first round has a road of its own.
class RoundLoop : public qrxtest::SeededChainTest {
protected:
    RoundLoop() { returningPlayer = true; }
    GameBoard* scene() const { return chain ? chain->app->scene() : nullptr; }
    int roundsStarted() const { return chain->app->rounds().roundsStarted(); }
    qrx::UI_iOS_iPhone* hud() const { return dynamic_cast<qrx::UI_iOS_iPhone*>(qrx::Global::ui.get()); }
    int64_t now() const { return platform::getTimer(); }

    /// One loop turn: timers, the GPU layer's frame, the stage's frame.
    void frame() {
        chain->frame(FRAME_MS);
        if (auto* s = scene(); s && s->built() && (states.empty() || states.back().state != s->GameState()))
            states.push_back({s->GameState(), now()});
    }
    /// Frames until `done` holds; false when `limit` frames pass first.
    template <class F>
    bool runUntil(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    std::vector<std::string> stateNames() const {
        std::vector<std::string> out;
        for (auto& s : states) out.push_back(s.state);
        return out;
    }
    int64_t firstAt(const std::string& state) const {
        for (auto& s : states)
            if (s.state == state) return s.at;
        return -1;
    }

    std::vector<StateChange> states;
};

// Without a tap, the clock runs out: the closing shows the time-up banner,
// the round ends, the scene goes home, and the next round starts afresh.
TEST_F(RoundLoop, UntouchedRoundReachesTimeUpAndTheNextStarts) {
    ASSERT_TRUE(runUntil([&] { return scene() && scene()->built(); }, 60)) << "the phone scene never built";
    ASSERT_TRUE(chain->app->root());
    // The first round's board waits for the second start-up phase.
    ASSERT_TRUE(runUntil([&] { return scene()->gemBox() != nullptr; }, 600));
    const int64_t start = now();
    std::shared_ptr<qrx::GemBox> first;
    bool bannerShown = false, alertLooped = false, loopingAfterOver = false;
    ASSERT_TRUE(hud()) << "the play scene's HUD is not the phone controller";
    const int sessionRounds = qrx::Global::sessionRound;
    std::string timeAtHalf, depthInRound;
    const bool reachedSecond = runUntil(
        [&] {
            auto* s = scene();
            if (!s) return false;
            if (!first && s->gemBox() && roundsStarted() == 1) first = s->gemBox();
            if (s->GameState() == GameBoard::GAME_STARTED && roundsStarted() == 1) {
                bannerShown = bannerShown || s->uiLayer()->numChildren() > 0;
                alertLooped = alertLooped || !qrx::Sounds::infiniteLoopingSounds().empty();
                if (GemBoxModel::timeLeft == 30 && timeAtHalf.empty()) timeAtHalf = hud()->timeBar()->text();
                if (hud()->drillDepthText()->visible()) depthInRound = hud()->drillDepthText()->text();
                EXPECT_TRUE(hud()->timeBarShown());
            }
            if (s->GameState() == GameBoard::GAME_OVER)
                loopingAfterOver = loopingAfterOver || !qrx::Sounds::infiniteLoopingSounds().empty();
            // Play sets "started"; the board of that round comes 0.6 s later.
            return roundsStarted() == 2 && first && s->gemBox() && s->gemBox() != first && !GemBoxState::inInitializing;
        },
        8000);
    ASSERT_TRUE(reachedSecond) << "states seen: " << ::testing::PrintToString(stateNames());
    // The scene waits at the power-up selection before the first round.
    EXPECT_EQ(stateNames(), (std::vector<std::string>{"stop", "started", "over", "stop", "started"}));

    // Intro 2 s, start delay 0.8 s, 60 one-second steps, then the closing's 1 s.
    const int64_t over = firstAt("over") - start;
    EXPECT_GE(over, 2000 + 800 + 60 * 1000);
    EXPECT_LE(over, 2000 + 800 + 60 * 1000 + 1000 + 4 * FRAME_MS);
    // Way back 2 s after the end, home 1.5 s later; the score dialog's sequence
    // (about 3.4 s to its OK) with the week's first best in its first queue;
    // the unattended run closes that popup and presses OK, the leaderboard's
    // Play and the selection's Play, 2 s after each takes input (the popup
    // slides in and out in 0.5 s each way).
    const int64_t back = states[4].at - states[2].at;
    EXPECT_GE(back, 5500 + 3400 + 2000);
    EXPECT_LE(back, 5500 + 3400 + 4 * 2000 + 1000 + 200 + 40 * FRAME_MS);

    EXPECT_TRUE(alertLooped) << "the timer alert never looped";
    EXPECT_TRUE(bannerShown) << "no time-up display";
    EXPECT_FALSE(loopingAfterOver) << "a looping sound outlived the round";
    // The first board was disposed; the second round is a fresh one at the surface.
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->entityDisposed());
    EXPECT_NE(scene()->gemBox(), first);
    EXPECT_EQ(GemBoxModel::timeLeft, static_cast<int>(qrx::GameConfig::TIME_START_LENGTH));
    EXPECT_DOUBLE_EQ(scene()->DirtY(), 0);

    // The HUD followed the clock and the depth, booked the round once at its
    // stop, and its widgets (built once) are back in the emptied HUD layer.
    EXPECT_EQ(timeAtHalf, "0:30");
    EXPECT_EQ(depthInRound, "Depth: 0 ft");
    EXPECT_EQ(hud()->roundsBooked(), 1);
    EXPECT_FALSE(hud()->lastStopWasQuit());
    EXPECT_EQ(qrx::Global::sessionRound, sessionRounds + 1);
    EXPECT_EQ(hud()->timeBar()->text(), "1:00");
    EXPECT_EQ(hud()->getScoreBar()->scoreText(), "0");
    EXPECT_EQ(hud()->getScoreBar()->parent(), scene()->uiLayer().get());
    EXPECT_TRUE(hud()->timeBarShown());
}

// Scripted taps clear the dirt band: drills scroll the backgrounds with the
// board, shake the scene and put it back, award time through the effect (its
// clock lock is let go, so the round still ends) and re-cache the backgrounds;
// quick taps enter rush mode, whose gauge shows the fire line.
TEST_F(RoundLoop, TappedRoundDrillsScrollsTheSceneAndStillEnds) {
    ASSERT_TRUE(runUntil([&] { return scene() && scene()->built(); }, 60));
    int drills = 0, frameNo = 0;
    bool wasDrilling = false, scrolledBoard = false, shookScene = false, fireShown = false;
    double minDirt = 0;
    const bool over = runUntil(
        [&] {
            auto* s = scene();
            if (!s || !s->gemBox()) return false;
            if (s->GameState() == GameBoard::GAME_OVER) return true;
            const auto& box = *s->gemBox()->container();
            if (GemBoxState::inDrilldown) {
                scrolledBoard = scrolledBoard || box.y() < 0;
                shookScene = shookScene || s->x() != 0;
            } else if (wasDrilling) {
                ++drills;
                // The drill's end: everything back in place, backgrounds at the depth.
                EXPECT_DOUBLE_EQ(box.y(), 0);
                EXPECT_DOUBLE_EQ(s->x(), 0);
                EXPECT_DOUBLE_EQ(s->closeBg()->y(), GameBoard::EnvBgCloseEndY + s->DirtY() * 1.5);
                EXPECT_DOUBLE_EQ(s->minBg()->y(),
                                 GameBoard::EnvBgMidEndY + s->DirtY() * GameBoard::EnvBgMidMoveRatio * 1.5);
                EXPECT_TRUE(s->bgLayer()->isFlattened());
                EXPECT_EQ(std::fmod(-s->DirtY(), GemBoxModel::TILE_SIZE), 0);
            }
            wasDrilling = GemBoxState::inDrilldown;
            if (auto* rs = dynamic_cast<qrx::SceneRoundServices*>(&qrx::RoundServices::get())) {
                const auto& fire = rs->fireClip(false);
                if (GemBoxState::inRushMode && GemBoxModel::rushModeAccumulatePoints > 0)
                    fireShown = fireShown || (fire && fire->parent() == s->effectLayer().get());
            }
            minDirt = std::min(minDirt, s->DirtY());
            qrxtest::tapOnSchedule(++frameNo, *chain->stage);
            return false;
        },
        12000);
    std::string scoreShown = hud() ? hud()->getScoreBar()->scoreText() : "";
    ASSERT_TRUE(over) << "the round never ended; time left " << GemBoxModel::timeLeft;
    // The score bar shows the round's score with digit grouping; the depth text the rows drilled.
    EXPECT_EQ(hud()->lastResult().earned.score, GemBoxModel::score());
    EXPECT_EQ(hud()->lastResult().earned.depth, GemBoxModel::drillDepth);
    EXPECT_GT(GemBoxModel::drillDepth, qrx::GameConfig::DirtRowsCount);
    EXPECT_EQ(scoreShown, qrx::MathUtil::number_format(static_cast<int32_t>(GemBoxModel::score())));
    // The depth text changes at each drill's start, before the drill adds its rows.
    EXPECT_NE(hud()->drillDepthText()->text(), qrx::UI_iOS_iPhone::formatDepth(qrx::GameConfig::DirtRowsCount));
    EXPECT_EQ(hud()->drillDepthText()->text().rfind("Depth: ", 0), 0u) << hud()->drillDepthText()->text();
    ASSERT_GT(drills, 0) << "no drill in a whole round of taps; taps " << GemBoxModel::totalClick << " score "
                         << GemBoxModel::score() << " rows cleared " << GemBoxModel::dirtRowsDestroyed;
    EXPECT_TRUE(scrolledBoard);
    EXPECT_TRUE(shookScene);
    EXPECT_TRUE(fireShown) << "rush mode's gauge never showed its fire line";
    EXPECT_LE(minDirt, -2.0 * GemBoxModel::TILE_SIZE * drills);
    EXPECT_GT(GemBoxModel::timeTotal, static_cast<int>(qrx::GameConfig::TIME_START_LENGTH));
}

// At level 4 a round's new best offers the rating prompt after the score
// dialog's level bar; an unattended run declines it as it declines the other
// offers, and plays on. It used to wait at the prompt for ever.
TEST_F(RoundLoop, TheRatingPromptAfterANewBestIsDeclinedAndTheNextRoundStarts) {
    ASSERT_TRUE(runUntil([&] { return scene() && scene()->built(); }, 60));
    qrx::Player::record()->setXp(450);
    qrx::Player::record()->setKeyValue("level", 4);
    int frameNo = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            if (scene()->GameState() == GameBoard::GAME_OVER) return true;
            if (scene()->gemBox()) qrxtest::tapOnSchedule(++frameNo, *chain->stage);
            return false;
        },
        12000));
    ASSERT_GT(GemBoxModel::score(), 0) << "the round needs a new best";
    bool prompted = false;
    const bool next = runUntil(
        [&] {
            prompted = prompted || engine::PopupQueueManager::getInstance().getActiveDialogName().find(
                                       "RatePromptDialog") != std::string::npos;
            return roundsStarted() == 2;
        },
        6000);
    EXPECT_TRUE(prompted) << "no rating prompt after the round";
    EXPECT_TRUE(next) << "the next round never started; showing '"
                      << engine::PopupQueueManager::getInstance().getActiveDialogName() << "'";
    EXPECT_GT(qrx::RatingPromptManager::instance().lastRatingTime(), 0) << "the prompt's close is recorded";
}

}  // namespace

namespace {

// Two awards 0.5 s apart, each with its effect: the clock stays locked until
// 1.1 s after the second. The first effect's end used to let the clock go
// while the second award still held it.
TEST_F(RoundLoop, OverlappingAwardsHoldTheClockUntilTheLastHasPlayed) {
    ASSERT_TRUE(runUntil(
        [&] {
            auto* s = scene();
            return s && s->gemBox() && s->GameState() == GameBoard::GAME_STARTED && GemBoxModel::clickable();
        },
        // The start-up, the second phase, the selection and its Play, then the intro.
        1200));
    auto* countdown = scene()->gemBox()->getCompByType<qrx::Countdown>();
    ASSERT_TRUE(countdown);
    ASSERT_FALSE(GemBoxModel::timeLocked());
    countdown->awardTime(2);
    const int64_t first = now();
    runUntil([&] { return now() - first >= 500; }, 100);
    countdown->awardTime(2);
    const int64_t second = now();
    runUntil([&] { return now() - first >= 1200; }, 100);
    EXPECT_TRUE(GemBoxModel::timeLocked());
    runUntil([&] { return !GemBoxModel::timeLocked(); }, 200);
    EXPECT_NEAR(static_cast<double>(now() - second), qrx::Countdown::AWARD_EFFECT_MS, 2 * FRAME_MS);
}

}  // namespace

namespace {

// Leaving a running round from the pause panel: the HUD goes and the way back
// follows, but the stop books nothing of the zeroed round (no depth of -40,
// no round counted).
TEST_F(RoundLoop, QuitRoundEndsWithoutBookkeeping) {
    ASSERT_TRUE(runUntil(
        [&] {
            auto* s = scene();
            return s && s->gemBox() && s->GameState() == GameBoard::GAME_STARTED && GemBoxModel::clickable();
        },
        // The start-up, the second phase, the selection and its Play, then the intro.
        1200));
    ASSERT_TRUE(hud());
    const int sessionRounds = qrx::Global::sessionRound;
    GemBoxModel::quitGameManual = true;
    GemBoxModel::setScore(0);
    GemBoxModel::drillDepth = 0;
    hud()->goBack();
    EXPECT_FALSE(hud()->getScoreBar()->visible());
    // The time bar slides out in 0.3 s.
    EXPECT_TRUE(runUntil([&] { return !hud()->timeBarShown(); }, 30));
    ASSERT_TRUE(runUntil([&] { return scene()->GameState() == GameBoard::GAME_STOPPED; }, 400));
    EXPECT_TRUE(hud()->lastStopWasQuit());
    EXPECT_EQ(hud()->roundsBooked(), 0);
    EXPECT_EQ(qrx::Global::sessionRound, sessionRounds);
    const auto names = stateNames();
    EXPECT_EQ(std::find(names.begin(), names.end(), "over"), names.end());
}

// Under the static-board switch the configuration takes its "Automation"
// variants. The levels whose dirt table has variants (3 to 5) get rules
// there too: a tapped round drills and ends.
class RoundAtLevel : public RoundLoop, public ::testing::WithParamInterface<int> {};

TEST_P(RoundAtLevel, ATappedRoundDrillsAndEndsUnderTheStaticBoardSwitch) {
    const int level = GetParam();
    ASSERT_TRUE(qrx::Global::staticBoardFlag);
    ASSERT_TRUE(runUntil(
        [&] { return scene() && scene()->built() && qrx::Global::player && qrx::Global::player->record(); }, 60));
    // The level reached as a round's experience reaches it, before the first round's board is made.
    auto& player = *qrx::Global::player;
    const auto& levels = qrx::GameConfig::getLevelXPData();
    const auto it = levels.find(std::to_string(level));
    ASSERT_NE(it, levels.end());
    player.setXp(it->second.requiredXP);
    ASSERT_TRUE(player.checkLevelUp());
    ASSERT_EQ(roundsStarted(), 0);
    EXPECT_TRUE(qrx::GameConfig::getDirtGenerateRuleByDepth(1)) << "no dirt rule at her level";
    int frameNo = 0;
    const bool over = runUntil(
        [&] {
            if (scene()->GameState() == GameBoard::GAME_OVER) return true;
            if (scene()->GameState() == GameBoard::GAME_STARTED) qrxtest::tapOnSchedule(++frameNo, *chain->stage);
            return false;
        },
        12000);
    ASSERT_TRUE(over) << "the round stalled; state " << scene()->GameState() << " time left " << GemBoxModel::timeLeft
                      << " depth " << GemBoxModel::drillDepth;
    EXPECT_EQ(roundsStarted(), 1);
    EXPECT_EQ(player.level(), level);
    EXPECT_GT(GemBoxModel::drillDepth, qrx::GameConfig::DirtRowsCount) << "no drill in a tapped round";
}

INSTANTIATE_TEST_SUITE_P(VariantDirtTable, RoundAtLevel, ::testing::Values(3, 4, 5));

}  // namespace
