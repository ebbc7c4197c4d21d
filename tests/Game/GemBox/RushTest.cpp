#include "Game/GemBox/component/RushMode.h"
#include "Game/GemBox/component/Schedule.h"
#include "RoundFixture.h"
#include "support/SignalRecorder.h"

namespace qrxtest {
namespace {

using namespace qrx;

class RushTest : public RoundTest {
protected:
    void SetUp() override { makeBoard(); }
    RushMode& rush() { return comp<RushMode>(); }
    int64_t now() { return comp<Schedule>().currentTime(); }
    /// A valid tap as the tap checker reports it, delivered in the next frame.
    void validTap() {
        box->onClickSuccess.dispatch(nullptr, std::make_shared<TileList>());
        frame(1);
    }
    void wrongTap() { box->onClickError.dispatch(); }
    void enter() {
        validTap();
        for (int i = 1; i < GameConfig::RUSH_MODE_CLICK; ++i) {
            frames(50, 17);  // 850 ms
            validTap();
        }
        ASSERT_TRUE(GemBoxState::inRushMode);
    }
};

TEST_F(RushTest, TenQuickTapsEnterAndSlowOrWrongTapsRestartTheRun) {
    validTap();
    frames(10);
    validTap();
    EXPECT_EQ(rush().consecutiveClick(), 2);
    frames(59);  // 1003 ms: too slow
    validTap();
    EXPECT_EQ(rush().consecutiveClick(), 1);
    wrongTap();
    EXPECT_EQ(rush().consecutiveClick(), 0);
    EXPECT_EQ(board->count("SFX_WRONG_CLICK"), 1u);

    enter();
    EXPECT_EQ(GemBoxModel::rushModeTimesCount, 1);
    EXPECT_EQ(rush().rushModeLeftTime(), 180 - 0);
    EXPECT_EQ(board->sounds.back(), "GemMatch_10");
    EXPECT_TRUE(round->looping("SFX_RUSH_MODE"));
    EXPECT_EQ(round->count("checkVorsher"), 1u);
    // In the mode even a slow tap extends it and feeds the gauge.
    frames(118);  // 2 s
    const int left = rush().rushModeLeftTime();
    validTap();
    EXPECT_EQ(rush().rushModeLeftTime(), left + 60);
    EXPECT_EQ(GemBoxModel::rushModeAccumulatePoints, 1);
    EXPECT_EQ(rush().consecutiveClick(), 10);
}

TEST_F(RushTest, TheModeLastsThreeSecondsAndFiveAtMost) {
    enter();
    const int64_t entered = now();
    until([] { return !GemBoxState::inRushMode; });
    EXPECT_NEAR(static_cast<double>(now() - entered), 3000, 40);
    EXPECT_FALSE(round->looping("SFX_RUSH_MODE"));
    EXPECT_EQ(board->count("QRX_SFX_HOT_MODE_OVER"), 1u);

    // Taps every 0.5 s keep adding a second up to five left, but the mode
    // ends 300 ticks after its entry whatever.
    enter();
    const int64_t second = now();
    for (int n = 1; GemBoxState::inRushMode; ++n) {
        frame();
        EXPECT_LE(rush().rushModeLeftTime(), 300);
        if (n % 29 == 0) validTap();
    }
    EXPECT_NEAR(static_cast<double>(now() - second), 5000, 60);
    EXPECT_EQ(GemBoxModel::rushModeTimesCount, 2);
}

TEST_F(RushTest, WrongTapsShortenTheModeAndDrainTheGauge) {
    enter();
    GemBoxModel::rushModeAccumulatePoints = 3;
    frames(60);  // about two seconds left
    wrongTap();
    EXPECT_EQ(GemBoxModel::rushModeAccumulatePoints, 1);
    EXPECT_NEAR(rush().rushModeLeftTime(), 120 - 90, 2);
    frames(20);
    wrongTap();  // less than 1.5 s left: the mode is over at the next tick
    EXPECT_EQ(rush().rushModeLeftTime(), 0);
    frame();
    EXPECT_FALSE(GemBoxState::inRushMode);
}

TEST_F(RushTest, TheGaugeBurnsRowsRightToLeftAfterTheEnd) {
    struct Case {
        int gauge;
        std::vector<int> rows;
    };
    const Case cases[] = {{3, {}}, {4, {9}}, {7, {9, 8}}};
    for (const auto& c : cases) {
        SCOPED_TRACE("gauge " + std::to_string(c.gauge));
        enter();
        round->log.clear();
        std::vector<std::pair<int, int64_t>> burnt;  // column and board time
        int rowB = 0;
        int64_t ended = -1;
        auto conn = box->onTileExploded.add([&](const GemBox::TilePtr& t, const GemBox::TilePtr&) {
            if (t->row() == 9) burnt.emplace_back(t->col(), now());
            if (t->row() == 8) ++rowB;
        });
        GemBoxModel::rushModeAccumulatePoints = c.gauge;
        until([&] { return !GemBoxState::inRushMode; }, 400, 10);
        ended = now();
        EXPECT_EQ(GemBoxModel::rushModeAccumulatePoints, 0);
        EXPECT_EQ(rush().explodeRows(), c.rows);
        if (c.rows.empty()) {
            EXPECT_FALSE(GemBoxState::inRushModeExploding);
            EXPECT_TRUE(GemBoxModel::lockedRows().empty());
        } else {
            EXPECT_TRUE(GemBoxState::inRushModeExploding);
            EXPECT_EQ(GemBoxModel::lockedRows(), c.rows);
            until([] { return !GemBoxState::inRushModeExploding; }, 400, 10);
            EXPECT_NEAR(static_cast<double>(now() - ended), 800 + 120 * 7, 10);
            EXPECT_TRUE(GemBoxModel::lockedRows().empty());
            ASSERT_EQ(burnt.size(), 8u);
            for (size_t k = 0; k < burnt.size(); ++k) {
                EXPECT_EQ(burnt[k].first, 7 - static_cast<int>(k));
                EXPECT_NEAR(static_cast<double>(burnt[k].second - ended), 800 + 120.0 * static_cast<double>(k), 10);
            }
            EXPECT_EQ(rowB, c.rows.size() == 2 ? 8 : 0);
        }
        conn.disconnect();
        box->dispose();
        makeBoard();
    }
}

TEST_F(RushTest, AValidTapDuringTheBurnReleasesItsRowsButTheTilesStillBurn) {
    enter();
    GemBoxModel::rushModeAccumulatePoints = 4;
    std::vector<int> burnt;
    auto conn = box->onTileExploded.add([&](const GemBox::TilePtr& t, const GemBox::TilePtr&) {
        if (t->row() == 9) burnt.push_back(t->col());
    });
    until([] { return !GemBoxState::inRushMode; });
    ASSERT_EQ(GemBoxModel::lockedRows(), std::vector<int>{9});
    frames(10);
    validTap();
    EXPECT_TRUE(GemBoxModel::lockedRows().empty());
    EXPECT_TRUE(GemBoxState::inRushModeExploding);
    until([] { return !GemBoxState::inRushModeExploding; });
    // Whatever stands in row 9 at its column's time burns: the dirt falling
    // into the unlocked row takes the later hits.
    EXPECT_EQ(burnt, (std::vector<int>{7, 6, 5, 4, 3, 2, 1, 0}));
}

// A rush burn and a bought drill's sweep both lock row 9: whichever ends
// first, the row stays locked until the other has ended too.
TEST_F(RushTest, ABurnAndASweepShareARowLockInEitherOrder) {
    for (int delay : {0, 600}) {
        const bool burnFirst = delay > 0;
        SCOPED_TRACE(burnFirst ? "the burn ends first" : "the sweep ends first");
        enter();
        GemBoxModel::rushModeAccumulatePoints = 4;  // burns row 9
        until([] { return !GemBoxState::inRushMode; });
        ASSERT_EQ(GemBoxModel::lockedRows(), std::vector<int>{9});
        frames(delay / 17);
        box->onImpulesBuy.dispatch(10);  // sweeps rows 10, then 9
        ASSERT_TRUE(GemBoxState::inFriendAiguill);
        auto burning = [] { return GemBoxState::inRushModeExploding; };
        auto sweeping = [] { return GemBoxState::inFriendAiguill; };
        until([&] { return !burning() || !sweeping(); }, 400, 10);
        EXPECT_EQ(!burning(), burnFirst);
        EXPECT_TRUE(GemBoxModel::rowLocked(9));
        until([&] { return !burning() && !sweeping(); }, 400, 10);
        EXPECT_TRUE(GemBoxModel::lockedRows().empty());
        EXPECT_FALSE(GemBoxModel::unlockRow(9));
        box->dispose();
        makeBoard();
    }
}

TEST_F(RushTest, ADueDrillHoldsTheEndAndIsAskedToComeAtOnce) {
    enter();
    GemBoxModel::lockedCols.push_back(0);  // keeps the drill from starting
    clearRow(7);
    clearRow(8);
    SignalRecorder<> notify(box->onRushModeOverNotify);
    frames(240);  // well past the mode's three seconds
    EXPECT_TRUE(GemBoxState::inRushMode);
    EXPECT_GT(notify.count(), 30u);
    GemBoxModel::lockedCols.clear();
    SignalRecorder<> end(box->onDrilldownEnd);
    until([&] { return end.count() > 0; });
    frame();
    EXPECT_FALSE(GemBoxState::inRushMode);
}

TEST_F(RushTest, TheRoundClockAtZeroEndsTheModeAndSwitchedOffItNeverStarts) {
    // A short round: the clock runs out about a second into the mode, well
    // before the mode's own three seconds.
    box->dispose();
    GameConfig::TIME_START_LENGTH = 8;
    GameConfig::GAME_OVER_ON_TIME_UP = false;
    makeBoard();
    enter();
    const int64_t entered = now();
    ASSERT_GT(clock().timeLeft(), 0);
    while (clock().timeLeft() > 0) frame();
    EXPECT_LT(now() - entered, 2000);
    frame();
    EXPECT_FALSE(GemBoxState::inRushMode);

    box->dispose();
    GameConfig::RUSH_MODE_ON = false;
    makeBoard();
    board->sounds.clear();
    for (int i = 0; i < 12; ++i) {
        validTap();
        frames(10);
    }
    EXPECT_FALSE(GemBoxState::inRushMode);
    EXPECT_EQ(board->count("GemMatch_1"), 12u);
}

}  // namespace
}  // namespace qrxtest
