// The pack purchase and the prompt for missing currency on a real player,
// with the simulated phone answering the alerts, the billing and telemetry.
#include <gtest/gtest.h>

#include "Game/Managers/BuySuitableProductManager.h"
#include "Game/Managers/DirectPurchaseManager.h"
#include "Game/Managers/NativeServices.h"
#include "Game/Managers/TrackManager.h"
#include "Game/Player/PlayerFixture.h"
#include "StoreFixture.h"
#include "platform/io/File.h"
#include "vek/AirVek.h"

using qrx::DirectPurchaseManager;
using qrx::IAPEvent;
using storetest::json;
using A = qrxtest::StoreTestService::Answer;

namespace {

// The fixture's base supplies dir, the player and the virtual clock. svc is declared before run
// because run is built from it, and members are destroyed in reverse order, so run goes first.
struct PackPurchaseTest : playertest::PlayerFixture {
    qrxtest::StoreTestService svc{qrx::BaseMobileRequest::appConstant()};
    storetest::StoreBoot run{svc, dir.path()};

    /// The player, the phone (`phone` settings, `billing` for its store),
    /// telemetry on, the products loaded.
    void start(json billing = json::object(), json phone = json::object()) {
        startUp(json{{"corvane", "1"}, {"app_url", svc.url()}});
        run.attach(billing, phone);
        // run.side is the simulated phone set up by attach(). It is installed as the extension
        // before startKit(), so the kit starts against it.
        platform::ExtensionRegistry::getInstance().install(vek::AirVek::EXTENSION_ID, run.side);
        ASSERT_TRUE(qrx::NativeServices::startKit());
        qrx::TrackManager::getInstance().init("24");
        // Called just so that the manager exists before run.start(); the result is dropped.
        qrx::BuySuitableProductManager::getInstance();
        ASSERT_TRUE(run.start());
    }
    /// Asks for `count` of `kind`; runs until an answer: "ok" or "fail", with the cash seen at the answer.
    std::string ask(const std::string& kind, int count) {
        // Cleared first, as the pump below stops as soon as answer holds text. The callbacks
        // append instead of assigning, so a caller answered twice yields "okok" or "okfail" and
        // fails the comparison.
        answer.clear();
        DirectPurchaseManager::getInstance().showDialog(
            kind, count,
            [this] {
                answer += "ok";
                // Read inside the callback, which lets a test prove that the pack was credited
                // before the caller was told, not shortly after.
                cashAtAnswer = player().cash();
            },
            [this] { answer += "fail"; });
        // The pump's result is not checked here: with no answer the returned string is empty and
        // matches neither "ok" nor "fail". The settle that follows gives a second, late answer
        // time to show up.
        run.pump([&] { return !answer.empty(); }, 800);
        run.settle(10);
        return answer;
    }
    // The arguments of the recorded phone calls to `fn`, one JSON array for each call, in the
    // order they were made. A string argument that itself holds a JSON object is unpacked, so
    // tests can look up its fields by key.
    std::vector<json> trackArgs(const std::string& fn) {
        std::vector<json> out;
        for (const auto& c : run.side->calls())
            if (c.function == fn) {
                json args = json::array();
                for (const auto& a : c.args) {
                    json v = json::parse(a.dump());
                    if (v.is_string()) {
                        // Parsed with exceptions off: text that is not JSON gives a discarded
                        // value, which is no object, so the string is kept as it was. Text such as
                        // "70" parses as a number and also stays a string.
                        auto p = json::parse(v.get<std::string>(), nullptr, false);
                        if (p.is_object()) v = p;
                    }
                    args.push_back(v);
                }
                out.push_back(args);
            }
        return out;
    }
    /// Buys `pack` through the pack manager; runs until an answer: "ok", "fail" or "cancel".
    std::string buy(const std::string& pack) {
        std::string got;
        qrx::BuySuitableProductManager::getInstance().buyProductById(
            pack, [&] { got += "ok"; }, [&] { got += "fail"; }, [&] { got += "cancel"; });
        run.pump([&] { return !got.empty(); }, 800);
        run.settle(10);
        return got;
    }
    /// The alerts shown on the phone with this message.
    size_t alertsSaying(const std::string& message) {
        // The phone's call list grows through the whole test, so callers compare the count before
        // and after a step. The message is the alert's third argument, and the size is tested
        // before it is indexed.
        size_t n = 0;
        for (const auto& c : run.side->calls())
            n += c.function == "nativedialog_showAlert" && c.args.size() > 2 && c.args[2] == message;
        return n;
    }
    std::string answer;
    // Stays -1 until ask() gets its first "ok"; a failure leaves the earlier value.
    double cashAtAnswer = -1;
};

}  // namespace

TEST_F(PackPurchaseTest, ShortCashBuysTheCoveringPackAndTheCallerFindsItCredited) {
    start({}, {{"dialogButton", 0}});
    const double before = player().cash();
    EXPECT_FALSE(player().isMobilePayer());
    ASSERT_EQ(ask(DirectPurchaseManager::PURCHASE_REMOVE_AD, 12), "ok");
    // 12 missing: the pack of exactly 12 is passed over for the next one, 70.
    EXPECT_EQ(cashAtAnswer, before + 70);
    // Checked again after ask() has settled: with cashAtAnswer equal to the same sum, nothing more
    // was credited after the answer.
    EXPECT_EQ(player().cash(), before + 70);
    EXPECT_TRUE(player().isMobilePayer());
    ASSERT_EQ(run.events.back().type, IAPEvent::ProductPurchaseCompleted);
    EXPECT_EQ(run.events.back().productId, "quarrix.cash.medium");
    // The telemetry names the order, never the store's signature.
    const std::string order = run.events.back().orderId;
    const std::string signature = run.events.back().transactionId;
    ASSERT_FALSE(order.empty());
    ASSERT_FALSE(signature.empty());
    const auto goods = trackArgs("track_goodsPurchaseWithName");
    const auto payments = trackArgs("track_paymentWithAmount");
    ASSERT_EQ(goods.size(), 1u);
    ASSERT_EQ(payments.size(), 1u);
    // The fields are found by a key they must contain, not by argument position. If no argument
    // matches, the object stays null and the comparisons below fail.
    json goodsFields, paymentFields;
    for (const auto& a : goods[0])
        if (a.is_object() && a.contains("currency2")) goodsFields = a;
    for (const auto& a : payments[0])
        if (a.is_object() && a.contains("transId")) paymentFields = a;
    EXPECT_EQ(goodsFields["currency2"], order);
    EXPECT_EQ(goodsFields["currency4"], order);
    EXPECT_EQ(goodsFields["currency1"], "cash");
    EXPECT_EQ(goodsFields["amount1"], 70);
    EXPECT_EQ(paymentFields["transId"], order);
    // The whole argument list is searched as text, so the signature would be found in whichever
    // field it sat.
    for (const auto* calls : {&goods, &payments})
        EXPECT_EQ((*calls)[0].dump().find(signature), std::string::npos) << (*calls)[0].dump();
}

TEST_F(PackPurchaseTest, CoinKindsBuyCoinPacks) {
    start({}, {{"dialogButton", 0}});
    const double gold = player().gold();
    // The pack's full amount is credited, not the amount asked for: 100 are requested and the 2000
    // of the small coin pack arrive.
    ASSERT_EQ(ask(DirectPurchaseManager::PURCHASE_POWERUP, 100), "ok");
    EXPECT_EQ(player().gold(), gold + 2000);
    EXPECT_EQ(run.events.back().productId, "quarrix.coin.small");
}

TEST_F(PackPurchaseTest, DeclinedCancelledOrFailedAnswersFailureAndAddsNothing) {
    struct Row {
        int button;
        const char* outcome;
        size_t risks;
    };
    // Button 1 declines the alert, so no risk check is sent even though billing would have
    // succeeded. Button 0 accepts: one CheckRisk goes out, and then the store cancels or fails.
    // ask() reports "fail" in all three rows.
    const Row rows[] = {{1, "succeed", 0}, {0, "cancel", 1}, {0, "fail", 1}};
    start();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.outcome);
        run.side->mutableSettings()["dialogButton"] = r.button;
        run.side->mutableSettings()["billing"]["outcome"] = r.outcome;
        const double cash = player().cash();
        // The service counts requests over the whole test, so each row compares against its own
        // starting count.
        const size_t risks = svc.count("CheckRisk");
        EXPECT_EQ(ask(DirectPurchaseManager::PURCHASE_ENERGY, 5), "fail");
        EXPECT_EQ(player().cash(), cash);
        EXPECT_EQ(svc.count("CheckRisk") - risks, r.risks);
    }
}

TEST_F(PackPurchaseTest, ABuyWhileOneRunsFailsAtOnceAndEachOutcomeReachesItsOwnCaller) {
    start({{"outcome", nullptr}});  // the purchase sheet waits for the player
    auto& buyer = qrx::BuySuitableProductManager::getInstance();
    std::vector<std::string> seen;
    buyer.buyProductById(
        "quarrix.cash.small", [&] { seen.push_back("first ok"); }, [&] { seen.push_back("first fail"); });
    // Waits until the first purchase has its sheet open, so that it is certainly running when the
    // second is asked for.
    ASSERT_TRUE(run.pump([&] { return !run.side->purchaseSheets().empty(); }));
    buyer.buyProductById(
        "quarrix.cash.large", [&] { seen.push_back("second ok"); }, [&] { seen.push_back("second fail"); });
    // Nothing is pumped between the call and this check: the refusal must come from inside
    // buyProductById itself.
    EXPECT_EQ(seen, std::vector<std::string>{"second fail"});
    run.side->pressSheet(run.side->purchaseSheets().back().id, true);
    ASSERT_TRUE(run.pump([&] { return seen.size() == 2; }));
    run.settle();
    // Compared as a whole after settling, which also rules out a repeated answer or one delivered
    // to the other caller.
    EXPECT_EQ(seen, (std::vector<std::string>{"second fail", "first ok"}));
}

TEST_F(PackPurchaseTest, NoPackOrNoAlertStillAnswersFailure) {
    start({}, {{"dialogButton", 0}});
    std::string got;
    // No pack of the type: no purchase, the failure.
    qrx::IAPManager::getInstance().loadedProducts->clear();
    qrx::BuySuitableProductManager::getInstance().buyProductValued(
        5, qrx::IAPTYPE_CASH, [&] { got += "ok"; }, [&] { got += "fail"; });
    EXPECT_EQ(got, "fail");
    // The warning's button answers failure.
    EXPECT_EQ(ask(DirectPurchaseManager::PURCHASE_FID, 3), "fail");
    EXPECT_EQ(svc.count("CheckRisk"), 0u);
    // Where no alert can be shown (a desktop), the failure comes at once.
    qrx::Defines::IsRunOnDevice = false;
    // ask() would pump and hide a delayed answer, so showDialog is called directly and its answer
    // is checked at once.
    answer.clear();
    DirectPurchaseManager::getInstance().showDialog(
        DirectPurchaseManager::PURCHASE_FID, 3, [&] { answer += "ok"; }, [&] { answer += "fail"; });
    EXPECT_EQ(answer, "fail");
}

TEST_F(PackPurchaseTest, AFailedRefundedOrUnansweredPurchaseIsToldOnceACancelledOneIsNot) {
    struct Row {
        const char* outcome;
        const char* answer;
        size_t told;
    };
    // `told` is the number of failure alerts expected. A refund and a store that never answers
    // count as failures and are told once; a cancel has its own answer and no alert.
    const Row rows[] = {{"fail", "fail", 1}, {"refund", "fail", 1}, {"never", "fail", 1}, {"cancel", "cancel", 0}};
    start();
    const std::string message = "The purchase could not be completed.";
    for (const auto& r : rows) {
        SCOPED_TRACE(r.outcome);
        run.side->mutableSettings()["billing"]["outcome"] = r.outcome;
        const double cash = player().cash();
        const size_t before = alertsSaying(message);
        std::string got;
        qrx::BuySuitableProductManager::getInstance().buyProductById(
            "quarrix.cash.small", [&] { got += "ok"; }, [&] { got += "fail"; }, [&] { got += "cancel"; });
        // Lets the purchase reach the store before the clock jumps, so the "never" row is waiting
        // for its answer when the time-out passes.
        run.settle();
        if (std::string(r.outcome) == "never") advance(qrx::IAPManager::STORE_ANSWER_TIMEOUT_MS);
        ASSERT_TRUE(run.pump([&] { return !got.empty(); }));
        run.settle();
        EXPECT_EQ(got, r.answer);
        EXPECT_EQ(alertsSaying(message) - before, r.told);
        EXPECT_EQ(player().cash(), cash);
        // The rows share one running store, and a purchase left open would make the next row's buy
        // fail at once.
        EXPECT_FALSE(run.iap().purchasing());
        EXPECT_FALSE(run.viewUp());
    }
}

TEST_F(PackPurchaseTest, AnAcceptedPurchaseWhoseAnswerWasLostIsCreditedOnceWhenSentAgain) {
    start();
    // Request time-outs on the virtual clock.
    platform::NetworkPump::getInstance().setDeadlineClock(clock);
    // The service enters the purchase in its ledger and then leaves the request without a reply,
    // so the client cannot tell it from a lost one.
    svc.setAnswer(A::AcceptThenHang);
    const double cash = player().cash();
    const double gold = player().gold();
    std::string got;
    qrx::BuySuitableProductManager::getInstance().buyProductById(
        "quarrix.cash.small", [&] { got += "ok"; }, [&] { got += "fail"; });
    // The clock moves only after the service has accepted. Advancing sooner could time out a
    // request that was never entered, which is a different case.
    ASSERT_TRUE(run.pump([&] { return svc.ledger().accepted().size() == 1; }, 800));
    advance(qrx::BaseMobileRequest::TIMEOUT_MS + 100);
    ASSERT_TRUE(run.pump([&] { return !got.empty(); }));
    EXPECT_EQ(got, "fail");
    EXPECT_EQ(player().cash(), cash) << "charged, not yet credited";
    ASSERT_EQ(run.iap().pendingPurchases().size(), 1u);
    // Copied now, because the resend below empties the pending list and this record is needed
    // again for the device file.
    const json kept = run.iap().pendingPurchases()[0];

    // Sent again before the next purchase: the service names the order it
    // accepted, and the pack is credited once, beside the new one.
    svc.setAnswer(A::Normal);
    EXPECT_EQ(buy("quarrix.coin.small"), "ok");
    EXPECT_EQ(player().cash(), cash + 12);
    EXPECT_EQ(player().gold(), gold + 2000);
    EXPECT_TRUE(run.iap().pendingPurchases().empty());
    // Two, not three: the lost cash pack and the new coin pack. Sending the first one again did
    // not enter it a second time.
    EXPECT_EQ(svc.ledger().accepted().size(), 2u);

    // Still listed on the device after its credit was saved (a kill before
    // the device file was written): sent again, settled, never credited twice.
    const std::string text = json{{"pending", json::array({kept})}, {"credited", json::array()}}.dump();
    auto file = platform::File::applicationStorageDirectory().resolvePath(qrx::IAPManager::LEDGER_FILE);
    ASSERT_TRUE(file);
    ASSERT_TRUE(file.value().write(platform::Bytes(text.begin(), text.end()), platform::File::Sync::Durable));
    const size_t sent = svc.count("ProcessAndroidMarketTransaction");
    run.iap().resendPending();
    ASSERT_TRUE(run.pump([&] { return run.iap().pendingPurchases().empty(); }));
    run.settle();
    // Exactly one more request shows that the restored entry really was sent again, so the
    // unchanged cash below is not just the result of nothing happening.
    EXPECT_EQ(svc.count("ProcessAndroidMarketTransaction"), sent + 1);
    EXPECT_EQ(player().cash(), cash + 12);
    EXPECT_TRUE(run.side->unconfirmedPurchases().empty());
}
