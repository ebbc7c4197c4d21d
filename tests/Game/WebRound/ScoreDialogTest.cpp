#include "Game/Display/Dialogs/Score/ScoreDialog.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "Game/Display/Dialogs/hud/HUDTreasure.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/Managers/PlayerManager.h"
#include "WebRoundFixture.h"
#include "config/GameConfig.h"
#include "config/MathUtil.h"
#include "platform/display/TextField.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenEngine.h"
#include "support/TestWiring.h"

using qrx::GemBoxModel;
using qrx::ScoreDialog;

namespace {

class Score : public webroundtest::WebRoundTest {
protected:
    Score() {
        hud = makeHud();
        dialog = platform::ArtLibrary::getInstance().createAs<ScoreDialog>("ScoreDialog");
        EXPECT_TRUE(dialog) << "the score dialog's art did not build";
        qrx::GameConfig::BASE_GOLD_FOR_EACH_ROUND = 200;
        record().setGold(1000);
        record().setXp(40);
        ScoreDialog::hooks().gameOverSelector.install(qrxtest::wiringKey(), [this] { selectorAt = seconds; });
    }
    /// A round of score 1,250 and its bonus, shown with what the round end
    /// granted: the base coins and those dug up, the gems, the emeralds.
    void roundOf(int bonus, int coinsDugUp, int gems, int t1) {
        GemBoxModel::setScore(1250);
        qrx::RoundGrant grant;
        grant.granted = true;
        grant.coins = qrx::GameConfig::BASE_GOLD_FOR_EACH_ROUND + coinsDugUp;
        grant.xp = gems;
        if (t1 > 0) grant.treasures["treasure1"] = t1;
        dialog->setRound(1250, bonus, 0, 0, grant);
        dialog->show();
        run(0.6);
    }
    /// Steps the clock in frames, keeping the time since the tally began.
    void tick(double s) {
        const auto frames = std::lround(s * 60);
        for (int i = 0; i < frames; ++i) {
            driver.step(1);
            seconds += 1.0 / 60;
        }
    }
    std::shared_ptr<qrx::HUD> hud;
    std::shared_ptr<ScoreDialog> dialog;
    double seconds = 0, selectorAt = -1;
};

/// Whether a dialog still has the fill that credited the round itself.
template <class D>
constexpr bool creditsWhenFilled = requires(D& d) {
    d.setData(1250, 100, 0, 0, 30, true);
};
/// Whether the HUD base still has a round end of its own.
template <class U>
constexpr bool hasOwnRoundEnd = requires(U& u) {
    u.appearWebScoreBoard();
};

}  // namespace

// One rule credits a round (the round end's grant): the dialog cannot credit
// on its fill, and the HUD base has no second round end that would.
static_assert(!creditsWhenFilled<ScoreDialog>);
static_assert(!hasOwnRoundEnd<qrx::UI>);

// The dialog shows the grant it is given (coins, experience, treasures) and
// credits nothing itself, neither when filled nor through its tally.
TEST_F(Score, TheDialogShowsTheGrantAndCreditsNothing) {
    ASSERT_TRUE(dialog);
    roundOf(100, 50, 30, 2);
    EXPECT_EQ(player().gold(), 1000);
    EXPECT_EQ(player().xp(), 40);
    EXPECT_EQ(player().collections.getCollectableCount("treasure1"), 0);
    EXPECT_EQ(dialog->iconKinds(), (std::vector<std::string>{"gold", "xp", "treasure1"}));
    EXPECT_EQ(dialog->goldTxt->text(), "+250");
    EXPECT_EQ(dialog->treasure2Txt->text(), "");
    EXPECT_TRUE(ScoreDialog::blocking());
    EXPECT_EQ(dialog->xpTxt->text(), "+30");
    EXPECT_EQ(dialog->treasure1Txt->text(), "+2");
    dialog->addBonuses();
    tick(5);
    dialog->addBonuses();
    tick(5);
    EXPECT_EQ(player().gold(), 1000);
    EXPECT_EQ(player().xp(), 40);
    EXPECT_EQ(player().collections.getCollectableCount("treasure1"), 0);
}

// The tally: the bonus counts down while the score counts up in 1 s, the
// icons fly 0.4 s apart, the finish comes 2.5 + 0.4 (n - 1) s in, the queued
// popups and the selector 0.9 s after; the rewards then count as collected.
TEST_F(Score, TheTallyRunsInOrderAndMarksTheRewardsCollected) {
    ASSERT_TRUE(dialog);
    roundOf(100, 50, 30, 2);
    EXPECT_FALSE(dialog->IsCollected());
    dialog->addBonuses();
    tick(0.5);
    const int shownBonus = qrx::MathUtil::getNumberFromString(dialog->bonusNumber->text());
    const int shownScore = qrx::MathUtil::getNumberFromString(dialog->scoreTxt->text());
    EXPECT_GT(shownBonus, 0);
    EXPECT_LT(shownBonus, 100);
    EXPECT_GT(shownScore, 1250);
    EXPECT_LT(shownScore, 1350);
    tick(0.55);
    EXPECT_EQ(dialog->scoreTxt->text(), "1,350");
    EXPECT_EQ(dialog->bonusNumber->text(), "0");
    EXPECT_EQ(dialog->flightsPending(), 12);
    tick(2.15);  // 3.2 s
    EXPECT_FALSE(dialog->finished());
    tick(0.2);  // 3.4 s
    EXPECT_TRUE(dialog->finished());
    EXPECT_EQ(dialog->flightsPending(), 0);
    EXPECT_TRUE(dialog->IsCollected());
    tick(1.2);
    EXPECT_NEAR(selectorAt, 4.2, 0.1);
    dialog->hide();
    EXPECT_FALSE(dialog->IsCollected());
    EXPECT_FALSE(ScoreDialog::blocking());
}

// Frames of uneven length (a loaded machine) land two copies of one reward
// closer than the bar icon's pulse lasts: every landing still counts, and the
// tally finishes and hands over.
TEST_F(Score, UnevenFramesStillFinishTheTally) {
    ASSERT_TRUE(dialog);
    // The tweens tick once a frame of the loop, as in the running game.
    struct Loop {
        std::function<void()> tick;
        std::shared_ptr<std::function<void()>> off = std::make_shared<std::function<void()>>([] {});
        platform::Connection addFrameHandler(std::function<void()> fn) {
            tick = std::move(fn);
            return platform::Connection(off);
        }
    } loop;
    platform::TweenEngine::getInstance().attach(loop);
    const std::vector<std::vector<int64_t>> paces = {{16},    {33},     {16, 16, 40},        {9, 47}, {47, 9}, {5, 45},
                                                     {3, 60}, {20, 40}, {16, 16, 16, 16, 70}};
    for (const auto& pace : paces)
        for (const int64_t phase : {0, 4, 7, 13, 21, 29, 38}) {
            roundOf(100, 50, 30, 2);
            auto& sched = platform::Scheduler::current();
            sched.advance(phase);
            dialog->addBonuses();
            for (size_t i = 0; i < 2000 && !dialog->finished(); ++i) {
                sched.advance(pace[i % pace.size()]);
                sched.drainLater();
                loop.tick();
                driver.stage().frame();
                sched.drainLater();
            }
            EXPECT_TRUE(dialog->finished()) << "frames of " << pace.front() << " ms and on, " << phase
                                            << " ms in: " << dialog->flightsPending() << " flights left";
            dialog->hide();
        }
    platform::TweenEngine::getInstance().killAll();
}

// Score and bonus 0: the flights start at once; no icon: the finish at once.
TEST_F(Score, EmptyRoundsFinishAtOnce) {
    ASSERT_TRUE(dialog);
    qrx::GameConfig::BASE_GOLD_FOR_EACH_ROUND = 0;
    GemBoxModel::setScore(0);
    dialog->setRound(0, 0, 0, 0, qrx::RoundGrant{});
    dialog->show();
    dialog->addBonuses();
    EXPECT_TRUE(dialog->finished());
    EXPECT_EQ(dialog->bonusNumber->text(), "0");
}

// The drop-down: closed below level 6; a request holds it open against
// roll-outs; it closes 1.5 s after the release.
TEST_F(Score, TheTreasureDropDownOpensOnRequestAndClosesAfterTheRelease) {
    ASSERT_TRUE(hud);
    auto* panel = dynamic_cast<qrx::HUDTreasureEmptyContainer*>(hud->hud_treasure.get());
    ASSERT_NE(panel, nullptr);
    record().setXp(0);
    hud->showHUDTreasurebyExternal();
    EXPECT_FALSE(hud->treasureOpen());
    record().setXp(100000);
    hud->showHUDTreasurebyExternal();
    EXPECT_TRUE(hud->treasureOpen());
    tick(0.4);
    EXPECT_DOUBLE_EQ(panel->treasureMC2->alpha(), 1);
    hud->hideHUDTreasureByExternal();
    tick(1.4);
    EXPECT_TRUE(hud->treasureOpen());
    tick(0.2);
    EXPECT_FALSE(hud->treasureOpen());
    // The pointer opens it too, and leaving closes it 1.5 s later.
    auto b = panel->getBounds(&driver.stage());
    driver.move(b.x + 10, b.y + 10);
    EXPECT_TRUE(hud->treasureOpen());
    driver.move(b.x + 10, b.y + 400);
    tick(1.6);
    EXPECT_FALSE(hud->treasureOpen());
}

// The counters: display-only counts queue 0.3 s each; the latest change is
// the offset a refresh adds; 0 clears it; a gain counts to the player's count.
TEST_F(Score, TreasureCountersPreviewAndCount) {
    ASSERT_TRUE(hud);
    auto* panel = dynamic_cast<qrx::HUDTreasureEmptyContainer*>(hud->hud_treasure.get());
    ASSERT_NE(panel, nullptr);
    player().collections.addCollection("treasure1", 100);
    qrx::PlayerManager::send(qrx::PlayerEvent::TREASURE_CHANGE);
    auto* emeralds = panel->counterOf("treasure1");
    ASSERT_NE(emeralds, nullptr);
    EXPECT_EQ(emeralds->TreasureTxt->text(), "100");
    EXPECT_EQ(panel->counterOf("treasure2")->TreasureTxt->text(), "0");
    hud->changeTreasureTextFieldManual("treasure1", 5);
    hud->changeTreasureTextFieldManual("treasure1", 5);
    tick(0.15);
    const int first = qrx::MathUtil::getNumberFromString(emeralds->TreasureTxt->text());
    EXPECT_GT(first, 95);
    EXPECT_LT(first, 100);
    tick(0.5);
    EXPECT_EQ(emeralds->TreasureTxt->text(), "90");
    hud->changeTreasureTextFieldManual("treasure1", 3);
    panel->updateMoneyTreasureText();
    EXPECT_EQ(emeralds->TreasureTxt->text(), "97");
    hud->changeTreasureTextFieldManual("treasure1", 0);
    panel->updateMoneyTreasureText();
    EXPECT_EQ(emeralds->TreasureTxt->text(), "100");
    // 1,234 shown and 10 bought: the gain counts to 1,244.
    player().collections.addCollection("treasure1", 1134);
    panel->updateMoneyTreasureText();
    EXPECT_EQ(emeralds->TreasureTxt->text(), "1,234");
    player().collections.addCollection("treasure1", 10);
    hud->addTreasureAnimation("treasure1");
    tick(1.2);
    EXPECT_EQ(emeralds->TreasureTxt->text(), "1,244");
}

// Buying from the counters: the emerald one opens the store's emerald tab
// from "hud", the sapphire one only counts; nothing while the score dialog is up.
TEST_F(Score, TheCountersBuyButtons) {
    ASSERT_TRUE(hud && dialog);
    auto* panel = dynamic_cast<qrx::HUDTreasureEmptyContainer*>(hud->hud_treasure.get());
    ASSERT_NE(panel, nullptr);
    record().setXp(100000);
    hud->showHUDTreasurebyExternal();
    tick(0.5);
    std::vector<std::string> stores;
    qrx::HUDTreasureItem::openStore().install(
        qrxtest::wiringKey(),
        [&](const std::string& source, const std::string& tab) { stores.push_back(source + " " + tab); });
    tapOn(*panel->treasureMC1->addHotPoint);
    tapOn(*panel->treasureMC2->addHotPoint);
    EXPECT_EQ(stores, std::vector<std::string>{"hud buyTreasure1Configs"});
    EXPECT_EQ(counts("ui", "hud", "emerald"), std::vector<std::string>{"add||"});
    EXPECT_EQ(counts("ui", "hud", "sapphire"), std::vector<std::string>{"add||"});
    roundOf(0, 0, 0, 0);
    tapOn(*panel->treasureMC1->addHotPoint);
    EXPECT_EQ(stores.size(), 1u);
    EXPECT_EQ(counts("ui", "hud", "emerald").size(), 1u);
}
