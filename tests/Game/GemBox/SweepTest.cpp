/*
 * Drives the friend drill, the bought drill, the free drill tip and the scramble bomb on a board
 * whose tiles are kept from falling or refilling, so that a cell can be checked where it was hit.
 * A tap or a dispatched signal starts the action, frames are run until the state flag drops, and
 * the explosion signal fills an ordered list of cells to compare with the expected sweep. The
 * round's log shows which rows were reported. Model and state flags are static, so tests that loop
 * over boards dispose the old one and call SetUp again before the next pass.
 */
#include <map>

#include "Game/GemBox/component/FreeDrillHitComponent.h"
#include "Game/GemBox/component/exploder/FriendAiguille.h"
#include "RoundFixture.h"
#include "support/SignalRecorder.h"

namespace qrxtest {
namespace {

using namespace qrx;

class SweepTest : public RoundTest {
protected:
    // Also called by hand between the passes of a looping test, so whatever a fresh board needs,
    // the two locks included, has to be set here.
    void SetUp() override {
        makeBoard();
        GemBoxModel::dropdownLocked = true;  // the swept cells, before anything falls
        GemBoxModel::regenerateLocked = true;
    }
    // Fills only the empty cells, so special tiles can be placed first and survive. Stepping the
    // colour by one per column and two per row keeps all touching cells different: (0,0) is Y,
    // (1,0) is P and (0,1) is O. No group of equal colours can form by accident.
    void fillGems(int first, int last) {
        static const char* colours = "YPODG";
        for (int r = first; r <= last; ++r)
            for (int c = 0; c < GemBoxModel::COLS; ++c)
                if (!GemBoxModel::getTile(c, r)) gem(c, r, kind(colours[(c + 2 * r) % 5]));
    }
    /// Records destroyed cells as "col,row" in order.
    void recordHits() {
        // Only explosions caused by a tile of type "Friend" are kept. The bought drill hits with
        // that type too, which is why its test can use the same list.
        m_hits = box->onTileExploded.add([this](const GemBox::TilePtr& t, const GemBox::TilePtr& by) {
            if (by && by->type() == "Friend") hits.push_back(std::to_string(t->col()) + "," + std::to_string(t->row()));
        });
    }
    // Builds the expected hits of one sweep. rowOrder(5, true, 3) gives "0,5", "1,5", "2,5", "4,5"
    // and so on up to "7,5": seven entries, because the skipped column leaves no gap in the list.
    static std::vector<std::string> rowOrder(int row, bool leftToRight, int skipCol = -1) {
        std::vector<std::string> out;
        for (int k = 0; k < 8; ++k) {
            const int c = leftToRight ? k : 7 - k;
            if (c != skipCol) out.push_back(std::to_string(c) + "," + std::to_string(row));
        }
        return out;
    }
    std::vector<std::string> hits;
    platform::ScopedConnection m_hits;
};

TEST_F(SweepTest, TheFriendDrillSweepsItsRowThenTheNextOneBack) {
    struct Case {
        int row;
        int second;
    };
    // The second row normally lies below the first, 5 then 6. A friend in row 10 turns upwards to
    // row 9 instead, which here is also the row locked by the burn.
    for (const Case c : {Case{5, 6}, Case{10, 9}}) {
        SCOPED_TRACE("friend in row " + std::to_string(c.row));
        fillGems(0, 6);
        if (auto t = GemBoxModel::getTilePtr(3, c.row)) TilePool::recycle(t);
        gem(3, c.row, "Friend");
        GemBoxModel::lockRow(9);  // as a rush burn holds it
        // An arbitrary depth that must turn up again in lastFriendInDirtDepth once the drill has
        // started.
        GemBoxModel::drillDepth = 17;
        recordHits();
        SignalRecorder<> force(box->onForceDropdown);
        tap(3, c.row);
        frame();
        EXPECT_TRUE(GemBoxState::inFriendAiguill);
        EXPECT_EQ(GemBoxModel::lastFriendInDirtDepth, 17);
        EXPECT_EQ(GemBoxModel::getTile(3, c.row), nullptr);  // the friend gem went first
        until([] { return !GemBoxState::inFriendAiguill; }, 400);
        // 16 hits in all: the friend gem, the 7 other cells of its row from left to right, then 8
        // cells of the second row from right to left.
        std::vector<std::string> expected{"3," + std::to_string(c.row)};  // the friend gem itself
        for (auto& h : rowOrder(c.row, true, 3)) expected.push_back(h);
        for (auto& h : rowOrder(c.second, false)) expected.push_back(h);
        EXPECT_EQ(hits, expected);
        EXPECT_EQ(round->count("friend1:" + std::to_string(c.row)), 1u);
        EXPECT_EQ(round->count("friend2:" + std::to_string(c.second)), 1u);
        EXPECT_EQ(force.count(), 1u);
        EXPECT_EQ(round->count("checkFIDUse"), 1u);
        // Only the drill's own rows are released: the burn keeps its lock.
        EXPECT_EQ(GemBoxModel::lockedRows(), std::vector<int>{9});
        // Hits and log belong to the fixture and outlive the board, so they are emptied along with
        // it. Otherwise the exact counts of the next case would include this one's.
        box->dispose();
        round->log.clear();
        hits.clear();
        SetUp();
    }
}

TEST_F(SweepTest, TheSweepSparesPowerUpsAndStrongTilesAndTakesItsTime) {
    paint(5, {".s"});
    dirt(4, 5, "dirt_iron");
    auto packed = dirt(0, 5, "dirt_packed");
    gem(3, 4, "Friend");
    // Row 3 lies outside the swept rows 4 and 5, so this gem can only vanish if its own tap is
    // carried out.
    auto waiting = gem(6, 3, "Friend");
    fillGems(0, 6);
    recordHits();
    tap(3, 4);
    frame();
    // Read after the frame that carries out the tap, so the measured time starts with the sweep
    // and not with the press.
    const int64_t start = platform::getTimer();
    frames(3);
    tap(6, 3);  // a second friend gem waits for the sweep under way
    frame();
    EXPECT_EQ(GemBoxModel::getTile(6, 3), waiting.get());
    until([] { return GemBoxState::inFriendAiguill == false; }, 400, 10);
    // Each row: 8 cells and one more interval at 80 ms (5 ticks of 16),
    // 101 ms between the rows, the end 100 ms after the second.
    EXPECT_NEAR(static_cast<double>(platform::getTimer() - start), 2 * 9 * 5 * 1000.0 / 60 + 101 + 100, 40);
    EXPECT_EQ(GemBoxModel::getTile(1, 5)->type(), "Super");
    EXPECT_TRUE(GemBoxModel::getTile(4, 5)->isDirt());
    EXPECT_EQ(packed->health(), 0);  // any other dirt goes at once
    // One hit must take the packed dirt from full health to 0. A second entry for the cell would
    // mean it was worn down in steps or exploded twice.
    EXPECT_EQ(std::count(hits.begin(), hits.end(), "0,5"), 1);
    EXPECT_EQ(GemBoxModel::getTile(6, 3), waiting.get());  // still there, for later
}

TEST_F(SweepTest, TheBoughtDrillSweepsTwoRowsFromTheGivenRow) {
    struct Case {
        int row;
        int second;
    };
    // As with the friend gem, the second row is the one below, except from row 10, where it is row
    // 9.
    for (const Case c : {Case{8, 9}, Case{10, 9}}) {
        SCOPED_TRACE("start row " + std::to_string(c.row));
        fillGems(0, 6);
        if (auto t = GemBoxModel::getTilePtr(2, c.row)) TilePool::recycle(t);
        // A power-up in the first row and an iron dirt in the second must both survive, so each
        // row has one cell missing from the expected hits.
        gem(2, c.row, "Red");
        if (auto t = GemBoxModel::getTilePtr(5, c.second)) TilePool::recycle(t);
        dirt(5, c.second, "dirt_iron");
        GemBoxModel::lockRow(9);
        recordHits();
        SignalRecorder<> force(box->onForceDropdown);
        box->onImpulesBuy.dispatch(c.row);
        EXPECT_TRUE(GemBoxState::inFriendAiguill);
        // Unlike the hit list, this takes the time of every explosion whatever caused it, so a
        // stray one would upset the count of 14 below.
        std::vector<int64_t> at;
        auto conn = box->onTileExploded.add(
            [&](const GemBox::TilePtr&, const GemBox::TilePtr&) { at.push_back(platform::getTimer()); });
        until([] { return !GemBoxState::inFriendAiguill; }, 400);
        auto expected = rowOrder(c.row, true, 2);
        for (auto& h : rowOrder(c.second, false, 5)) expected.push_back(h);
        EXPECT_EQ(hits, expected);
        // 7 hits in each row, after the spared power-up and iron dirt. So at[6] is the last hit of
        // the first row and at[7] the first hit of the second. The assertion also guards those two
        // indexes.
        ASSERT_EQ(at.size(), 14u);
        // The pause between the rows: the last hit of the first row, one empty
        // interval, 201 ms, then the first hit of the second within 80 ms.
        EXPECT_GE(at[7] - at[6], 80 + 201);
        // Together with the lower bound this allows a pause of 281 to 381 ms.
        EXPECT_LE(at[7] - at[6], 80 + 201 + 100);
        EXPECT_EQ(GemBoxModel::getTile(2, c.row)->type(), "Red");
        EXPECT_EQ(round->count("impulse1:" + std::to_string(c.row)), 1u);
        EXPECT_EQ(round->count("impulse2:" + std::to_string(c.second)), 1u);
        EXPECT_EQ(force.count(), 1u);
        EXPECT_EQ(GemBoxModel::lockedRows(), std::vector<int>{9});
        // The handler writes to a vector local to this pass, so it must be gone before the pass
        // ends.
        conn.disconnect();
        box->dispose();
        round->log.clear();
        hits.clear();
        SetUp();
    }
    // While a drilldown is running, a bought drill does not start.
    GemBoxState::inDrilldown = true;
    box->onImpulesBuy.dispatch(8);
    EXPECT_FALSE(GemBoxState::inFriendAiguill);
}

TEST_F(SweepTest, TheFreeDrillTipComesAfterFourRowsDrilledUntilADrillWasUsed) {
    struct Case {
        const char* what;
        int depth;
        int level;
        bool seen;
        bool timeUp;
        bool newUser;
        bool tip;
    };
    // Depth 6 counts as two rows and depth 8 as four, so counting starts from depth 4. Each
    // refused case differs from the "four rows" case in a single field, so it shows that this
    // condition alone holds the tip back.
    const Case cases[] = {
        {"two rows drilled", 6, 2, false, false, false, false}, {"four rows", 8, 2, false, false, false, true},
        {"deeper", 20, 5, false, false, false, true},           {"tip seen", 8, 2, true, false, false, false},
        {"time is up", 8, 2, false, true, false, false},        {"level 1", 8, 1, false, false, false, false},
        {"new user", 8, 2, false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        board->notified.clear();
        GemBoxModel::drillDepth = c.depth;
        // The same board serves all the cases, so every input is set again in each pass and
        // nothing carries over from the case before.
        board->level = c.level;
        board->optionsSet =
            c.seen ? std::vector<std::string>{"mobile_has_seen_freeDrill_tip"} : std::vector<std::string>{};
        GemBoxState::inHurrah = c.timeUp;
        round->newUser = c.newUser;
        box->onDrilldownEnd.dispatch();
        EXPECT_EQ(board->notified, c.tip ? std::vector<std::string>{"IntroFreeDrill"} : std::vector<std::string>{});
    }
}

TEST_F(SweepTest, TheScrambleRegroupsNextToDirtAndNeverRecoloursOrMovesDirtAndFriends) {
    for (int withDirt : {1, 0}) {
        SCOPED_TRACE(withDirt ? "one dirt" : "no dirt");
        for (int r = 7; r <= 10; ++r) clearRow(r);
        gem(6, 1, "ScrambleBomb");
        gem(4, 2, "Friend");
        std::shared_ptr<Dirt> single;
        if (withDirt) {
            // Purple is the longest list; the dirt's left side holds none of it.
            single = dirt(3, 9, "dirt");
            // Puts yellow above and to the right of the dirt at (3,9), green to its left and
            // orange below. With all the other free cells purple, any purple found beside the dirt
            // afterwards was moved there by the scramble.
            paint(8, {"...Y"});
            paint(9, {"YOD.Y"});
            paint(10, {"...O"});
            for (int r = 0; r <= 10; ++r)
                for (int c = 0; c < 8; ++c)
                    if (!GemBoxModel::getTile(c, r)) gem(c, r, "Purple");
        }
        // With the dirt the grid is already full and this adds nothing. Without it, this deals the
        // whole board in a pattern that has no groups.
        fillGems(0, 10);
        auto friendGem = GemBoxModel::getTilePtr(4, 2);
        // The bomb is left out because the tap uses it up; every other type is expected to keep
        // its count.
        std::map<std::string, int> before;
        for (auto& t : GemBoxModel::tiles())
            if (t && t->type() != "ScrambleBomb") ++before[t->type()];
        board->sounds.clear();
        tap(6, 1);
        frame();
        // Only the bomb's emptied cell, when a scan reaches it, gets a new gem.
        std::map<std::string, int> after;
        for (auto& t : GemBoxModel::tiles())
            if (t) ++after[t->type()];
        int added = 0;
        for (auto& [type, n] : after) {
            // A type seen for the first time counts as 0 before, so a gem of a new colour in the
            // bomb's cell gives 1 and passes. A recoloured gem would push its old type to -1 and
            // fail.
            const int d = n - before[type];
            EXPECT_TRUE(d == 0 || d == 1) << type;
            added += d;
        }
        EXPECT_LE(added, 1);
        EXPECT_EQ(GemBoxModel::getTilePtr(4, 2), friendGem);
        if (withDirt) {
            EXPECT_EQ(GemBoxModel::getTilePtr(3, 9), single);
            // Row 9 began as Y, O, D left of the dirt, so all three cells had to change.
            EXPECT_EQ(picture(9, 9).substr(0, 3), "PPP");  // moved in from the end of the list
        }
        EXPECT_EQ(board->count("Scramble_02"), 1u);
        EXPECT_EQ(board->count("SFX_VOICE_SHUFFLE"), 1u);
        EXPECT_EQ(round->count("shuffleUse"), 1u);
        EXPECT_EQ(GemBoxModel::getPowerUpUseCount("ScrambleBomb"), 1);
        box->dispose();
        round->log.clear();
        SetUp();
    }
}

}  // namespace
}  // namespace qrxtest
