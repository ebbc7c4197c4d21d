#include <map>

#include "BoardFixture.h"
#include "Game/GemBox/component/DropDown.h"
#include "Game/GemBox/component/TileMover.h"
#include "support/SignalRecorder.h"

namespace qrxtest {
namespace {

using namespace qrx;

class GravityTest : public BoardTest {
protected:
    void SetUp() override {
        makeBoard();
        GemBoxModel::regenerateLocked = true;  // no first fill unless a test wants it
    }
    DropDown& drop() { return *box->getCompByType<DropDown>(); }
    /// The movers' list without its empty slots, in order.
    static std::vector<Tile::Ptr> falling() {
        std::vector<Tile::Ptr> out;
        for (const auto& slot : GemBoxModel::movingTiles)
            if (slot.tile) out.push_back(slot.tile);
        return out;
    }
    /// The movers' list slot by slot (null for an empty one).
    static std::vector<Tile::Ptr> slots() {
        std::vector<Tile::Ptr> out;
        for (const auto& slot : GemBoxModel::movingTiles) out.push_back(slot.tile);
        return out;
    }
    /// Makes the board count as having been ready once (refill on).
    void beenReady() {
        holdBand();
        frame();
        ASSERT_GE(GemBoxState::readyCount(), 1);
    }
};

TEST_F(GravityTest, AFallingTileWaitsItsDropDelayInTicks) {
    beenReady();
    auto g = gem(0, 5, "Yellow");
    gem(0, 10, "Purple");                            // the floor
    drop().fullPass();                               // TileDelayDropSecs 0.1: 100 ms counted in steps of 16
    EXPECT_EQ(GemBoxModel::getTile(0, 9), g.get());  // the grid shows the target at once
    int waited = 0;
    while (g->y() == 5 * TS && waited < 20) {
        frame(17);
        ++waited;
    }
    EXPECT_EQ(waited, 8);  // 7 ticks of waiting; it moves on the 8th
}

// A wait lasts its delay in ticks, counted from the tick after the move:
// the walk passes a waiting tile by its wake on the movers' clock. A tile
// sent on again while it waits counts its new delay from then.
TEST_F(GravityTest, WaitsEndOnTheirTicksAndASendAgainCountsAfresh) {
    beenReady();
    auto& mover = *box->getCompByType<TileMover>();
    int tick = 0;
    std::map<std::string, int> landedAt;
    auto send = [&](const std::shared_ptr<Gem>& g, int toRow, int delay, const std::string& name) {
        g->moveTo(g->col(), toRow, false, delay, [&landedAt, &tick, name](Tile&) { landedAt[name] = tick; });
    };
    auto a = gem(0, 2, "Yellow"), b = gem(1, 2, "Purple"), c = gem(2, 2, "Orange"), d = gem(3, 2, "Green");
    send(a, 3, 0, "a");    // one row: lands on its first tick out of its wait
    send(b, 3, 40, "b");   // 3 ticks of waiting
    send(c, 3, 145, "c");  // 10, but sent on again below
    auto runTo = [&](int last) {
        while (tick < last) {
            ++tick;
            mover.tick(0);
        }
    };
    runTo(2);
    send(c, 4, 50, "c");  // waits ticks 3 to 6, steps on 7, lands on 8
    runTo(5);
    send(d, 3, 16, "d");  // waits tick 6
    runTo(6);
    EXPECT_EQ(c->y(), 2 * TS);
    runTo(7);
    EXPECT_GT(c->y(), 2 * TS);
    runTo(10);
    EXPECT_EQ(landedAt, (std::map<std::string, int>{{"a", 1}, {"b", 4}, {"c", 8}, {"d", 7}}));
    EXPECT_FALSE(GemBoxModel::hasMovers());
}

// A move sent from a landing hook waits from the first walk that meets the
// tile: this one for a tile the walk has still to meet (on the list after
// the landing tile, or taken off and still in its slot there), the next one
// for the rest (met already, the landing tile itself, a new mover).
TEST_F(GravityTest, AMoveSentDuringAWalkWaitsFromTheFirstWalkToMeetTheTile) {
    beenReady();
    for (const bool clearFirst : {false, true}) {
        SCOPED_TRACE(clearFirst ? "the hook clears the movers first" : "the movers stay on the list");
        const int col = clearFirst ? 4 : 0;
        auto& mover = *box->getCompByType<TileMover>();
        int tick = 0;
        std::map<std::string, int> landedAt;
        auto send = [&](const std::shared_ptr<Gem>& g, int toRow, int delay, const std::string& name,
                        Tile::Completion also = {}) {
            g->moveTo(g->col(), toRow, false, delay, [&landedAt, &tick, name, also](Tile& t) {
                landedAt[name] = tick;
                if (also) also(t);
            });
        };
        auto a = gem(col, 2, "Yellow"), b = gem(col + 1, 2, "Purple"), c = gem(col + 2, 2, "Orange"),
             d = gem(col + 3, 2, "Green");
        send(c, 3, 1000, "c");  // slot 0: met before the landing
        send(a, 3, 0, "a", [&](Tile&) {
            if (clearFirst) GemBoxModel::clearMovers();
            send(b, 3, 20, "b");  // still to meet this walk: waits ticks 1 and 2
            send(c, 3, 20, "c");  // met already: waits 2 and 3
            send(a, 4, 20, "a2");
            send(d, 3, 20, "d");
        });
        send(b, 3, 1000, "b");  // slot 2: met after the landing
        for (tick = 1; tick <= 6; ++tick) mover.tick(0);
        EXPECT_EQ(landedAt, (std::map<std::string, int>{{"a", 1}, {"a2", 4}, {"b", 3}, {"c", 4}, {"d", 4}}));
        EXPECT_FALSE(GemBoxModel::hasMovers());
    }
}

TEST_F(GravityTest, ALandingThatDropsAnotherFallingTileLeavesItValidUntilTheTickEnds) {
    /// A child that notes when its tile lets it go, i.e. when the tile is destroyed.
    struct Witness : BoardNode {
        explicit Witness(bool& flag) : gone(flag) {}
        ~Witness() override { gone = true; }
        bool& gone;
    };
    beenReady();
    auto first = gem(0, 5, "Yellow");
    auto other = gem(1, 5, "Purple");
    Tile* otherTile = other.get();
    bool otherGone = false;
    other->addChild(std::make_shared<Witness>(otherGone));
    bool landed = false;
    // Both fall one row from rest, so they land on the same tick, `first` first.
    first->moveTo(0, 6, false, 0, [&](Tile&) {
        landed = true;
        // The model lets go of every falling tile, as a reset does; `other`
        // has no owner left but the tick that is still to step it.
        GemBoxModel::removeTile(otherTile);
        GemBoxModel::clearMovers();
        EXPECT_FALSE(otherGone);
    });
    other->moveTo(1, 6, false, 0);
    other->removeFromParent();
    other.reset();
    ASSERT_FALSE(otherGone);
    auto& mover = *box->getCompByType<TileMover>();
    for (int i = 0; i < 100 && !landed; ++i) mover.tick(0);
    ASSERT_TRUE(landed);
    // Stepped after the hook like every tile of the tick's list, it goes
    // with the tick's end.
    EXPECT_TRUE(otherGone);
    EXPECT_TRUE(GemBoxModel::movingTiles.empty());
}

TEST_F(GravityTest, ATileClearedAndSentOnByALandingHookStepsOnceThatTickAtItsOldPlace) {
    beenReady();
    auto first = gem(0, 5, "Yellow");
    auto other = gem(1, 2, "Purple");
    bool landed = false;
    first->moveTo(0, 6, false, 0, [&](Tile&) {
        landed = true;
        GemBoxModel::clearMovers();
        other->moveTo(1, 9, false, 0);  // joins again, at the end
    });
    other->moveTo(1, 6, false, 0);
    auto& mover = *box->getCompByType<TileMover>();
    double before = 0;
    for (int i = 0; i < 100 && !landed; ++i) {
        before = other->y();
        mover.tick(0);
    }
    ASSERT_TRUE(landed);
    // The tick goes on through the list it started with: `other` steps once
    // more there, toward its new cell, and not a second time from its new slot.
    EXPECT_EQ(other->y(), before + TileMover::SPEED());
    EXPECT_EQ(falling(), (std::vector<Tile::Ptr>{other}));
    EXPECT_EQ(GemBoxModel::movingTiles.size(), 1u);
    EXPECT_EQ(other->moverSlot, 0u);
}

TEST_F(GravityTest, LandingsOfOneTickKeepTheFallingOrderAndTheCountSeenByHooks) {
    beenReady();
    auto a = gem(0, 5, "Yellow");
    auto b = gem(1, 2, "Purple");
    auto c = gem(2, 5, "Orange");
    auto d = gem(3, 2, "Green");
    std::vector<bool> seenInHooks;
    // `a` and `c` fall one row and land on the same tick; `b` and `d` fall
    // four. `a` falls again from its landing hook: it joins at the end.
    a->moveTo(0, 6, false, 0, [&](Tile& t) {
        seenInHooks.push_back(GemBoxModel::hasMovers());
        t.moveTo(0, 7, false, 0);
    });
    b->moveTo(1, 6, false, 0);
    c->moveTo(2, 6, false, 0, [&](Tile&) { seenInHooks.push_back(GemBoxModel::hasMovers()); });
    d->moveTo(3, 6, false, 0);
    auto& mover = *box->getCompByType<TileMover>();
    for (int i = 0; i < 100 && seenInHooks.size() < 2; ++i) mover.tick(0);
    ASSERT_EQ(seenInHooks, (std::vector<bool>{true, true}));
    EXPECT_EQ(falling(), (std::vector<Tile::Ptr>{b, d, a}));

    // The last landings of a tick: the hook of the last one sees none falling.
    seenInHooks.clear();
    GemBoxModel::clearMovers();
    auto e = gem(4, 5, "Yellow");
    auto f = gem(5, 5, "Purple");
    e->moveTo(4, 6, false, 0, [&](Tile&) { seenInHooks.push_back(GemBoxModel::hasMovers()); });
    f->moveTo(5, 6, false, 0, [&](Tile&) { seenInHooks.push_back(GemBoxModel::hasMovers()); });
    for (int i = 0; i < 100 && seenInHooks.size() < 2; ++i) mover.tick(0);
    EXPECT_EQ(seenInHooks, (std::vector<bool>{true, false}));
    EXPECT_TRUE(GemBoxModel::movingTiles.empty());
}

TEST_F(GravityTest, AMoveStartedByALandingHookIsCarriedOut) {
    beenReady();
    auto g = gem(0, 5, "Yellow");
    bool sentOn = false;
    g->moveTo(0, 6, false, 0, [&](Tile& t) {
        sentOn = true;
        t.moveTo(0, 8, false, 0);
    });
    auto& mover = *box->getCompByType<TileMover>();
    for (int i = 0; i < 1000 && GemBoxModel::hasMovers(); ++i) mover.tick(0);
    ASSERT_TRUE(sentOn);
    // The landing's end used to drop the new move's target: the tile stayed
    // moving where it was, and the board never got ready again.
    EXPECT_FALSE(GemBoxModel::hasMovers());
    EXPECT_EQ(g->state, TileState::READY);
    EXPECT_EQ(g->y(), 8 * TS);
    EXPECT_EQ(GemBoxModel::getTile(0, 8), g.get());
}

TEST_F(GravityTest, EveryFallingTileKnowsItsSlotThroughLandingsRecyclesAndResets) {
    beenReady();
    // Each tile on the list knows its place and its slot its wake; an empty
    // slot is passed by every walk; a tile off the list knows it is off.
    auto slotsHold = [](std::initializer_list<const Tile*> off) {
        const auto& list = GemBoxModel::movingTiles;
        for (size_t i = 0; i < list.size(); ++i) {
            const Tile* t = list[i].tile.get();
            if (!t && list[i].wake != INT64_MAX) return false;
            if (t && (t->moverSlot != i || !t->moveSpec || t->moveSpec->wakeAt != list[i].wake)) return false;
        }
        for (const Tile* t : off)
            if (t->moverSlot != Tile::NOT_FALLING) return false;
        return true;
    };
    auto a = gem(0, 5, "Yellow");
    auto b = gem(1, 2, "Purple");
    auto c = gem(2, 5, "Orange");
    auto d = gem(3, 2, "Green");
    auto e = gem(4, 2, "Yellow");
    // `a` and `c` land on one tick and leave their slots empty; `a`'s hook
    // sends it on again (it joins at the end).
    a->moveTo(0, 6, false, 0, [](Tile& t) { t.moveTo(0, 7, false, 0); });
    b->moveTo(1, 6, false, 0);
    c->moveTo(2, 6, false, 0);
    d->moveTo(3, 6, false, 0);
    e->moveTo(4, 6, false, 0);
    b->moveTo(1, 7, false, 0);  // still falling: keeps its slot, joins no second time
    EXPECT_EQ(slots(), (std::vector<Tile::Ptr>{a, b, c, d, e}));
    ASSERT_TRUE(slotsHold({}));
    auto& mover = *box->getCompByType<TileMover>();
    for (int i = 0; i < 100 && c->state == TileState::MOVING; ++i) mover.tick(0);
    EXPECT_EQ(falling(), (std::vector<Tile::Ptr>{b, d, e, a}));
    EXPECT_EQ(GemBoxModel::movingTiles.size(), 6u);  // two empty slots of six are left
    EXPECT_TRUE(slotsHold({c.get()}));
    // A recycle outside a walk empties a third slot of six: the list is closed up.
    TilePool::recycle(d);
    EXPECT_EQ(slots(), (std::vector<Tile::Ptr>{b, e, a}));
    EXPECT_TRUE(slotsHold({c.get(), d.get()}));
    for (int i = 0; i < 1000 && GemBoxModel::hasMovers(); ++i) mover.tick(0);
    ASSERT_FALSE(GemBoxModel::hasMovers());
    EXPECT_TRUE(GemBoxModel::movingTiles.empty());
    EXPECT_TRUE(slotsHold({a.get(), b.get(), c.get(), e.get()}));
    // A reset while tiles fall; one still moving joins again when sent on.
    a->moveTo(0, 3, false, 0);
    b->moveTo(1, 3, false, 0);
    GemBoxModel::clearMovers();
    EXPECT_TRUE(slotsHold({a.get(), b.get()}));
    b->moveTo(1, 4, false, 0);
    EXPECT_EQ(slots(), (std::vector<Tile::Ptr>{b}));
    EXPECT_TRUE(slotsHold({a.get()}));
}

TEST_F(GravityTest, RefillGemsStackAboveTheBoardAndWaitAppearPlusBetween) {
    beenReady();
    for (int r = 3; r <= 10; ++r) gem(0, r, "Purple");
    SignalRecorder<> filled(box->onEmptyFilled);
    drop().fullPass();
    std::vector<int> delays;
    for (int r = 2; r >= 0; --r) {
        Tile* t = GemBoxModel::getTile(0, r);
        ASSERT_TRUE(t && t->moveSpec) << "no refill gem falling into row " << r;
        delays.push_back(static_cast<int>(t->moveSpec->wakeAt - GemBoxModel::moverClock()));
    }
    EXPECT_EQ(delays, (std::vector<int>{320, 390, 460}));  // Appear 0.25, Between 0.07
    EXPECT_EQ(GemBoxModel::getTile(0, 2)->y(), GameConfig::NewTileYPos + TS);
    EXPECT_EQ(filled.count(), 1u);
    drop().fullPass();  // a full column gets no new gem and sends nothing
    EXPECT_EQ(filled.count(), 1u);
}

TEST_F(GravityTest, UnmovableDirtHoldsItsColumnAndLockedColumnsAreLeftAlone) {
    beenReady();
    GemBoxModel::lockedCols = {2};
    dirt(1, 6, "lava_stone");
    auto above = gem(1, 5, "Yellow");
    auto held = gem(2, 3, "Orange");
    drop().fullPass();
    EXPECT_EQ(GemBoxModel::getTile(1, 5), above.get());  // nothing falls past the stone
    EXPECT_EQ(GemBoxModel::getTile(1, 7), nullptr);      // the cells below it stay empty
    EXPECT_NE(GemBoxModel::getTile(1, 4), nullptr);      // refilled above it only
    EXPECT_EQ(GemBoxModel::getTile(2, 3), held.get());   // a locked column: no fall, no refill
    EXPECT_EQ(GemBoxModel::getTile(2, 0), nullptr);
    GemBoxModel::lockedCols.clear();
    drop().fullPass();
    EXPECT_EQ(GemBoxModel::getTile(2, 10), held.get());  // the gap closes once the lock ends
}

TEST_F(GravityTest, ALockedRowIsAFloorAndTheRefillNeverReachesIntoIt) {
    beenReady();
    auto inRow = gem(3, 8, "Yellow");
    auto below = gem(3, 9, "Purple");
    GemBoxModel::lockRow(8);
    drop().fullPass();
    EXPECT_EQ(GemBoxModel::getTile(3, 8), inRow.get());  // the row's own tile stays
    EXPECT_EQ(GemBoxModel::getTile(3, 10), below.get());
    // Refilled above the locked row, never into it or below it.
    EXPECT_NE(GemBoxModel::getTile(3, 7), nullptr);
    EXPECT_EQ(GemBoxModel::getTile(3, 9), nullptr);

    // A locked row with an empty cell and a tile below: the refill stops above the row.
    GemBoxModel::unlockRow(8);
    GemBoxModel::lockRow(5);
    for (int r = 0; r <= 10; ++r)
        if (auto t = GemBoxModel::getTilePtr(4, r)) GemBoxModel::removeTile(t.get());
    auto bottom = gem(4, 10, "Green");
    drop().fullPass();
    EXPECT_EQ(GemBoxModel::getTile(4, 10), bottom.get());
    EXPECT_EQ(GemBoxModel::getTile(4, 9), nullptr);  // not refilled from the tile below the lock
    EXPECT_EQ(GemBoxModel::getTile(4, 5), nullptr);  // nor inside the locked row
    EXPECT_NE(GemBoxModel::getTile(4, 4), nullptr);
}

TEST_F(GravityTest, FirstFillRisesOneRowPerWaveAndDealsNoGreen) {
    GemBoxModel::regenerateLocked = false;
    // A level surface: the whole band laid, as at a round's start.
    const int surface = GemBoxModel::ROWS - GemBoxModel::DIRT_ROWS - 1;
    for (int c = 0; c < 8; ++c)
        for (int r = surface + 1; r < GemBoxModel::ROWS; ++r) dirt(c, r, "dirt");
    frame(17);  // the first wave comes at once
    std::string first;
    for (int c = 0; c < 8; ++c) first += letter(GemBoxModel::getTile(c, surface));
    EXPECT_EQ(first.find('.'), std::string::npos);
    EXPECT_EQ(GemBoxModel::getTile(0, surface - 1), nullptr);
    frames(5, 17);
    EXPECT_EQ(GemBoxModel::getTile(0, surface - 1), nullptr);
    frame(17);  // the next wave six ticks after the first
    EXPECT_NE(GemBoxModel::getTile(0, surface - 1), nullptr);
    frames(300, 17);
    const std::string all = picture(0, surface);
    EXPECT_EQ(all.find('.'), std::string::npos);
    EXPECT_EQ(all.find('G'), std::string::npos);
    EXPECT_GE(GemBoxState::readyCount(), 1);
}

}  // namespace
}  // namespace qrxtest
