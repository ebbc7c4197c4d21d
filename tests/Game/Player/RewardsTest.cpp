/*
 * Runs the reward paths that depend on the clock, on stored state or on delivered data: day
 * windows, the daily bonus, the next goal, delta blobs, a finished round and a repeated start-up.
 * The fixture pins the time zone, loads its own configuration and captures the daily bonus dialog,
 * then puts the zone, the bonus flag and the dialog hook back on destruction. Times are built as
 * local wall time in milliseconds and handed to the server clock, so the zone must be set before a
 * table of cases is built. The last two tests save to the device files and run the model start-up
 * again to see what it repairs, keeps or drops.
 */
#include <cstdlib>
#include <ctime>

#include "Engine/Managers/ServiceLocator.h"
#include "Game/Classes/DailyBonus.h"
#include "Game/Classes/Goal.h"
#include "Game/Classes/RoundRewards.h"
#include "Game/Init/PlayerProfile.h"
#include "Game/Managers/GameDeltaBlobHandler.h"
#include "Game/Models/DeltaBlobs.h"
#include "Game/Utils/CheckDayHelper.h"
#include "PlayerFixture.h"
#include "platform/io/SharedObject.h"
#include "support/PlayerConfig.h"
#include "support/TestWiring.h"

namespace {

using playertest::Json;
using qrx::PlayerEvent;

// The tests lean on what is absent as well: level 3 has no award, so it is not offered as a goal,
// and the daily bonus has no entry for day 3 or for days 5 to 7. Level 2 and StarFallBomb both ask
// for 500, which makes the tie in the goal test.
const std::string CONFIG = qrxtest::playerConfig(R"(<BasicConfig name="Levels">
  <Property num="1" requiredXP="0"/>
  <Property num="2" requiredXP="500"/>
  <Property num="3" requiredXP="900"/>
</BasicConfig>
<BasicConfig name="LevelAwardItems">
  <Property level="2"><Item name="coin" num="100"/></Property>
</BasicConfig>
<BasicConfig name="PowerUps">
  <Property name="Super" gem="25" hp="3" costType="gold" value="300" unlockType="" unlockNumber="0"/>
  <Property name="StarFallBomb" gem="30" hp="3" costType="gold" value="400" unlockType="kalithGem" unlockNumber="500"/>
  <Property name="FireBall" gem="10" hp="3" costType="gold" value="500" unlockType="kalithGem" unlockNumber="600"/>
</BasicConfig>
<BasicConfig name="DailyBonus">
  <Property day="1"><Item name="coin" num="100"/></Property>
  <Property day="2"><Item name="cash" num="2"/></Property>
  <Property day="4"><Item name="coin" num="400"/></Property>
</BasicConfig>
<BasicConfig name="GameItems">
  <Property name="coin" type="coin" num="1"/>
  <Property name="treasure1" type="treasure" num="1"/>
</BasicConfig>
)");

// Local wall time under the test's time zone, in ms since 1970.
double localMs(int y, int mo, int d, int h, int mi, int sec, int ms = 0) {
    std::tm t{};
    // tm counts years from 1900 and months from 0.
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = sec;
    // -1 lets mktime work out daylight saving for the date; a fixed 0 would put summer times an
    // hour off.
    t.tm_isdst = -1;
    // mktime uses the zone in force when it is called, so this has to run after the fixture's
    // constructor. It knows whole seconds only, so the milliseconds are added afterwards.
    return static_cast<double>(std::mktime(&t)) * 1000 + ms;
}

struct RewardsTest : playertest::PlayerFixture {
    RewardsTest() {
        // Copied into a string before setenv, which may invalidate the pointer from getenv. hadTz
        // keeps an unset variable apart from an empty one, so the destructor can restore either.
        const char* tz = std::getenv("TZ");
        oldTz = tz ? tz : "";
        hadTz = tz != nullptr;
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
        // Loaded before startUp, so that the model starts on these tables and not on the ones
        // given to the base fixture.
        qrx::GameConfig().loadConfigWithText(CONFIG);
        qrx::PlayerProfile::install(qrxtest::wiringKey());
        startUp();
        // A static flag that outlives the fixture, hence the reset in the destructor.
        qrx::GameConfig::ENANBLE_DAILY_BONUS = true;
        qrx::DailyBonus::showDialog().install(qrxtest::wiringKey(), [this](const Json& d) { dialogs.push_back(d); });
    }
    ~RewardsTest() override {
        // The installed callback captures this, so it must be removed before the fixture is gone.
        qrx::DailyBonus::showDialog().install(qrxtest::wiringKey(), nullptr);
        qrx::GameConfig::ENANBLE_DAILY_BONUS = false;
        if (hadTz)
            setenv("TZ", oldTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // Takes milliseconds, as localMs returns them, while the clock is set in seconds.
    void serverNow(double ms) {
        engine::GlobalEngine::setInternalServerTime(ms / 1000);
        engine::GlobalEngine::updateTimers();
    }
    std::string oldTz;
    bool hadTz = false;
    std::vector<Json> dialogs;
};

// Today runs from local midnight up to, but not including, 24 hours later. The spring change day
// lasts 23 hours, so 00:30 on the next date still falls in its window; the autumn one lasts 25, so
// its window shuts at 23:00 and 23:10 is out.
TEST_F(RewardsTest, DayWindowsAcrossMidnightAndDaylightSaving) {
    struct Case {
        const char* name;
        double now, time;
        bool today, yesterday;
    };
    // In rising order of "now": the server clock only moves forward.
    const Case cases[] = {
        // The spring change: today's window still runs 24 hours from local midnight.
        {"spring day, yesterday", localMs(2026, 3, 29, 12, 0, 0), localMs(2026, 3, 28, 1, 0, 0), false, true},
        {"spring day, its window", localMs(2026, 3, 29, 12, 0, 0), localMs(2026, 3, 30, 0, 30, 0), true, false},
        {"two days ago", localMs(2026, 6, 10, 0, 0, 1), localMs(2026, 6, 8, 23, 0, 0), false, false},
        {"midnight is today", localMs(2026, 6, 10, 12, 0, 0), localMs(2026, 6, 10, 0, 0, 0), true, false},
        {"last moment of yesterday", localMs(2026, 6, 10, 12, 0, 0), localMs(2026, 6, 9, 23, 59, 59, 900), false, true},
        {"tomorrow", localMs(2026, 6, 10, 23, 0, 0), localMs(2026, 6, 11, 0, 0, 0), false, false},
        // The autumn day has 25 hours; its last hour falls outside the 24-hour window.
        {"autumn day, late evening", localMs(2026, 10, 25, 23, 30, 0), localMs(2026, 10, 25, 23, 10, 0), false, false},
    };
    for (const auto& c : cases) {
        serverNow(c.now);
        EXPECT_EQ(qrx::CheckDayHelper::checkToday(c.time), c.today) << c.name;
        EXPECT_EQ(qrx::CheckDayHelper::checkYesterday(c.time), c.yesterday) << c.name;
    }
}

// The granted day is the stored day plus one if the last time was yesterday, and 1 after a gap or
// after day 7. With day 3 stored and a visit last evening, day 4 gives 400 coins.
TEST_F(RewardsTest, DailyBonusCycle) {
    struct Case {
        const char* name;
        double last;  // 0: never
        int storedDay;
        int day;  // granted, 0 for none
        double coins, cash;
    };
    const double now = localMs(2026, 6, 10, 9, 0, 0);
    const Case cases[] = {
        {"first ever", 0, 0, 1, 100, 0},
        {"yesterday after day 3", localMs(2026, 6, 9, 20, 0, 0), 3, 4, 400, 0},
        {"yesterday after day 1", localMs(2026, 6, 9, 20, 0, 0), 1, 2, 0, 2},
        {"a gap", localMs(2026, 6, 8, 20, 0, 0), 3, 1, 100, 0},
        {"after day 7", localMs(2026, 6, 9, 20, 0, 0), 7, 1, 100, 0},
        {"again today", localMs(2026, 6, 10, 1, 0, 0), 2, 0, 0, 0},
    };
    serverNow(now);
    for (const auto& c : cases) {
        dialogs.clear();
        // Balances are zeroed so that the row's reward is the whole balance.
        record().setGold(0);
        record().setCash(0);
        player().setFlag("daily_bonus_last_time", c.last);
        player().setFlag("daily_bonus_days", c.storedDay);
        qrx::DailyBonus::updateDailyBonusData();
        EXPECT_EQ(player().gold(), c.coins) << c.name;
        EXPECT_EQ(player().cash(), c.cash) << c.name;
        // In the table, day 0 means that nothing is granted, not that 0 is stored, so the flag is
        // not compared for that row.
        if (c.day) {
            EXPECT_EQ(player().getFlag("daily_bonus_days"), c.day) << c.name;
        }
        EXPECT_EQ(dialogs.size(), c.day && (c.coins || c.cash) ? 1u : 0u) << c.name;
        // The time is also written when nothing is granted: in the last row 01:00 moves on to
        // 09:00 of the same day.
        EXPECT_EQ(player().getFlag("daily_bonus_last_time"), now) << c.name;
    }
}

TEST_F(RewardsTest, NoBonusDayWhileTheServerTimeIsUnknown) {
    engine::GlobalEngine::resetAll();  // server time 0 again
    startUp();
    // Checks the premise: the second start-up must not have given the clock a time, or the calls
    // below would test something else.
    ASSERT_LE(engine::GlobalEngine::serverTime(), 0);
    for (int i = 0; i < 3; ++i) qrx::DailyBonus::updateDailyBonusData();
    // Null means the flag was not written at all, which differs from a stored 0.
    EXPECT_TRUE(player().getFlag("daily_bonus_days").is_null());
    EXPECT_TRUE(dialogs.empty());
}

// The goal is the nearest thing to earn above the current XP. At 100, the power-up and level 2
// both sit at 500, and the result is the power-up with 500 - 100 = 400 left.
TEST_F(RewardsTest, NextGoal) {
    struct Case {
        double xp;
        const char* type;
        int kalith;
    };
    // Power-ups unlock at 0, 500, 600; level 2 at 500 gives 100 coins; no reward for level 3.
    const Case cases[] = {
        {100, "POWER_UP", 500},  // the power-up wins a tie with the level
        {500, "POWER_UP", 600},  // at the unlock number the next one is the goal
        {700, nullptr, 0},       // all unlocked, the next level has no reward
    };
    for (const auto& c : cases) {
        player().setXp(c.xp);
        const auto g = qrx::Goal::getGoalObject();
        if (!c.type) {
            EXPECT_FALSE(g) << c.xp;
            // The checks below would dereference an empty result.
            continue;
        }
        ASSERT_TRUE(g) << c.xp;
        EXPECT_EQ((*g)["type"], c.type) << c.xp;
        EXPECT_EQ((*g)["kalith"], c.kalith) << c.xp;
        EXPECT_EQ((*g)["kalithLeft"], c.kalith - c.xp) << c.xp;
    }
}

TEST_F(RewardsTest, PurchaseAndRewardDeltas) {
    listen({PlayerEvent::GOLD_CHANGED, PlayerEvent::ENERGY_CHANGED});
    auto purchase = [](const char* item, int q) {
        auto d = std::make_shared<qrx::PurchaseDeltaBlob>();
        d->itemId = item;
        d->quantity = q;
        return d;
    };
    auto reward = [](const char* item, int n) {
        auto d = std::make_shared<qrx::RewardDeltaBlob>();
        d->itemName = item;
        d->itemCount = n;
        return d;
    };
    // 22 + 10 would be 32, so this start shows that reward blobs stop at the maximum of 25, unlike
    // giveRewards, which goes past it.
    record().setEnergy(22);
    // Blobs are grouped by class name. The purchase of 500 is gold and paid part alike, and the
    // unknown item XX adds nothing; the two coin rewards add 10 + 20 to the gold but not to the
    // paid part.
    engine::DeltaBlobHandler::getInstance().processBlobs(
        {{qrx::PurchaseDeltaBlob::CLASS_NAME, {{"p1", purchase("R02", 500)}, {"p2", purchase("XX", 1)}}},
         {qrx::RewardDeltaBlob::CLASS_NAME,
          {{"r1", reward("coin", 10)},
           {"r2", reward("coin", 20)},
           {"r3", reward("energy", 10)},
           {"r4", reward("gift_meter", 5)}}},
         {"Game.Models::Unknown", {{"u1", purchase("R02", 1)}}}});
    EXPECT_EQ(player().gold(), 1000 + 500 + 30);
    EXPECT_EQ(player().goldPaidLeft(), 500);
    // The paid part is counted for the next merge.
    EXPECT_EQ(counter("gold"), 530);
    EXPECT_EQ(counter("goldPaid"), 500);
    EXPECT_TRUE(player().isPayer());
    EXPECT_EQ(player().energy(), 25);  // capped
    // A gift_meter blob counts as one gift whatever its itemCount, which is 5 here.
    EXPECT_EQ(player().numOfGiftAcceptedByFriend(), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), PlayerEvent::GOLD_CHANGED), 2);  // once per processor
    // The group of an unknown class was left alone (its R02 would have made 1531).
}

TEST_F(RewardsTest, ARoundSpendsEnergyAndGrantsThroughThePlayer) {
    qrx::Player::blob()->setIsNew(false);
    ASSERT_TRUE(qrx::RoundRewards::startRound());
    EXPECT_EQ(player().energy(), 20);
    // The cost of 5 is noted as a session spend, the same list from which start-up gives energy
    // back after a lost session.
    EXPECT_EQ(player().getLastSessionSpentItems(), (Json{{"energy", 5}}));
    qrx::RoundResult r;
    r.depth = 6;
    r.kaliths = 520;
    r.coins = 37.6;
    r.collected["treasure1"] = 2;
    qrx::RoundRewards::grant(r);
    // 37.6 coins are cut to 37. The 520 kaliths become XP and pass level 2's 500, whose award adds
    // 100: 1000 + 37 + 100 = 1137.
    EXPECT_EQ(player().gold(), 1037 + 100) << "level 2 gives its award with the round";
    EXPECT_EQ(player().xp(), 520);
    EXPECT_EQ(player().level(), 2);
    EXPECT_EQ(player().lastDepth(), 6);
    EXPECT_EQ(player().maxDepth(), 6);
    EXPECT_EQ(player().roundPlayed(), 1);
    EXPECT_EQ(player().collections.getCollectableCount("treasure1"), 2);
    // One short of the cost: the start is refused and no energy is taken.
    record().setEnergy(4);
    EXPECT_FALSE(qrx::RoundRewards::startRound());
    EXPECT_EQ(player().energy(), 4);
}

TEST_F(RewardsTest, StartUpRepairsAReturningRecord) {
    // A returning player: stored values are repaired, spends of a lost session come back.
    auto p = std::make_shared<qrx::PlayerData>("0", "user");
    // 950 XP is past level 3's 900, so the stored level 0 has to be replaced by one worked out
    // from the XP.
    p->setXp(950);
    p->setLevel(0);
    p->setGold(10);
    p->setEnergy(3);
    p->setEnergyMax(1500);
    // The refund makes 3 + 5 = 8 energy. The list must be empty afterwards, or the next start
    // would pay it out again.
    p->set("sessionSpendItems", Json{{"energy", 5}});
    qrx::Player::blob()->setPlayer(p);
    qrx::Player::blob()->setIsNew(false);
    engine::ModelManager::getInstance().saveBlobsNow();  // to the device file the start-up reads
    // Gives the save its turn, so that start-up finds this record in the file.
    frame(0);
    auto oos = platform::SharedObject::getLocal("oosSymbol");
    oos->data["isOOS"] = true;
    oos->flush();
    auto again = std::make_shared<qrx::GameModelInit>();
    again->execute();
    frame(0);
    EXPECT_EQ(player().level(), qrx::Player::getLevelByXP(950));
    EXPECT_GT(player().level(), 1);
    // The stored 1500 is not kept; the maximum returns to the configured one.
    EXPECT_EQ(player().energyMax(), qrx::GameConfig::ENERGY_MAX);
    EXPECT_EQ(player().energy(), 8);
    EXPECT_EQ(player().gold(), 10);  // not a new player: no starting values
    EXPECT_EQ(player().getLastSessionSpentItems(), Json::object());
    EXPECT_EQ(platform::SharedObject::getLocal("oosSymbol")->data["isOOS"], false);
}

// A new player's every start writes the starting values again; the changes
// counted against the old balances must go with them, or the next merge adds
// them to the service's copy of a player who no longer has them.
TEST_F(RewardsTest, StartUpResetOfANewPlayerForgetsItsCountedChanges) {
    // The reset applies to a new user only, so this is checked first; the returning record in the
    // test above kept its 10 gold.
    ASSERT_TRUE(qrx::Player::blob()->is_new);
    // Moves the balance off its starting value, so the check below can tell a reset from no
    // change.
    player().addGold(300, "earn|game");
    // Fills both kinds of count, waiting and in flight, and the revision, so a start-up that
    // cleared just one of them would fail here.
    setCounters({{"gold", 300}}, {{"cash", 4}}, "dev.1");
    // The ledger is stored with the blob, so the counts are in the device file too and would
    // return from there if start-up did not drop them.
    engine::ModelManager::getInstance().saveBlobsNow();
    frame(0);
    auto again = std::make_shared<qrx::GameModelInit>();
    again->execute();
    frame(0);
    EXPECT_EQ(player().gold(), qrx::GameConfig::STARTING_GOLD);
    const auto l = qrx::SaveLedger::current();
    EXPECT_TRUE(l.pending.empty());
    EXPECT_TRUE(l.inFlight.empty());
    EXPECT_TRUE(l.inFlightRevision.empty());
}

}  // namespace
