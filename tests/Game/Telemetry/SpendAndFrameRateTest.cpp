// The spend split as the phone's tracker receives it, the round's low frame
// rate on the virtual clock, and the game's own error reporter.
#include <cmath>
#include <limits>
#include <vector>

#include "Engine/Config.h"
#include "Engine/Managers/StatsManager.h"
#include "Game/Classes/BinaryHeap.h"
#include "Game/Classes/GameFpsTracker.h"
#include "Game/Managers/ErrorManager.h"
#include "Game/Managers/SpendCurrencyManager.h"
#include "Game/Managers/TrackManager.h"
#include "Game/Player/PlayerFixture.h"
#include "TelemetryFixture.h"

using qrx::GameFpsTracker;
using qrx::SpendCurrencyManager;
using qrx::TrackManager;
using qrxtest::TelemetryTest;
using Json = nlohmann::json;

namespace {
// Checks what the game reports to the phone's tracker and to the statistics batch. The spend tests
// pass balances to SpendCurrencyManager, directly or through a player's own spend, and read the
// result from the simulated phone's call log. The frame-rate tests drive GameFpsTracker by hand:
// they move the clock, refresh the engine timers and track frames, and stop() then turns the
// sampled windows into a single rate.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
}  // namespace

TEST_F(TelemetryTest, SpendsAreSplitIntoPaidMixedAndFreeParts) {
    TrackManager::getInstance().init("24");
    // Balances are those before the spend, and the paid share is used up first. In the mixed case
    // a price of 5 against 3 paid out of 20 gives parts of -3 and -2, leaving 15 in total, 0 paid
    // and 15 free. A price equal to the paid balance, zero included, still counts as paid. NaN
    // compares false with any price, and such balances are expected to end as a free spend.
    struct Case {
        const char* name;
        const char* currency;
        int64_t price;
        double paid, total;
        bool payer;
        const char *flow, *kingdom;
        int64_t paidPart, freePart;
        bool goods;  // the second goods-use event
        int64_t totalAmount, paidAmount, freeAmount, paidBalance, freeBalance;
    } cases[] = {
        {"paid", "cash", 5, 8, 20, false, "paid_spend", "spend_true", -5, 0, true, 15, -5, 0, 3, 12},
        {"mixed", "cash", 5, 3, 20, false, "mixed_spend", "spend_mix", -3, -2, true, 15, -3, -2, 0, 15},
        {"free", "coins", 40, 0, 100, false, "free_spend", "spend_free", 0, -40, false, 0, 0, 0, 0, 0},
        {"P = C", "cash", 5, 5, 20, false, "paid_spend", "spend_true", -5, 0, true, 15, -5, 0, 0, 15},
        {"C = 0", "coins", 0, 0, 7, false, "paid_spend", "spend_true", 0, 0, true, 7, 0, 0, 0, 7},
        {"no data", "cash", 5, NaN, NaN, false, "free_spend", "spend_free", 0, -5, false, 0, 0, 0, 0, 0},
        {"payer, free", "coins", 40, 0, 100, true, "free_spend", "spend_free", 0, -40, false, 0, 0, 0, 0, 0},
        {"not cash", "energy", 3, 0, 10, false, "", "", 0, 0, true, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The phone's log keeps growing through the cases, so this position limits the reads below
        // to the calls of the current case.
        const size_t mark = phone->calls().size();
        const SpendCurrencyManager::Balances b{c.paid, c.total, c.payer};
        SpendCurrencyManager::spendCurrency(b, c.currency, c.price, "power_up");
        SpendCurrencyManager::recordGoods(b, c.currency, "Super", 1, c.price);
        auto eco = calls("track_economyWithAmount", mark);
        ASSERT_EQ(eco.size(), 1u);
        EXPECT_EQ(eco[0][0], -c.price);
        EXPECT_EQ(eco[0][1], c.currency);
        EXPECT_EQ(eco[0][2]["currencyFlow"], c.flow);
        EXPECT_EQ(eco[0][2]["key1"], c.kingdom);
        EXPECT_EQ(eco[0][2]["key2"], "power_up");
        EXPECT_EQ(eco[0][2]["amount2"], c.paidPart);
        EXPECT_EQ(eco[0][2]["amount3"], c.freePart);
        auto uses = calls("track_goodsUseWithName", mark);
        // The payer's counter event and the goods event are expected independently of each other:
        // a free spend gives no call for an ordinary player and one for a payer, while a paid or
        // mixed spend gives the goods event.
        ASSERT_EQ(uses.size(), (c.payer ? 1u : 0u) + (c.goods ? 1u : 0u));
        if (c.payer) {
            EXPECT_EQ(uses[0][3]["value1"], -1);
            EXPECT_EQ(uses[0][3]["currencyFlow"], "Quarrix_Counter");
            EXPECT_EQ(uses[0][2], "");
        }
        if (!c.goods) continue;
        const Json& g = uses.back()[3];
        EXPECT_EQ(uses.back()[1], "consumable");
        EXPECT_EQ(g["key1"], c.kingdom);
        EXPECT_EQ(g["amount1"], -c.price);
        EXPECT_EQ(g["totalAmount"], c.totalAmount);
        EXPECT_EQ(g["paidAmount"], c.paidAmount);
        EXPECT_EQ(g["freeAmount"], c.freeAmount);
        EXPECT_EQ(g["paidBalance"], c.paidBalance);
        EXPECT_EQ(g["freeBalance"], c.freeBalance);
    }
}

TEST_F(TelemetryTest, PackGoodsNameTheirPhylum) {
    TrackManager::getInstance().init("24");
    const SpendCurrencyManager::Balances b{50, 60, false};
    // The goods name decides key2: treasure1 gives select_powerup and energy gives play. The count
    // travels separately, as value1.
    SpendCurrencyManager::recordGoods(b, "cash", "treasure1", 5, 10);
    SpendCurrencyManager::recordGoods(b, "cash", "energy", 15, 10);
    auto uses = calls("track_goodsUseWithName");
    ASSERT_EQ(uses.size(), 2u);
    EXPECT_EQ(uses[0][0], "treasure1");
    EXPECT_EQ(uses[0][3]["key2"], "select_powerup");
    EXPECT_EQ(uses[0][3]["value1"], 5);
    EXPECT_EQ(uses[1][3]["key2"], "play");
}

namespace {
// Puts a real player on top of the simulated phone. The device flag and the extension are in place
// before startKit() runs, and the destructor resets the flag so that it does not carry over into
// later tests.
struct PlayerSpendTest : playertest::PlayerFixture {
    PlayerSpendTest() {
        qrx::Defines::IsRunOnDevice = true;
        phone = std::make_shared<vek::SimulatedDeviceSide>();
        platform::ExtensionRegistry::getInstance().install(vek::AirVek::EXTENSION_ID, phone);
        EXPECT_TRUE(qrx::NativeServices::startKit());
        TrackManager::getInstance().init("24");
    }
    ~PlayerSpendTest() override { qrx::Defines::resetAll(); }
    std::shared_ptr<vek::SimulatedDeviceSide> phone;
};
}  // namespace

TEST_F(PlayerSpendTest, ThePlayersSpendIsClassifiedOnTheBalancesBeforeIt) {
    startUp();
    record().setCash(20);
    record().setCashPaidLeft(8);
    // With 8 paid of 20, a price of 5 is wholly paid and leaves 3. If the balances were read after
    // the deduction, only 3 paid would stand against 5 and the spend would look mixed. The bar in
    // the last argument separates key2 from key3.
    player().spendCash(5, "impulse_buy_drill", "impulse_buy|fid");
    EXPECT_EQ(player().cash(), 15);
    std::vector<Json> eco, use;
    for (const auto& c : phone->calls()) {
        if (c.function == "track_economyWithAmount") eco.push_back(Json::parse(c.args[2].get<std::string>()));
        if (c.function == "track_goodsUseWithName") use.push_back(Json::parse(c.args[3].get<std::string>()));
    }
    ASSERT_EQ(eco.size(), 1u);
    EXPECT_EQ(eco[0]["currencyFlow"], "paid_spend");
    EXPECT_EQ(eco[0]["key2"], "impulse_buy");
    EXPECT_EQ(eco[0]["key3"], "fid");
    EXPECT_EQ(eco[0]["amount2"], -5);
    ASSERT_EQ(use.size(), 1u);
    EXPECT_EQ(use[0]["totalAmount"], 15);
    EXPECT_EQ(use[0]["paidBalance"], 3);

    // A store pack: the count rides with the goods name, coins in the spend of gold.
    record().setGold(100);
    // The loop below reads the whole log again, so the earlier cash spend is still entry 0 and
    // this one is entry 1. With an empty last argument, key2 is the goods name.
    player().spendGold(40, "Super", "");
    eco.clear();
    for (const auto& c : phone->calls())
        if (c.function == "track_economyWithAmount") eco.push_back(Json::parse(c.args[2].get<std::string>()));
    ASSERT_EQ(eco.size(), 2u);
    EXPECT_EQ(eco[1]["currencyFlow"], "free_spend");
    EXPECT_EQ(eco[1]["key2"], "Super");
}

namespace {
struct FrameRateTest : ::testing::Test, qrxtest::ProcessReset {
    FrameRateTest() { tick(0); }
    // The timers are refreshed after the clock has moved, so that code reading the engine's time
    // sees the new value.
    void tick(int64_t ms) {
        advance(ms);
        engine::GlobalEngine::updateTimers();
    }
    /// One window of exactly `ms` with `frames` frames (the last one closes it).
    void window(int frames, bool pressed = true, int64_t ms = 1000) {
        // All frames but the last fall at one instant, and the last comes after the clock has
        // moved, so 60 frames over 1000 ms make 60 a second. Without a press the window is not
        // sampled.
        if (pressed) GameFpsTracker::clickCounter += 1;
        for (int i = 0; i < frames - 1; ++i) GameFpsTracker::track();
        tick(ms);
        GameFpsTracker::track();
    }
    static std::vector<Json> perfRows() {
        std::vector<Json> out;
        for (const auto& r : engine::StatsManager::getInstance().batch())
            if (r["statfunction"] == "perf") out.push_back(r["data"]);
        return out;
    }
};
}  // namespace

TEST_F(FrameRateTest, ARoundWithoutPressesHasNoRate) {
    GameFpsTracker::start();
    // All five windows are full length but have no press, so stop() has nothing to rank and writes
    // no row.
    for (int i = 0; i < 5; ++i) window(60, false);
    GameFpsTracker::stop();
    EXPECT_TRUE(std::isnan(GameFpsTracker::avrFPS));
    EXPECT_TRUE(perfRows().empty());
    GameFpsTracker::stop();  // idle: changes nothing
    EXPECT_TRUE(std::isnan(GameFpsTracker::avrFPS));
}

TEST_F(FrameRateTest, TwentyWindowsGiveTheFourthLowest) {
    qrx::Global::gameMode = "Hardware";
    GameFpsTracker::clickCounter = 1;  // a press before the round counts for its first window
    GameFpsTracker::start();
    EXPECT_EQ(GameFpsTracker::capacity(), 72);
    const int rates[] = {60, 58, 31, 59, 40, 57, 60, 25, 33, 56, 60, 60, 45, 52, 60, 38, 60, 60, 59, 60};
    bool first = true;
    for (int r : rates) {
        // The first window adds no press of its own and relies on the one made before start(). If
        // start() cleared the counter, only 19 windows would be sampled.
        window(r, !first);
        first = false;
    }
    GameFpsTracker::stop();
    EXPECT_EQ(GameFpsTracker::sampledWindows(), 20);
    // The rank taken grows with the number of windows: the 4th lowest of 20 here, against the 76th
    // of 500 in a long round.
    EXPECT_DOUBLE_EQ(GameFpsTracker::avrFPS, 38);  // 25, 31, 33, then 38
    auto rows = perfRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].dump(), R"(["timing","game_fps","Hardware","15","","","38"])");
}

TEST_F(FrameRateTest, TheLastPartialWindowNeedsHalfAnInterval) {
    struct Case {
        int64_t lastMs;
        double expected;
    } cases[] = {{499, 60}, {500, 20}};
    for (const auto& c : cases) {
        GameFpsTracker::start();
        window(60);
        // The press and frames are made by hand because window() would close the window with its
        // last frame. This one is left open for stop() to judge: at 499 ms it is dropped and 60
        // stands, while at 500 ms it becomes the lower of two samples.
        GameFpsTracker::clickCounter = 1;
        for (int i = 0; i < 10; ++i) GameFpsTracker::track();
        tick(c.lastMs);
        GameFpsTracker::stop();
        EXPECT_DOUBLE_EQ(GameFpsTracker::avrFPS, c.expected) << c.lastMs;  // 10 frames in 500 ms: 20/s
    }
}

TEST_F(FrameRateTest, LongRoundsKeepOnlyTheCapacity) {
    GameFpsTracker::start();
    // 500 windows at 10..509 frames a second: the heap holds the 72 lowest.
    for (int i = 0; i < 500; ++i) window(10 + (i * 7919) % 500);
    GameFpsTracker::stop();
    // 7919 shares no factor with 500, so each rate from 10 to 509 occurs exactly once and the 72nd
    // lowest is 10 + 71 = 81.
    EXPECT_DOUBLE_EQ(GameFpsTracker::avrFPS, 81);  // keep = 76 > 72: the 72nd lowest

    GameFpsTracker::trackRatio = 0.2;  // below 100/480: nothing is held
    GameFpsTracker::start();
    EXPECT_EQ(GameFpsTracker::capacity(), 0);
    // These windows do have presses, so the missing rate comes from the zero capacity alone.
    for (int i = 0; i < 10; ++i) window(60);
    GameFpsTracker::stop();
    EXPECT_TRUE(std::isnan(GameFpsTracker::avrFPS));
}

TEST(BinaryHeapTest, LargestOnTopAndEqualsNeverMove) {
    // The comparison works as in a sort: a negative result puts the first value nearer the top, so
    // b - a makes a largest-first heap.
    qrx::BinaryHeap<double> h([](double a, double b) { return b - a; });
    for (double v : {5.0, 1.0, 9.0, 3.0, 9.0, 7.0, 2.0}) h.push(v);
    EXPECT_EQ(h.peek(), 9.0);
    // Only one of the two nines is replaced, so the other must still come out first, with 4 taking
    // its place between 5 and 3.
    h.replaceTop(4.0);
    std::vector<double> out;
    while (h.size()) out.push_back(h.pop());
    EXPECT_EQ(out, (std::vector<double>{9, 7, 5, 4, 3, 2, 1}));
}

TEST_F(FrameRateTest, TheGamesReporterDropsItsRowsAtTheNextTickAndSendsNothing) {
    qrx::ErrorManager::addError("Failed to load delayed asset: Android/assets/a.png");
    auto& kept = qrx::ErrorManager::getInstance().kept();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept[0]["fields"].is_null());
    EXPECT_EQ(kept[0]["type"], 0);
    // The row is held until the clock has moved by the full delay and the timers have run, which
    // is why this test uses the frame-rate fixture.
    tick(qrx::ErrorManager::REPORT_DELAY);
    EXPECT_TRUE(qrx::ErrorManager::getInstance().kept().empty());
}
