/*
 * Runs whole purchases through the store manager, the simulated phone billing and a loopback
 * service that can be told to answer badly. A purchase passes a risk check, then the store's
 * sheet, then a signed transaction sent to the service, and ends in one completed, failed or
 * cancelled event. When the service gives no usable answer the purchase is kept on the device and
 * sent again later, and the tests follow it until it is credited once. Most tests clear run.events
 * after start(), so that what follows belongs to the purchase alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include "StoreFixture.h"

#include "platform/codec/RsaSignature.h"

using qrx::IAPEvent;
using storetest::json;
using A = qrxtest::StoreTestService::Answer;

namespace {

constexpr const char* SMALL = "quarrix.cash.small";

// run is built from svc and dir, so it comes after them. The service lives as long as the test, so
// its ledger and request counts carry on across several boots.
struct PurchaseTest : ::testing::Test {
    qrxtest::TempDir dir;
    qrxtest::StoreTestService svc{qrx::BaseMobileRequest::appConstant()};
    storetest::StoreBoot run{svc, dir.path()};

    /// Boots, loads, buys SMALL and runs until the purchase has ended.
    void buy(json billing = json::object()) {
        run.boot(billing);
        // An ASSERT in a helper leaves only the helper, not the test, so callers check the events
        // themselves after buy().
        ASSERT_TRUE(run.start());
        // Drops the events of loading the list; otherwise the pump below would stop before the
        // purchase had ended.
        run.events.clear();
        run.iap().buyProduct(SMALL);
        // Checked with no pump in between: the purchase is marked as running and the loading view
        // is up before buyProduct() returns.
        EXPECT_TRUE(run.iap().purchasing());
        EXPECT_TRUE(run.viewUp());
        run.pump([&] { return !run.events.empty(); });
        run.settle(5);
    }
};

}  // namespace

TEST_F(PurchaseTest, EveryStoreAndServiceAnswerEndsThePurchaseWithTheViewHidden) {
    struct Row {
        const char* outcome;
        A risk, answer;
        const char* event;
        size_t pending;   // kept on the device to be sent again
        size_t accepted;  // purchases the service accepted
    };
    // What decides "pending" is whether the service gave an answer that settles the order. Another
    // status or an empty answer ends it and nothing is kept; a body that is not JSON or an HTTP
    // 500 leaves it open, so 1 purchase stays to be sent again. A cancelled or failed sheet, or a
    // failed risk check, leaves nothing to send.
    const Row rows[] = {
        {"succeed", A::Normal, A::Normal, IAPEvent::ProductPurchaseCompleted, 0, 1},
        {"succeed", A::Normal, A::OtherStatus, IAPEvent::ProductPurchaseFailed, 0, 0},
        {"succeed", A::Normal, A::Empty, IAPEvent::ProductPurchaseFailed, 0, 0},
        {"succeed", A::Normal, A::NonJson, IAPEvent::ProductPurchaseFailed, 1, 0},
        {"succeed", A::Normal, A::Http500, IAPEvent::ProductPurchaseFailed, 1, 0},
        {"cancel", A::Normal, A::Normal, IAPEvent::ProductPurchaseCancelled, 0, 0},
        {"fail", A::Normal, A::Normal, IAPEvent::ProductPurchaseFailed, 0, 0},
        {"succeed", A::Http500, A::Normal, IAPEvent::ProductPurchaseFailed, 0, 0},
        {"succeed", A::NonJson, A::Normal, IAPEvent::ProductPurchaseFailed, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.outcome) + " " + std::to_string(static_cast<int>(r.risk)) + " " +
                     std::to_string(static_cast<int>(r.answer)));
        // Each row gets its own service, folder and boot: a purchase kept by the NonJson row would
        // otherwise be sent again in the next row and upset its counts.
        qrxtest::StoreTestService s{qrx::BaseMobileRequest::appConstant()};
        qrxtest::TempDir d;
        storetest::StoreBoot b{s, d.path()};
        s.setRiskAnswer(r.risk);
        s.setAnswer(r.answer);
        b.boot({{"outcome", r.outcome}});
        ASSERT_TRUE(b.start());
        b.events.clear();
        b.iap().buyProduct(SMALL);
        ASSERT_TRUE(b.pump([&] { return !b.events.empty(); }));
        b.settle(5);
        ASSERT_EQ(b.events.size(), 1u);
        EXPECT_EQ(b.events[0].type, r.event);
        EXPECT_EQ(b.events[0].productId, SMALL);
        EXPECT_FALSE(b.iap().purchasing());
        EXPECT_FALSE(b.viewUp());
        EXPECT_EQ(b.iap().pendingPurchases().size(), r.pending);
        EXPECT_EQ(s.ledger().accepted().size(), r.accepted);
        // A failed risk check stops the purchase before any transaction reaches the service.
        if (r.risk != A::Normal) {
            EXPECT_EQ(s.count("ProcessAndroidMarketTransaction"), 0u);
        }
    }
}

TEST_F(PurchaseTest, ACompletedPurchaseCarriesTheSignatureAndTheOrderId) {
    buy();
    ASSERT_EQ(run.events.size(), 1u);
    const auto& e = run.events[0];
    ASSERT_EQ(e.type, IAPEvent::ProductPurchaseCompleted);
    EXPECT_FALSE(e.transactionId.empty());
    // Receipt and transaction id both hold the store's signature; the order id travels separately
    // and is what the service's ledger records.
    EXPECT_EQ(e.receipt, e.transactionId);
    EXPECT_EQ(svc.ledger().accepted(), std::vector<std::string>{e.orderId});
    // Marks a purchase the player has just made, as against one sent again after a restart, where
    // it is false.
    EXPECT_TRUE(e.current);
    // Risk check first, then the signed purchase; both carry the ids.
    const auto seen = svc.seen();
    // Only the two purchase requests are in here; the fetch of the product list made by start() is
    // not among them.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].action, "CheckRisk");
    EXPECT_EQ(seen[0].params, (json{{"productID", SMALL}, {"market", "googleplay"}}));
    EXPECT_EQ(seen[1].controller, "AndroidIap");
    EXPECT_EQ(seen[1].params["signature"], e.transactionId);
    EXPECT_TRUE(seen[0].signatureOk && seen[1].signatureOk);
    // The store was told: nothing is delivered again at the next start.
    EXPECT_TRUE(run.side->unconfirmedPurchases().empty());
}

TEST_F(PurchaseTest, OnePurchaseAtATime) {
    run.boot({{"outcome", nullptr}});  // the sheet waits for the player
    ASSERT_TRUE(run.start());
    run.events.clear();
    run.iap().buyProduct(SMALL);
    // Waits until the sheet is really open, so that the second buyProduct() falls in the middle of
    // the first purchase.
    ASSERT_TRUE(run.pump([&] { return !run.side->purchaseSheets().empty(); }));
    run.iap().buyProduct("quarrix.cash.large");
    run.settle();
    // The second call left no trace: no risk check, no second sheet and no event of its own.
    EXPECT_EQ(svc.count("CheckRisk"), 1u);
    EXPECT_EQ(run.side->purchaseSheets().size(), 1u);
    EXPECT_TRUE(run.events.empty());
    // Pressing the sheet lets the first purchase go on to its normal end, untouched by the refused
    // one.
    ASSERT_TRUE(run.side->pressSheet(run.side->purchaseSheets()[0].id, true));
    ASSERT_TRUE(run.pump([&] { return !run.events.empty(); }));
    EXPECT_EQ(run.events[0].type, IAPEvent::ProductPurchaseCompleted);
}

// Both outcomes leave the service without an order, so the purchase must end on the device alone
// and free the store for the next one.
TEST_F(PurchaseTest, ARefundOrAStoreThatNeverAnswersEndsThePurchaseAndTheNextOneGoesThrough) {
    for (const char* outcome : {"refund", "never"}) {
        SCOPED_TRACE(outcome);
        run.boot({{"outcome", outcome}});
        ASSERT_TRUE(run.start());
        run.events.clear();
        // Taken anew in each round because the service is shared: 0 before "refund", 1 before
        // "never", since each round ends with a purchase that goes through.
        const size_t accepted = svc.ledger().accepted().size();
        run.iap().buyProduct(SMALL);
        run.settle();
        if (std::string(outcome) == "never") {
            // Still waiting for the store within its bound, then no longer.
            EXPECT_TRUE(run.iap().purchasing());
            EXPECT_TRUE(run.events.empty());
            // Moves the scheduler's time forward by the whole bound, so the test does not really
            // wait for it.
            platform::Scheduler::current().advance(qrx::IAPManager::STORE_ANSWER_TIMEOUT_MS);
        }
        ASSERT_TRUE(run.pump([&] { return !run.events.empty(); }));
        run.settle(5);
        ASSERT_EQ(run.events.size(), 1u);
        EXPECT_EQ(run.events[0].type, IAPEvent::ProductPurchaseFailed);
        EXPECT_EQ(run.events[0].productId, SMALL);
        EXPECT_TRUE(run.events[0].current);
        EXPECT_FALSE(run.iap().purchasing());
        EXPECT_FALSE(run.viewUp());
        EXPECT_EQ(svc.ledger().accepted().size(), accepted);
        EXPECT_TRUE(run.iap().pendingPurchases().empty());
        // The store is usable again.
        run.side->mutableSettings()["billing"]["outcome"] = "succeed";
        run.events.clear();
        // Same boot, no restart: the changed outcome applies to the next sheet.
        run.iap().buyProduct(SMALL);
        ASSERT_TRUE(run.pump([&] { return !run.events.empty(); }));
        EXPECT_EQ(run.events[0].type, IAPEvent::ProductPurchaseCompleted);
        EXPECT_EQ(svc.ledger().accepted().size(), accepted + 1);
    }
}

TEST_F(PurchaseTest, TheServiceRefusesABadSignatureAndARepeatedOrder) {
    // Signed with no key: the store's signature does not hold.
    buy({{"keyFile", ""}});
    ASSERT_EQ(run.events.size(), 1u);
    EXPECT_EQ(run.events[0].type, IAPEvent::ProductPurchaseFailed);
    EXPECT_TRUE(svc.ledger().accepted().empty());
    // The data changed after signing.
    qrxtest::StoreLedger ledger;
    const std::string data = R"({"orderId":"SIM.1","productId":"quarrix.cash.small"})";
    std::ifstream in(qrxtest::billingPrivateKeyFile());
    const std::string pem((std::istreambuf_iterator<char>(in)), {});
    const std::string sig = platform::RsaSignature::sign(pem, data);
    // The signature covers the exact text, so another product id under it fails. The refusal does
    // not use up the order: the same SIM.1 is accepted in the next check and counts as repeated
    // only after that.
    EXPECT_EQ(ledger.process(R"({"orderId":"SIM.1","productId":"quarrix.cash.large"})", sig),
              qrxtest::StoreLedger::Verdict::BadSignature);
    EXPECT_EQ(ledger.process(data, sig), qrxtest::StoreLedger::Verdict::Ok);
    EXPECT_EQ(ledger.process(data, sig), qrxtest::StoreLedger::Verdict::Repeated);
}

TEST_F(PurchaseTest, AnUnansweredPurchaseIsSentAgainAtTheNextStartAndCreditedOnce) {
    // The service fails after the store has charged, so the order is kept on the device instead of
    // being dropped.
    svc.setAnswer(A::Http500);
    buy();
    ASSERT_EQ(run.iap().pendingPurchases().size(), 1u);
    const std::string order = run.iap().pendingPurchases()[0]["orderId"];
    // Restarted: the device's copy and the store's own delivery of the
    // unconfirmed purchase meet; one request, one completion.
    const json unconfirmed = run.side->unconfirmedPurchases();
    // The store has not been told that the purchase is settled, so it still holds it too. The
    // order now exists in two places.
    ASSERT_EQ(unconfirmed.size(), 1u);
    svc.setAnswer(A::Normal);
    // One transaction was sent before the restart; exactly one more may follow, although both
    // copies of the order turn up.
    const size_t before = svc.count("ProcessAndroidMarketTransaction");
    run.boot({{"unconfirmed", unconfirmed}});
    ASSERT_TRUE(run.start());
    // Counts completions instead of testing for any event, because run.events also holds those of
    // loading the list at this start.
    ASSERT_TRUE(run.pump([&] { return run.countOf(IAPEvent::ProductPurchaseCompleted) > 0; }));
    run.settle();
    EXPECT_EQ(svc.count("ProcessAndroidMarketTransaction"), before + 1);
    ASSERT_EQ(run.countOf(IAPEvent::ProductPurchaseCompleted), 1u);
    EXPECT_EQ(run.events.back().orderId, order);
    // Credited from an earlier run, not from a purchase the player is waiting for now.
    EXPECT_FALSE(run.events.back().current);
    EXPECT_TRUE(run.iap().pendingPurchases().empty());
    // The store delivers it once more: already credited, nothing is sent.
    for (const auto& link :
         platform::ExtensionRegistry::getInstance().openContexts(vek::BillingExtension::EXTENSION_ID))
        link.dispatchStatus(vek::BillingExtension::PURCHASE_SUCCEEDED, unconfirmed[0].dump(), 1);
    // Time for a wrong second request or completion to appear before the counts are compared
    // again.
    run.settle();
    EXPECT_EQ(run.countOf(IAPEvent::ProductPurchaseCompleted), 1u);
    EXPECT_EQ(svc.count("ProcessAndroidMarketTransaction"), before + 1);
}

TEST_F(PurchaseTest, AKeptPurchaseGoesBeforeTheNextOne) {
    svc.setAnswer(A::NonJson);
    buy();
    ASSERT_EQ(run.iap().pendingPurchases().size(), 1u);
    svc.setAnswer(A::Normal);
    run.events.clear();
    run.iap().buyProduct("quarrix.coin.small");
    // Two completions from one buyProduct(): the kept order and the new one.
    ASSERT_TRUE(run.pump([&] { return run.countOf(IAPEvent::ProductPurchaseCompleted) == 2; }));
    // Sent again with the next purchase: three transactions, two accepted.
    EXPECT_EQ(svc.count("ProcessAndroidMarketTransaction"), 3u);
    // Two checks for three transactions: the kept purchase passed its check when it was bought and
    // is not checked again when sent again.
    EXPECT_EQ(svc.count("CheckRisk"), 2u);
    EXPECT_EQ(svc.ledger().accepted().size(), 2u);
    EXPECT_FALSE(run.iap().purchasing());
}

TEST_F(PurchaseTest, AHangingServiceEndsTheWaitAndKeepsThePurchase) {
    svc.setAnswer(A::Hang);
    run.boot();
    // Request time-outs on the virtual clock.
    platform::NetworkPump::getInstance().setDeadlineClock(run.clock);
    ASSERT_TRUE(run.start());
    run.events.clear();
    run.iap().buyProduct(SMALL);
    // The request must have reached the service before time is moved; the wait to be ended is the
    // one for its answer.
    ASSERT_TRUE(run.pump([&] { return svc.count("ProcessAndroidMarketTransaction") == 1; }));
    // Just past the time-out, so that the request is given up.
    platform::Scheduler::current().advance(qrx::BaseMobileRequest::TIMEOUT_MS + 100);
    ASSERT_TRUE(run.pump([&] { return !run.events.empty(); }));
    EXPECT_EQ(run.events[0].type, IAPEvent::ProductPurchaseFailed);
    EXPECT_FALSE(run.viewUp());
    // With no answer the device cannot know whether the order was accepted, so it keeps it to ask
    // again.
    EXPECT_EQ(run.iap().pendingPurchases().size(), 1u);
}

TEST_F(PurchaseTest, ThePurchaseIsLoggedForTheDeveloperWithoutTheAppKey) {
    const std::string key = "5ec7e7-app-key-under-test";
    ::setenv("QRX_MOBILE_APP_KEY", key.c_str(), 1);
    // The service gets the same key as the environment and the variable is set before boot(); the
    // completed purchase below shows that the two match.
    qrxtest::StoreTestService keyed{key};
    storetest::StoreBoot b{keyed, dir.path()};
    b.boot();
    qrx::LoadingViewManager::developerLog() = true;
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(b.start());
    b.iap().buyProduct(SMALL);
    b.pump([&] { return b.countOf(IAPEvent::ProductPurchaseCompleted) > 0; });
    // Capturing ends before the checks, so that their own failure messages are not part of the
    // text searched.
    const std::string err = ::testing::internal::GetCapturedStderr();
    ::unsetenv("QRX_MOBILE_APP_KEY");
    EXPECT_EQ(b.countOf(IAPEvent::ProductPurchaseCompleted), 1u);  // signed with the key it was given
    const auto& lines = qrx::LoadingViewManager::developerLines();
    // Proves that the log was really written; on an empty log the search for the key below would
    // pass without testing anything.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "IAPManager.buyProduct before show loading"), lines.end());
    // The kept lines and the captured error output are two separate places, so both are searched.
    for (const auto& l : lines) EXPECT_EQ(l.find(key), std::string::npos) << l;
    EXPECT_EQ(err.find(key), std::string::npos);
}
