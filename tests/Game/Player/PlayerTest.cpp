/*
 * Tests the player's money, rewards, device save and energy timer against a player started on a
 * fixed server clock. A test puts the stored record into a known state, acts through the player,
 * and compares balances, the ledger's pending counts and the events its listeners collected.
 * Changes to the record bypass the ledger, while changes through the player are counted there,
 * which is what lets the two be told apart. Delayed work, such as the save and the running
 * countdown, moves on when a test calls frame.
 */
#include <cmath>

#include "PlayerFixture.h"
#include "corvane/client/Storage.h"
#include "platform/io/SharedObject.h"

namespace {

using playertest::Json;
using qrx::GameConfig;
using qrx::PlayerEvent;

struct PlayerTest : playertest::PlayerFixture {
    PlayerTest() {
        // The clock is set before startUp because start-up stamps lastEnergyCheck, lastPlayTime
        // and the creation time from it; the first test expects them within a second of this
        // value.
        engine::GlobalEngine::setInternalServerTime(1'700'000'000);
        startUp();
        // Subscribed after startUp, so reports holds just the changes a test makes itself.
        economy = player().economyUpdate.add([this](const qrx::EconomyUpdate& u) { reports.push_back(u); });
    }
    // Leaves the ledger alone: after gold goes from 1000 to 100 here, a spend of 50 still puts the
    // counter at -50.
    void setCoins(double gold, double paid) {
        record().setGold(gold);
        record().setGoldPaidLeft(paid);
    }
    std::vector<qrx::EconomyUpdate> reports;
    // Declared after reports, so it is destroyed first and the list outlives the connection that
    // fills it.
    platform::ScopedConnection economy;
};

TEST_F(PlayerTest, FirstStartGivesTheStartingValues) {
    EXPECT_EQ(player().gold(), 1000);
    EXPECT_EQ(player().cash(), 15);
    EXPECT_EQ(player().goldPaidLeft(), 0);
    EXPECT_EQ(player().cashPaidLeft(), 0);
    EXPECT_EQ(player().level(), 1);
    EXPECT_EQ(player().xp(), 0);
    EXPECT_EQ(player().energy(), 25);
    EXPECT_EQ(player().energyMax(), 25);
    EXPECT_EQ(player().maxScore(), 0);
    EXPECT_EQ(record().maxScoreValidation, "0");
    EXPECT_NEAR(record().lastEnergyCheck, 1'700'000'000, 1);
    EXPECT_NEAR(record().lastPlayTime, 1'700'000'000, 1);
    EXPECT_NEAR(qrx::Player::blob()->creationTimestamp, 1'700'000'000, 1);  // seconds, not wrapped milliseconds
    EXPECT_TRUE(qrx::GameModelManager::userIsNew());
    EXPECT_TRUE(player().energyTimerRunning());
}

// The paid amount is a part of the balance, not an addition to it. Spending 50 of 100 with 30 paid
// leaves 50 and a paid part of max(0, 30 - 50) = 0, and the paid counter records just the 30 that
// were there.
TEST_F(PlayerTest, PaidPartIsSpentFirst) {
    struct Case {
        double gold, paid, spend;
        double goldAfter, paidAfter;
        int goldCounter, paidCounter;
    };
    const Case cases[] = {
        {100, 30, 50, 50, 0, -50, -30},   // paid part used up, the rest from the free part
        {100, 80, 50, 50, 30, -50, -50},  // all from the paid part
        {100, 0, 120, 0, 0, -120, 0},     // balance stops at 0, the counter takes the whole amount
    };
    for (const auto& c : cases) {
        // Empties the counts so that a row's expected values come from its own spend. Gold and
        // cash have separate counters, so one reset serves both halves of the loop.
        setCounters({});
        setCoins(c.gold, c.paid);
        player().spendGold(c.spend, "Super|1|PowerUp", "select_powerup");
        EXPECT_EQ(player().gold(), c.goldAfter) << c.spend;
        EXPECT_EQ(player().goldPaidLeft(), c.paidAfter) << c.spend;
        EXPECT_EQ(counter("gold"), c.goldCounter);
        EXPECT_EQ(counter("goldPaid"), c.paidCounter);
        // Cash follows the same rule.
        record().setCash(c.gold);
        record().setCashPaidLeft(c.paid);
        player().spendCash(c.spend);
        EXPECT_EQ(player().cash(), c.goldAfter);
        EXPECT_EQ(player().cashPaidLeft(), c.paidAfter);
        EXPECT_EQ(counter("cash"), c.goldCounter);
        EXPECT_EQ(counter("cashPaid"), c.paidCounter);
    }
    // Reports pile up over the rows: the last one is from the final spendCash, the first from the
    // first spendGold, whose second argument arrives as goods.
    EXPECT_EQ(reports.back().currency, "cash");
    EXPECT_EQ(reports.front().goods, "Super|1|PowerUp");
}

TEST_F(PlayerTest, OnlyAStorePurchaseRaisesThePaidPart) {
    listen({PlayerEvent::ACHIEVEMENT_CASH_CHANGED, PlayerEvent::ACHIEVEMENT_COIN_CHANGED});
    player().addCash(40, "qbill|pay");
    EXPECT_EQ(player().cash(), 55);
    EXPECT_EQ(player().cashPaidLeft(), 40);
    EXPECT_EQ(counter("cash"), 40);
    EXPECT_EQ(counter("cashPaid"), 40);
    // Containing the store's tag is not enough: with earn in front, the balance rises by 10 and
    // the paid part stays at 40.
    player().addCash(10, "earn|x|qbill|pay");
    EXPECT_EQ(player().cashPaidLeft(), 40);
    EXPECT_EQ(counter("cash"), 50);
    EXPECT_EQ(counter("cashPaid"), 40);
    // A zero amount still announces the coin achievement event, the third in the list.
    player().addGold(0);
    EXPECT_EQ(events,
              (std::vector<std::string>{"achievementCashChanged", "achievementCashChanged", "achievementCoinChanged"}));
    // The plain setter touches no counter file.
    player().setGoldPaidLeft(7);
    EXPECT_EQ(counter("goldPaid"), 0);
}

TEST_F(PlayerTest, RewardsAreGrantedByItemNameInOneSave) {
    listen({PlayerEvent::GOLD_CHANGED, PlayerEvent::ENERGY_CHANGED, PlayerEvent::TREASURE_CHANGE,
            PlayerEvent::CASH_CHANGED});
    player().saveModelNow = false;
    // Coins come to 2 x 50 + 5 x 1 = 105. The ordered Json keeps the written order, which the
    // event list below relies on; sorted keys would bring the two gold events together. The
    // unknown name and the zero count raise no event.
    player().giveRewards(Json{
        {"coin_50", 2}, {"unknown", 3}, {"cash", 0}, {"time_10", 1}, {"energy_3", 1}, {"treasure1", 2}, {"coin", 5}});
    EXPECT_TRUE(player().saveModelNow);
    EXPECT_EQ(player().gold(), 1105);
    EXPECT_EQ(player().energy(), 28);  // no cap
    EXPECT_EQ(player().collections.getCollectableCount("treasure1"), 2);
    EXPECT_EQ(counter("emerald"), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"goldChanged", "energyChanged", "treasureChanged", "goldChanged"}));
    // The result is the amount owned less the price, 2 - 5, so a negative number says how many are
    // lacking.
    EXPECT_EQ(player().canAffordCollection(5, "treasure1"), -3);
}

TEST_F(PlayerTest, ChangesReachTheDeviceFileAfterTheTurn) {
    player().addGold(5);
    auto& mm = engine::ModelManager::getInstance();
    EXPECT_FALSE(mm.dirtyBlobs().empty());
    frame(0);  // the zero-delay save runs
    std::string stored;
    files().getLocalBlobs({"user"}, [&](const corvane::Status&, const corvane::BlobsResult* r) {
        if (r && r->blobs.count("user") && r->blobs.at("user").value)
            stored = platform::toString(*r->blobs.at("user").value);
    });
    // Gives the read's callback a turn to run before stored is checked.
    frame(0);
    ASSERT_FALSE(stored.empty());
    qrx::UserData back("0", "user");
    back.unserialize(Json::parse(stored));
    EXPECT_EQ(back.player->gold(), 1005);
}

// Catch-up divides the time away by 420 s: 900 s gives two refills and a remainder of 60, so
// energy 12 and 360 s to go.
TEST_F(PlayerTest, EnergyCatchUpAfterAnAbsence) {
    struct Case {
        double energy, secondsAway;
        double energyAfter, countdown;
        bool announced;
    };
    const double R = GameConfig::ENERGY_REG_SECONDS;  // 420
    const Case cases[] = {
        {3, 36000, 25, R - 300, false},   // 85 intervals, capped: full again, so the countdown is silent
        {25, 36000, 25, R - 300, false},  // full: nothing added
        {10, 900, 12, R - 60, true},      // two intervals
        {10, 0.5, 10, 0, false},          // under a second: the countdown stays 0
    };
    for (const auto& c : cases) {
        // The old player's timer is stopped before the object is replaced; the new object brings
        // no countdown over from the previous row.
        player().stopEnergyTimer();
        qrx::Global::player = std::make_shared<qrx::Player>();
        events.clear();
        // PlayerManager is shared by the rows, so the old listeners must go before new ones are
        // added, or one event would be recorded twice.
        conns.clear();
        listen({PlayerEvent::ENERGY_CHANGED, PlayerEvent::ENERGY_TIMER_CHANGED});
        // serverTime is in milliseconds, lastEnergyCheck in seconds.
        const double now = engine::GlobalEngine::serverTime() / 1000;
        record().setEnergy(c.energy);
        record().set("lastEnergyCheck", now - c.secondsAway);
        player().initializeEnergyTimer();
        EXPECT_EQ(player().energy(), c.energyAfter) << c.secondsAway;
        EXPECT_NEAR(player().energyCountdown(), c.countdown, 0.01) << c.secondsAway;
        const bool timerEvent =
            std::find(events.begin(), events.end(), PlayerEvent::ENERGY_TIMER_CHANGED) != events.end();
        EXPECT_EQ(timerEvent, c.announced) << c.secondsAway;
    }
}

TEST_F(PlayerTest, ReturnToTheForegroundCountsTheIntervalsMissed) {
    struct Case {
        double away;
        int refills;
        double countdown;
    };
    // With 100 s left, 600 s away ends that interval, fills another of 420 s and goes 80 s into
    // the next: two refills and 420 - 80 = 340 s to go.
    const Case cases[] = {{150, 1, 370}, {50, 0, 50}, {500, 1, 20}, {600, 2, 340}};
    for (const auto& c : cases) {
        qrx::Global::player = std::make_shared<qrx::Player>();
        record().setEnergy(5);
        const double now = engine::GlobalEngine::serverTime() / 1000;
        record().set("lastEnergyCheck", now - 320);  // 100 s left of the interval
        player().initializeEnergyTimer();
        ASSERT_NEAR(player().energyCountdown(), 100, 0.01);
        player().stopEnergyTimer();  // the stored check stays the interval's start
        // Time passes with the timer stopped, so a refill can only come from updateEnergyTimer
        // comparing the clock with the stored check.
        frame(static_cast<int64_t>(c.away * 1000));
        player().updateEnergyTimer();
        EXPECT_EQ(player().energy(), 5 + c.refills) << c.away;
        EXPECT_NEAR(player().energyCountdown(), c.countdown, 0.01) << c.away;
        player().stopEnergyTimer();
    }
}

TEST_F(PlayerTest, CountdownRefillsAndSpendRestartsIt) {
    listen({PlayerEvent::ENERGY_CHANGED, PlayerEvent::ENERGY_TIMER_CHANGED});
    EXPECT_EQ(player().energy(), 25);
    player().loseEnergy(5, "play");
    EXPECT_EQ(player().energy(), 20);
    EXPECT_EQ(player().energyCountdown(), GameConfig::ENERGY_REG_SECONDS);  // left the maximum
    // events and values run in parallel and must be cleared together, as an event's index is used
    // below to find its value.
    events.clear();
    values.clear();
    for (int i = 0; i < GameConfig::ENERGY_REG_SECONDS; ++i) frame(1000);
    EXPECT_EQ(player().energy(), 21);
    ASSERT_FALSE(values.empty());
    auto it = std::find(events.begin(), events.end(), PlayerEvent::ENERGY_CHANGED);
    ASSERT_NE(it, events.end());
    EXPECT_EQ(values[it - events.begin()], 1);  // the refill marks itself
    // Spending below the maximum keeps the countdown running.
    const double c = player().energyCountdown();
    player().loseEnergy(5);
    EXPECT_EQ(player().energyCountdown(), c);
    // Above the maximum an expiry adds nothing.
    player().addEnergy(20);
    EXPECT_EQ(player().energy(), 36);
    player().onEnergyTimerExpired();
    EXPECT_EQ(player().energy(), 36);
    // From 0 one expiry gives 1.
    record().setEnergy(0);
    player().onEnergyTimerExpired();
    EXPECT_EQ(player().energy(), 1);
}

}  // namespace
