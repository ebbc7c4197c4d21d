// The browser round as a player meets it, from the real start-up on the
// simulated page: where its score bar rests, last week's prize at landing,
// and a walk from Play through a round to the combo after it, in a window.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Engine/GlobalEngine.h"
#include "Game/Classes/DAPI.h"
#include "Game/Classes/DailyBonus.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/Player.h"
#include "Game/Classes/WeeklyPrize.h"
#include "Game/Display/Dialogs/BuyTime/Web/BuyTimeWeb.h"
#include "Game/Display/Dialogs/DailyBonus/DailyBonusDailog.h"
#include "Game/Display/Dialogs/PowerUpSelection/Web/PowerItem.h"
#include "Game/Display/Dialogs/PowerUpSelection/Web/PowerUpSelectionPieces.h"
#include "Game/Display/Dialogs/Score/ScoreDialog.h"
#include "Game/Display/Dialogs/Share/ViralComboDialog.h"
#include "Game/Display/Dialogs/hud/HUD.h"
#include "Game/Display/LeaderBoard3/LeaderBoard3.h"
#include "Game/Display/UnattendedRun.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/ScoreBar_Web.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/Models/PlayerData.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "config/MathUtil.h"
#include "norvo2/rad/buttons/QButton.h"
#include "platform/display/TextField.h"
#include "platform/gpu/Sprite.h"
#include "platform/gpu/TextField.h"
#include "support/PhoneRound.h"
#include "support/ProcessReset.h"
#include "support/RoundCredit.h"
#include "support/WebChain.h"
#include "support/WebGameServerDouble.h"
#include "support/WindowShot.h"

namespace {

using Json = nlohmann::ordered_json;
using qrxtest::WebChain;

/// A returning player's page: no first run, the feeds through the game server double.
Json pageSettings(const qrxtest::WebGameServerDouble* server = nullptr) {
    Json s = {{"launchParameters", Json{{"skipFtue", true}}}};
    if (server) s["launchParameters"]["app_url"] = server->appUrl();
    return s;
}

/// Coins, the experience for the first two power-ups, a round's energy above
/// the full bar; the no-pick reminder has had its showings; today's bonus taken.
void readyToPlay() {
    WebChain::seedDraws();
    auto* record = qrx::Player::record();
    record->setXp(100);
    record->setGold(1000);
    record->setEnergy(qrx::Global::player->energyMax() + qrx::GameConfig::ENERGY_SPENT_FOR_SINGLE_ROUND);
    qrx::Global::player->setFlag(qrx::PowerUpSelectionDialog::PLAYER_PLAY_TIME,
                                 qrx::GameConfig::DISABLE_UNSELECT_POWERUP_MESSAGE_MAX);
    qrx::Global::player->setFlag(qrx::DailyBonus::DAILY_BONUS_LAST_PLAY_TIME, engine::GlobalEngine::serverTime());
}

/// Share on the combo's step, and the post's dialog at the page accepted once
/// the game server has composed it.
void shareStep(WebChain& chain, const qrx::ViralComboDialog& combo) {
    qrx::UnattendedRun::tap(*chain.stage, *combo.shareBtn);
    for (int i = 0; i < 40; ++i) chain.frame();
    chain.runUntilAnswered(
        [&] {
            chain.frame();
            return chain.pressPageButton(0);
        },
        3);
}

std::shared_ptr<qrx::ScoreBar_Web> barInRound() {
    std::shared_ptr<qrx::ScoreBar_Web> bar;
    const auto& layer = qrx::Global::gameBoard->uiLayer();
    int bars = 0;
    for (int i = 0; layer && i < layer->numChildren(); ++i)
        if (auto b = std::dynamic_pointer_cast<qrx::ScoreBar_Web>(layer->getChildAt(i))) bar = b, ++bars;
    EXPECT_LE(bars, 1) << "one score bar in the round";
    return bar;
}

bool roundRunning() { return qrx::Global::gameBoard->GameState() == qrx::GameBoard::GAME_STARTED; }

/// Play on the home (once its delayed art is in), the picks, Play on the selection.
void playFromTheHome(WebChain& chain, int picks, platform::SdlBackend* window = nullptr, const std::string& shot = "") {
    for (int i = 0; i < 400; ++i) chain.frame();
    auto* play = WebChain::homePlay();
    ASSERT_TRUE(play);
    qrx::UnattendedRun::tap(*chain.stage, *play);
    auto d = chain.shownSelection();
    ASSERT_TRUE(d && d->playBtn);
    for (const auto& r : d->powerUps())
        if (auto* cell = d->itemOf(r.type); cell && !cell->isLock() && d->selectedPowerUps().size() < size_t(picks))
            qrx::UnattendedRun::tap(*chain.stage, *cell);
    ASSERT_EQ(d->selectedPowerUps().size(), size_t(picks));
    for (int i = 0; i < 30; ++i) chain.frame();
    if (window) {
        ASSERT_TRUE(qrxtest::takeShot(*window, shot));
    }
    qrx::UnattendedRun::tap(*chain.stage, *d->playBtn);
    ASSERT_TRUE(chain.runUntil(roundRunning, 600));
}

class WebRound : public ::testing::Test, protected qrxtest::ProcessReset {
protected:
    void SetUp() override {
        if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    }
};

// The bar slides in from beyond the right edge and rests at the top right,
// in the column right of the board, which keeps the browser's 10 x 12 grid
// at (71, 120); the HUD controller drives that one bar.
TEST_F(WebRound, TheScoreBarSlidesInAtTheTopRightBesideTheBoard) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no display";
    qrxtest::ReturningPlayer returning;
    WebChain chain(pageSettings(), true);
    ASSERT_TRUE(chain.app) << chain.error;
    auto window = qrxtest::hiddenWindow(chain.stage);
    ASSERT_TRUE(window->ok()) << window->error();
    ASSERT_TRUE(chain.runUntil([] { return WebChain::homeShown(); }, 1500));
    readyToPlay();
    chain.settleLanding();
    playFromTheHome(chain, 0);
    chain.frame();
    auto bar = barInRound();
    ASSERT_TRUE(bar);
    EXPECT_GT(bar->x(), qrx::UI::SIZE_NORMAL.x - qrx::UI::WEB_SCORE_BAR_FROM_RIGHT) << "still sliding in";
    for (int i = 0; i < 240; ++i) chain.frame();
    auto* ui = dynamic_cast<qrx::UI_iOS_iPhone*>(qrx::Global::ui.get());
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->getScoreBar(), bar) << "the bar the controller drives is the one shown";
    const auto& layer = qrx::Global::gameBoard->uiLayer();
    const auto box = bar->getBounds(layer.get());
    EXPECT_DOUBLE_EQ(box.x, 506);
    EXPECT_DOUBLE_EQ(box.y, 4);
    EXPECT_LE(box.x + box.width, 760);
    EXPECT_EQ(qrx::GameBoard::GridCols, 10);
    EXPECT_EQ(qrx::GameBoard::GridRows, 12);
    EXPECT_EQ(qrx::GemBoxModel::COLS, 10);
    EXPECT_EQ(qrx::GemBoxModel::TILE_SIZE, 40);
    const auto& grid = qrx::Global::gameBoard->gridLayer();
    EXPECT_DOUBLE_EQ(grid->x(), qrx::GameBoard::GridBoardEndX);
    EXPECT_DOUBLE_EQ(grid->y(), qrx::GameBoard::GridBoardEndY);
    EXPECT_LE(grid->x() + qrx::GameBoard::GridCols * qrx::GameBoard::TileSize, box.x)
        << "the bar is clear of the board";
    // The time bar in the band above the grid, the depth text beside the dirt.
    EXPECT_TRUE(ui->timeBarShown());
    const auto& time = ui->timeBarContainer();
    EXPECT_DOUBLE_EQ(time->y(), qrx::UI::WEB_TIME_BAR_Y);
    EXPECT_LE(time->y() + time->height(), qrx::GameBoard::GridBoardEndY);
    EXPECT_LE(time->x() + time->width(), box.x) << "the time bar is clear of the score bar";
    const auto& depth = ui->drillDepthText();
    EXPECT_TRUE(depth->visible());
    EXPECT_DOUBLE_EQ(depth->x(), qrx::UI::WEB_DEPTH_TEXT_X);
    EXPECT_DOUBLE_EQ(depth->y(), qrx::UI::WEB_DEPTH_TEXT_Y);
    const auto shot = qrxtest::takeShot(*window, "web-round-bar-760x600.png");
    ASSERT_TRUE(shot);
    EXPECT_NE(shot->at(static_cast<int>(box.x + 12), static_cast<int>(box.y + box.height / 2)), 0x1A120Cu)
        << "the bar's backing is drawn where it rests";
}

// A returning player who won last week: the landing opens the page's inbox,
// whose close asks the page for last week's board; its answer grants the
// rank's prize once and shows it as the combo's step, whose Share posts
// through the page; a later round's combo carries no prize again.
TEST_F(WebRound, LastWeeksPrizeComesUpAtLandingAndIsSharedThroughThePage) {
    qrxtest::ReturningPlayer returning;
    qrxtest::WebGameServerDouble server;
    WebChain chain(pageSettings(&server));
    chain.pollNetwork = true;
    ASSERT_TRUE(chain.app) << chain.error;
    ASSERT_TRUE(chain.runUntil([] { return WebChain::homeShown(); }, 1500));
    readyToPlay();
    const std::string lastWeek = qrx::DAPI::getLeaderboardScoreMetricOfLastWeek();
    Json board = Json::array({Json{{"qid", "20000"}, {"score", 9000}}});
    for (const char* f : {"20001", "20003", "20005", "20007", "20009"})
        board.push_back(Json{{"qid", f}, {"score", 3000}});
    chain.page().mutableSettings()["leaderboards"][lastWeek] = board;
    const double cash = qrx::Player::record()->cash(), gold = qrx::Player::record()->gold();
    chain.settleLanding([] { return WebChain::shownDialog<qrx::ViralComboDialog>() != nullptr; });
    auto combo = WebChain::shownDialog<qrx::ViralComboDialog>();
    ASSERT_TRUE(combo) << "last week's prize comes up";
    EXPECT_EQ(combo->currentType(), "WEEKLY_PRIZE");
    EXPECT_EQ(combo->maxStatus(), 1);
    bool askedLastWeek = false;
    for (const auto& c : chain.page().calls())
        askedLastWeek |= c.name == "queryLeaderboard" && c.args.dump().find(lastWeek) != std::string::npos;
    EXPECT_TRUE(askedLastWeek);
    EXPECT_EQ(qrx::Global::player->weeklyPrizeAquiredTime(), qrx::DAPI::getLeaderboardResetTimeOfLastWeek());
    EXPECT_EQ(qrx::Player::record()->cash(), cash + 5);
    EXPECT_EQ(qrx::Player::record()->gold(), gold + 1000);
    for (int i = 0; i < 40; ++i) chain.frame();
    qrx::UnattendedRun::tap(*chain.stage, *combo->shareBtn);
    ASSERT_TRUE(chain.runUntilAnswered([&] {
        chain.frame();
        for (const auto& c : server.routes().feedCalls())
            if (c[1] == "win_weekly_prize_of_rank_1") return c[2].value("score", 0) == 9000;
        return false;
    }));
    EXPECT_TRUE(chain.runUntil([&] { return chain.page().callsOf("determinePermission") >= 1; }, 300))
        << "the post reached the page";
    EXPECT_TRUE(chain.runUntil([] { return !WebChain::shownDialog<qrx::ViralComboDialog>(); }, 120));
    EXPECT_TRUE(qrx::WeeklyPrize::hasCheckedOnEnterGame());
}

// This week's board on the page: one friend far ahead, one just above the
// player. A round that scores past the near one puts the player second: the
// combo shows that friend passed and the new position, and Share posts the
// round's total to that friend through the page.
TEST_F(WebRound, ARoundThatPassesAFriendOnThePagesBoardIsSharedWithItsScore) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no display";
    qrxtest::ReturningPlayer returning;
    qrxtest::seedRoundDraws();
    qrxtest::WebGameServerDouble server;
    Json settings = pageSettings(&server);
    settings["leaderboard"] =
        Json::array({Json{{"qid", "20003"}, {"score", 90000000}}, Json{{"qid", "20001"}, {"score", 10}}});
    WebChain chain(settings, true);
    chain.pollNetwork = true;
    ASSERT_TRUE(chain.app) << chain.error;
    auto window = qrxtest::hiddenWindow(chain.stage);
    ASSERT_TRUE(window->ok()) << window->error();
    ASSERT_TRUE(chain.runUntil([] { return WebChain::homeShown(); }, 1500));
    readyToPlay();
    chain.settleLanding();
    ASSERT_EQ(qrx::DAPI::getPositionAtScoreLeaderboard("20000"), 3) << "the player starts below both friends";

    playFromTheHome(chain, 0);
    const auto before = qrxtest::RoundBalance::now();
    auto& score = qrx::ScoreDialog::M_CURRENT_SHOWN_INSTANCE();
    for (int frames = 0; frames < 12000 && !(score && score->IsShowed()); ++frames) {
        chain.frame();
        if (frames % 6) continue;
        if (auto offer = WebChain::shownDialog<qrx::BuyTimeWebDialog>(); offer && offer->closeBtn) {
            qrx::UnattendedRun::tap(*chain.stage, *offer->closeBtn);
            continue;
        }
        if (!roundRunning() || qrx::GemBoxState::inInitializing) continue;
        // A few groups are enough to pass 10 points: the clock then runs out soon.
        if (frames > 600 && qrx::GemBoxModel::timeLeft > 2) qrx::GemBoxModel::timeLeft = 2;
        if (const auto* t = qrxtest::dirtiestGroupTile()) qrxtest::tapTile(*chain.stage, *t);
    }
    ASSERT_TRUE(score && score->IsShowed()) << "the round ended in the score dialog";
    const int total = score->basicScore() + score->bonusScore();
    ASSERT_GT(total, 10);
    // The round end's grant credited the round once; the dialog and its tally add nothing.
    const auto credited = qrxtest::RoundBalance::now();
    qrxtest::expectCreditedOnceByTheGrant(before, credited);
    EXPECT_EQ(score->coins(), qrx::RoundRewards::lastGrant().coins) << "the dialog shows the grant";
    ASSERT_TRUE(chain.runUntil([&] { return score->finished(); }, 900));
    qrxtest::expectNothingMoreCredited(credited, qrxtest::RoundBalance::now());

    std::shared_ptr<qrx::ViralComboDialog> combo;
    ASSERT_TRUE(
        chain.runUntil([&] { return (combo = WebChain::shownDialog<qrx::ViralComboDialog>()) != nullptr; }, 300));
    std::vector<std::string> steps;
    for (int guard = 0; guard < 6 && WebChain::shownDialog<qrx::ViralComboDialog>() == combo; ++guard) {
        for (int i = 0; i < 40; ++i) chain.frame();
        // The round's experience may bring a level too: not this test's step.
        if (combo->currentType() != "LEVEL_UP") steps.push_back(combo->currentType());
        if (combo->currentType() == "EXCEED_FRIEND") {
            EXPECT_NE(combo->descTxt->text().find("Bea"), std::string::npos) << combo->descTxt->text();
            ASSERT_TRUE(qrxtest::takeShot(*window, "web-combo-passed-friend-760x600.png"));
        }
        shareStep(chain, *combo);
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"EXCEED_FRIEND", "SPECIAL_POSITION", "NEW_HIGH_SCORE"}));
    ASSERT_TRUE(chain.runUntilAnswered([&] {
        chain.frame();
        for (const auto& c : server.routes().feedCalls())
            if (c[1] == "exceed_friend")
                return c[2].value("score", -1) == total && !c[2].value("friendName", "").empty();
        return false;
    })) << "the passed friend is told the round's total";
    ASSERT_TRUE(chain.runUntilAnswered([&] {
        chain.frame();
        for (const auto& c : server.routes().feedCalls())
            if (c[1] == "new_ranking_position") return c[2].value("position", -1) == 2;
        return false;
    }));
}

// The week's end passes on the home: the side panel asks for the new week,
// whose first ask the page answers with its weekly reset. The week's best
// and its check text go to 0 on the record, in the table and on the page.
TEST_F(WebRound, AWeekTurningOverOnTheHomeClearsTheWeeksBest) {
    qrxtest::ReturningPlayer returning;
    WebChain chain(pageSettings());
    ASSERT_TRUE(chain.app) << chain.error;
    ASSERT_TRUE(chain.runUntil([] { return WebChain::homeShown(); }, 1500));
    readyToPlay();
    chain.settleLanding();
    const std::string me = "20000";
    qrx::Global::player->updateLeaderboardInfo(14450, 6);
    qrx::DAPI::setLeaderboardScoreByQid(me, 14450);
    qrx::DAPI::setLeaderboardByScore(14450);
    for (int i = 0; i < 5; ++i) chain.frame();
    auto* record = qrx::Player::record();
    ASSERT_EQ(record->maxScore(), 14450);
    const auto pageBest = [&chain, me] {
        const auto& s = chain.page().settings();
        const std::string metric = qrx::DAPI::getLeaderboardScoreMetric();
        if (!s.contains("leaderboards") || !s["leaderboards"].contains(metric)) return -1.0;
        for (const auto& r : s["leaderboards"][metric])
            if (r.value("qid", "") == me) return r.value("score", -1.0);
        return -1.0;
    };
    ASSERT_EQ(pageBest(), 14450) << "the page keeps the week's best";

    // The run loop's own turns: the stage's frame reaches every listener,
    // the side panel's countdown, which watches the week's end, among them.
    auto turn = [&chain] {
        auto& sched = platform::Scheduler::current();
        sched.advance(17);
        sched.drainLater();
        chain.stage->frame();
        sched.drainLater();
    };
    ASSERT_TRUE(chain.runUntil(
        [] { return qrx::LeaderBoard3::getInstance() && qrx::LeaderBoard3::getInstance()->countingDown(); }, 900));
    for (int i = 0; i < 30; ++i) turn();
    const double weekEnd = qrx::DAPI::getLeaderboardResetTime() * 1000;
    advance(static_cast<int64_t>(weekEnd - engine::GlobalEngine::serverTime()) + 60000);
    bool reset = false;
    for (int i = 0; i < 600 && !(reset = record->maxScore() == 0); ++i) turn();
    ASSERT_TRUE(reset) << "the week's best is reset";
    EXPECT_EQ(record->maxScoreValidation.value_or(""), "0");
    EXPECT_EQ(qrx::DAPI::getLeaderboardScoreByQid(me), 0);
    EXPECT_EQ(pageBest(), 0) << "the new week's table holds the player at 0";
}

/// The walk's screenshots carry the locale in their names.
class WebRoundWalk : public WebRound, public ::testing::WithParamInterface<const char*> {
protected:
    std::string shotName(const std::string& what) const { return "web-" + what + "-" + GetParam() + "-760x600.png"; }
};

// A new day's bonus at landing; Play, two picks and Play; a round played by
// taps until its time and any extra-time offer are gone; the score dialog
// counting on the home and its rewards reaching the resource bar; the combo
// of the round's moments, each shared through the page. Each screen is
// shot in the window, in English and in Japanese.
TEST_P(WebRoundWalk, ANewDaysBonusThenPlayPicksARoundTheTallyAndTheComboSharedThroughThePage) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no display";
    qrxtest::ReturningPlayer returning;
    qrxtest::seedRoundDraws();
    qrxtest::WebGameServerDouble server;
    WebChain chain(pageSettings(&server), true, {}, GetParam());
    chain.pollNetwork = true;
    ASSERT_TRUE(chain.app) << chain.error;
    auto window = qrxtest::hiddenWindow(chain.stage);
    ASSERT_TRUE(window->ok()) << window->error();
    ASSERT_TRUE(chain.runUntil([] { return WebChain::homeShown(); }, 1500));
    readyToPlay();
    // The last play was yesterday, the second day of a run: today is the third.
    auto& player = *qrx::Global::player;
    player.setFlag(qrx::DailyBonus::DAILY_BONUS_LAST_PLAY_TIME, engine::GlobalEngine::serverTime() - 86400000.0);
    player.setFlag(qrx::DailyBonus::DAILY_BONUS_CONTINUOUS_PLAY_DAYS, 2);
    const double gold0 = qrx::Player::record()->gold();
    chain.settleLanding([] { return WebChain::shownDialog<qrx::DailyBonusDailog>() != nullptr; });
    auto daily = WebChain::shownDialog<qrx::DailyBonusDailog>();
    ASSERT_TRUE(daily) << "the landing brings the day's bonus";
    for (int i = 0; i < 60; ++i) chain.frame();
    ASSERT_TRUE(qrxtest::takeShot(*window, shotName("dailybonus")));
    EXPECT_EQ(qrx::Player::record()->gold(), gold0 + 250) << "day 3 pays 250 coins";
    qrx::UnattendedRun::tap(*chain.stage, *daily->okBtn);
    ASSERT_TRUE(chain.runUntil([] { return !WebChain::shownDialog<qrx::DailyBonusDailog>(); }, 120));
    // Its share went to the page, whose post dialog the player accepts.
    ASSERT_TRUE(chain.runUntilAnswered([&] {
        chain.frame();
        return chain.pressPageButton(0);
    }));
    chain.settleLanding();

    playFromTheHome(chain, 2, window.get(), shotName("selection"));
    ASSERT_TRUE(qrx::GemBoxModel::choicePowerUps);
    EXPECT_EQ(qrx::GemBoxModel::choicePowerUps->size(), 2u);
    auto& score = qrx::ScoreDialog::M_CURRENT_SHOWN_INSTANCE();
    bool roundShot = false;
    int frames = 0;
    for (; frames < 12000 && !(score && score->IsShowed()); ++frames) {
        chain.frame();
        if (frames % 6) continue;
        if (auto offer = WebChain::shownDialog<qrx::BuyTimeWebDialog>(); offer && offer->closeBtn) {
            qrx::UnattendedRun::tap(*chain.stage, *offer->closeBtn);
            continue;
        }
        if (!roundRunning() || qrx::GemBoxState::inInitializing) continue;
        if (!roundShot && frames > 900) {
            ASSERT_TRUE(qrxtest::takeShot(*window, shotName("round")));
            roundShot = true;
        }
        if (const auto* t = qrxtest::dirtiestGroupTile()) qrxtest::tapTile(*chain.stage, *t);
    }
    ASSERT_TRUE(score && score->IsShowed())
        << "the round ended in the score dialog after " << frames << " frames; state "
        << qrx::Global::gameBoard->GameState() << ", " << qrx::GemBoxModel::timeLeft << " s left, dialog "
        << engine::PopupQueueManager::getInstance().getActiveDialogName() << " "
        << (engine::PopupQueueManager::getInstance().getActiveDialog()
                ? typeid(*engine::PopupQueueManager::getInstance().getActiveDialog()).name()
                : "");
    EXPECT_TRUE(roundShot);
    const int total = score->basicScore() + score->bonusScore();
    EXPECT_GT(score->basicScore(), 0);
    // Mid-tally: the figure counts up from the round's score.
    ASSERT_TRUE(chain.runUntil(
        [&] {
            const auto t = score->scoreTxt->text();
            return !t.empty() && t != qrx::MathUtil::number_format(score->basicScore()) &&
                   t != qrx::MathUtil::number_format(total);
        },
        600));
    ASSERT_TRUE(qrxtest::takeShot(*window, shotName("score-tally")));
    ASSERT_TRUE(chain.runUntil([&] { return score->finished(); }, 900));
    auto hud = qrx::HUD::current();
    ASSERT_TRUE(hud && hud->goldTxt);
    EXPECT_EQ(hud->goldTxt->text(), qrx::MathUtil::number_format(static_cast<int>(qrx::Player::record()->gold())))
        << "the coins counted into the bar are the player's";

    std::shared_ptr<qrx::ViralComboDialog> combo;
    ASSERT_TRUE(
        chain.runUntil([&] { return (combo = WebChain::shownDialog<qrx::ViralComboDialog>()) != nullptr; }, 300))
        << "the round's moments come up as one combo";
    for (int i = 0; i < 60; ++i) chain.frame();
    ASSERT_TRUE(qrxtest::takeShot(*window, shotName("combo")));
    std::set<std::string> steps;
    for (int guard = 0; guard < 6 && WebChain::shownDialog<qrx::ViralComboDialog>() == combo; ++guard) {
        steps.insert(combo->currentType());
        shareStep(chain, *combo);
    }
    EXPECT_TRUE(steps.count("NEW_HIGH_SCORE")) << "the week's first round is its best";
    EXPECT_FALSE(steps.count("WEEKLY_PRIZE"));
    ASSERT_TRUE(chain.runUntilAnswered([&] {
        chain.frame();
        for (const auto& c : server.routes().feedCalls())
            if (c[1] == "get_high_score") return c[2].value("score", -1) == total;
        return false;
    })) << "the new best is posted with the round's total";

    EXPECT_GE(chain.page().callsOf("determinePermission"), 1u) << "the post reached the page";
}

INSTANTIATE_TEST_SUITE_P(Locales, WebRoundWalk, ::testing::Values("en_US", "ja_JP"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

}  // namespace

/// The selection's looks in each locale.
class WebSelectionLooks : public WebRound, public ::testing::WithParamInterface<const char*> {};

// With 100 experience the last two power-ups are locked: the scramble's
// caption names level 8 (350 experience), the splatter's keeps its "?";
// the close button shows its white cross on the red face.
TEST_P(WebSelectionLooks, LockedCaptionsNameTheLevelAndCloseShowsItsCross) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no display";
    WebChain chain(pageSettings(), true, {}, GetParam());
    ASSERT_TRUE(chain.app) << chain.error;
    auto window = qrxtest::hiddenWindow(chain.stage);
    ASSERT_TRUE(window->ok()) << window->error();
    ASSERT_TRUE(chain.runUntil([] { return WebChain::homeShown(); }, 1500));
    readyToPlay();
    chain.settleLanding();
    for (int i = 0; i < 400; ++i) chain.frame();
    auto* play = WebChain::homePlay();
    ASSERT_TRUE(play);
    qrx::UnattendedRun::tap(*chain.stage, *play);
    auto d = chain.shownSelection();
    ASSERT_TRUE(d && d->closeBtn);
    const auto shot = qrxtest::takeShot(*window, std::string("web-selection-locked-") + GetParam() + "-760x600.png");
    ASSERT_TRUE(shot);
    const std::string level = std::string(GetParam()) == "ja_JP" ? "レベル" : "Level ";
    auto* scramble = d->itemOf("ScrambleBomb");
    ASSERT_TRUE(scramble && scramble->isLock() && scramble->lockShown());
    ASSERT_TRUE(scramble->header && scramble->header->lockTxt);
    EXPECT_TRUE(scramble->header->lockTxt->visible());
    EXPECT_EQ(scramble->header->lockTxt->text(), level + "8");
    auto* splatter = d->itemOf("SplatterBomb");
    ASSERT_TRUE(splatter && splatter->isLock());
    EXPECT_EQ(splatter->header->lockTxt->text(), level + "?");
    const auto close = d->closeBtn->getBounds(chain.stage.get());
    EXPECT_EQ(shot->at(close.x + close.width / 2, close.y + close.height / 2), 0xFFFFFFu) << "the cross";
    EXPECT_EQ(shot->at(close.x + close.width / 2, close.y + 4), 0xB9473Au) << "the face";
}

INSTANTIATE_TEST_SUITE_P(Locales, WebSelectionLooks, ::testing::Values("en_US", "ja_JP"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });
