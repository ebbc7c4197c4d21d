/*
 * Exercises the transaction manager from queue to reply against a scripted gateway. Probes are
 * queued, grouped into a batch by count or by waiting time, posted, and answered call by call;
 * failures lead to a timed resend, to giving one call up, or to a session that is out of sync and
 * sends nothing more. Time moves only through advance() and replies only through pumping, so tests
 * alternate the two. The manager's state is static, which is why several tests reset the process
 * and call start() again.
 */
#include "Engine/Transactions/TransactionManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Config.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Model/CorvaneNeighborHandler.h"
#include "Engine/Transactions/EngineTransactions.h"
#include "Engine/Transactions/Transaction.h"
#include "Engine/Transactions/TransactionEvent.h"
#include "support/NetworkWait.h"
#include "support/ProcessReset.h"
#include "support/RemotingTestGateway.h"
#include "support/TestWiring.h"

using engine::GlobalEngine;
using engine::Transaction;
using engine::TransactionEvent;
using engine::TransactionFaultEvent;
using engine::TransactionManager;
using Json = nlohmann::ordered_json;

namespace {

/// A transaction that makes one call and records what comes back.
class TProbe : public Transaction {
public:
    // The function name picks the scripted reply at the gateway. The flag decides whether giving
    // this call up also ends the session.
    explicit TProbe(std::string fn = "TestService.probe", bool faultable = true)
        : m_fn(std::move(fn)), m_faultable(faultable) {}
    void perform() override { signedCall(m_fn, "arg"); }
    bool isFaultable() const override { return m_faultable; }
    std::vector<Json> completes;
    std::vector<std::pair<int, std::string>> faults;

protected:
    // The two lists grow on each callback, so their sizes reveal a call that was answered twice or
    // not at all.
    void onComplete(const Json& data) override { completes.push_back(data); }
    void onFault(int code, const std::string& message) override { faults.emplace_back(code, message); }

private:
    std::string m_fn;
    bool m_faultable;
};

class TransactionManagerTest : public ::testing::Test, public qrxtest::ProcessReset {
protected:
    void SetUp() override { start(Json::object()); }
    // Kept apart from SetUp so that a test can restart with other launch parameters after a
    // process reset. The parameters must be parsed before the manager initializes, and the
    // listeners are added again because the reset may leave a new manager without them.
    void start(Json params) {
        params["app_url"] = gw.appUrl();
        params["qySnid"] = "1";
        params["qySig"] = "sig";
        GlobalEngine::parseFlashVars(params);
        TransactionManager::initialize();
        auto& tm = TransactionManager::getInstance();
        for (const char* type :
             {TransactionEvent::OUT_OF_SYNC, TransactionEvent::VERSION_MISMATCH, TransactionEvent::QUEUE_LIMIT_EXCEEDED,
              TransactionEvent::QUEUE_LIMIT_NORMAL, TransactionFaultEvent::FAULT}) {
            conns += tm.addEventListener(type, [this](platform::Event& e) {
                events.push_back(e.type());
                // The cast yields null for other event types, so this list has one entry per fault
                // event, telling whether the event named a transaction.
                if (auto* f = e.as<TransactionFaultEvent>()) faultHadTransaction.push_back(f->transaction != nullptr);
            });
        }
    }
    std::shared_ptr<TProbe> add(const std::string& fn = "TestService.probe", bool sendNow = false) {
        auto t = std::make_shared<TProbe>(fn);
        TransactionManager::addTransaction(t, sendNow);
        return t;
    }
    bool waitFor(const std::function<bool()>& cond) { return qrxtest::pumpNetworkUntil(cond, 1000); }
    // A moment of network polling in which nothing is expected to arrive.
    void settle() {
        // The condition is never true, so the pump runs its full short wait instead of returning
        // early.
        qrxtest::pumpNetworkUntil([] { return false; }, 10);
    }

    qrxtest::RemotingTestGateway gw;
    platform::ConnectionBag conns;
    std::vector<std::string> events;
    std::vector<bool> faultHadTransaction;
};

// One queued call is below the batch size, so only the waiting time can send it: nothing at 4 s,
// the batch at 5 s.
TEST_F(TransactionManagerTest, LoneTransactionGoesOutAfterFiveSecondsWithItsWireForm) {
    auto t = add();
    advance(4000);
    settle();
    EXPECT_EQ(gw.batchCount(), 0u);
    advance(1000);
    ASSERT_TRUE(waitFor([&] { return t->completes.size() == 1; }));
    const auto b = gw.batches().at(0);
    EXPECT_EQ(b.method, "EngineService.dispatchBatch");
    EXPECT_EQ(b.retryCount, 0);
    EXPECT_EQ(b.signedParams["qySnid"], "1");
    EXPECT_EQ(b.signedParams["qySig"], "sig");
    // Without a launch revision the key is still sent, with null as its value.
    EXPECT_TRUE(b.signedParams.contains("flashRevision"));
    EXPECT_TRUE(b.signedParams["flashRevision"].is_null());
    ASSERT_EQ(b.calls.size(), 1u);
    const auto& call = b.calls[0];
    EXPECT_EQ(call["functionName"], "TestService.probe");
    EXPECT_EQ(call["params"], Json::array({"arg"}));
    EXPECT_EQ(call["sequence"], 1);
    EXPECT_TRUE(call.contains("stamp"));
    EXPECT_FALSE(call.contains("transaction"));
    EXPECT_EQ(TransactionManager::callsInFlight(), 0);
}

TEST_F(TransactionManagerTest, FlashRevisionIsSentAsAnInteger) {
    // SetUp has already started a session without a revision, so that state is dropped before the
    // new start.
    platform::ProcessState::resetAll();
    start(Json{{"flashRevision", "123"}});
    auto t = add("TestService.probe", true);
    ASSERT_TRUE(waitFor([&] { return t->completes.size() == 1; }));
    EXPECT_EQ(gw.batches().at(0).signedParams["flashRevision"], 123);
}

// Numbers that fit no int: a reply's code is no success, its time-zone
// offset is not taken, and a launch revision goes out as none.
TEST_F(TransactionManagerTest, NumbersThatFitNoIntAreNoSuccessAndChangeNothing) {
    platform::ProcessState::resetAll();
    start(Json{{"flashRevision", 1e300}});
    // A known offset is set first, so the check can tell an ignored reply value from one that was
    // taken.
    GlobalEngine::setInternalTimezoneOffset(3600);
    gw.onCall("TestService.huge", [](const Json&) { return Json{{"errorType", 1e300}, {"timezoneOffset", -1e300}}; });
    auto t = add("TestService.huge", true);
    ASSERT_TRUE(waitFor([&] { return t->faults.size() == 1; }));
    // The code 1e300 has no int form and is reported as -1, which keeps it from being read as 0,
    // the code for success.
    EXPECT_EQ(t->faults[0].first, -1);
    EXPECT_TRUE(t->completes.empty());
    EXPECT_EQ(GlobalEngine::getTimezoneOffsetInSeconds(), 3600);
    EXPECT_TRUE(gw.batches().at(0).signedParams["flashRevision"].is_null());
}

TEST_F(TransactionManagerTest, EighthTransactionSendsAtOnceAndAFlushFollowsEachReply) {
    std::vector<std::shared_ptr<TProbe>> ts;
    // Seven calls are one short of the batch size of eight; the one added after the pause fills
    // the batch and sends it without any clock time.
    for (int i = 0; i < 7; ++i) ts.push_back(add());
    settle();
    EXPECT_EQ(gw.batchCount(), 0u);
    ts.push_back(add());
    ASSERT_TRUE(waitFor([&] { return ts.back()->completes.size() == 1; }));
    EXPECT_EQ(gw.batches().at(0).calls.size(), 8u);

    // A whole-queue flush of ten: eight, then two straight after the reply.
    TransactionManager::disable();
    // While the manager is disabled, reaching eight does not trigger a send, so all ten are still
    // queued when the flush starts. The clock is not moved, so the last two go out because of the
    // reply.
    for (int i = 0; i < 10; ++i) ts.push_back(add());
    TransactionManager::enable();
    TransactionManager::sendAllTransactions(true);
    ASSERT_TRUE(waitFor([&] { return ts.back()->completes.size() == 1; }));
    ASSERT_EQ(gw.batchCount(), 3u);
    EXPECT_EQ(gw.batches()[1].calls.size(), 8u);
    EXPECT_EQ(gw.batches()[2].calls.size(), 2u);
}

TEST_F(TransactionManagerTest, QueueLimitFiresOnceAndNormalFollowsTheReply) {
    // With room for 50, the 31 calls added below cannot fill a batch and send themselves, so the
    // queue grows past its limit behind the call in flight.
    TransactionManager::setAmfMaxPerBatch(50);
    auto first = add("TestService.probe", true);  // in flight
    for (int i = 0; i < 31; ++i) add();
    EXPECT_EQ(std::count(events.begin(), events.end(), "exceeded_max_queued"), 1);
    TransactionManager::setAmfMaxPerBatch(8);
    ASSERT_TRUE(waitFor([&] { return first->completes.size() == 1; }));
    // 31 queued, still above the limit after the first reply; the flush drains it.
    advance(5000);
    ASSERT_TRUE(waitFor([&] { return gw.batchCount() == 2; })) << TransactionManager::transactionQueueLength();
    // The second batch takes up to 8 of the 31, which leaves 23 and brings the queue back below
    // the limit. The normal event must follow once, not once per batch.
    ASSERT_TRUE(waitFor([&] {
        return TransactionManager::transactionQueueLength() < 30 &&
               std::count(events.begin(), events.end(), "queue_normal") == 1;
    }));
}

// Results are handled in order until the retry code: a completes, while b and c stay in flight and
// form the next batch. An error on one call therefore does not repeat the calls before it.
TEST_F(TransactionManagerTest, PerCallRetryResendsFromThatCallAfterTwoSecondsEvenInDebugMode) {
    engine::Config::DEBUG_MODE = true;
    gw.callCodeNext("TestService.b", Transaction::RETRY_TRANSACTION);
    auto a = add("TestService.a");
    auto b = add("TestService.b");
    auto c = add("TestService.c", true);
    ASSERT_TRUE(waitFor([&] { return a->completes.size() == 1 && TransactionManager::retryCount() == 1; }));
    EXPECT_TRUE(b->completes.empty());
    EXPECT_EQ(TransactionManager::lastFunc(), "TestService.b");
    EXPECT_EQ(TransactionManager::lastError(), "28");
    EXPECT_EQ(TransactionManager::callsInFlight(), 2);
    // One millisecond short of the 2 s pause nothing may go out; the next millisecond releases the
    // resend.
    advance(1999);
    settle();
    EXPECT_EQ(gw.batchCount(), 1u);
    advance(1);
    ASSERT_TRUE(waitFor([&] { return c->completes.size() == 1; }));
    const auto again = gw.batches().at(1);
    EXPECT_EQ(again.retryCount, 1);
    ASSERT_EQ(again.calls.size(), 2u);
    EXPECT_EQ(again.calls[0]["functionName"], "TestService.b");
    EXPECT_EQ(again.calls[0]["sequence"], 2);  // same record, same number
    EXPECT_EQ(b->completes.size(), 1u);
    // A successful reply clears the counter, so a later failure starts again with the shortest
    // pause.
    EXPECT_EQ(TransactionManager::retryCount(), 0);
}

TEST_F(TransactionManagerTest, ForceReloadGivesTheCallUpAndTheOnesBehindItAreNotStranded) {
    // b cannot fault the session: c behind it is sent again and delivered.
    gw.callCodeNext("TestService.b", Transaction::FORCE_RELOAD);
    auto a = add("TestService.a");
    // The add() helper makes faultable probes, so this one is built by hand to have its loss leave
    // the session in sync.
    auto b = std::make_shared<TProbe>("TestService.b", false);
    TransactionManager::addTransaction(b);
    auto c = add("TestService.c", true);
    ASSERT_TRUE(waitFor([&] { return b->faults.size() == 1; }));
    EXPECT_EQ(a->completes.size(), 1u);
    EXPECT_EQ(b->faults[0].first, 29);
    EXPECT_TRUE(TransactionManager::inSync());
    // Long enough to cover the pause before c is sent again.
    advance(16000);
    ASSERT_TRUE(waitFor([&] { return c->completes.size() == 1; }));
    EXPECT_EQ(TransactionManager::callsInFlight(), 0);
}

// The same code on a faultable call ends the session. The fault event for b comes before the
// out-of-sync event, and c, which got no result of its own, is faulted with the same code 29 so
// that its owner is not left waiting.
TEST_F(TransactionManagerTest, ForceReloadOfAFaultableCallGoesOutOfSyncAndReleasesTheRest) {
    gw.callCodeNext("TestService.b", Transaction::FORCE_RELOAD);
    add("TestService.a");
    auto b = add("TestService.b");
    auto c = add("TestService.c", true);
    ASSERT_TRUE(waitFor([&] { return b->faults.size() == 1; }));
    EXPECT_EQ(events, (std::vector<std::string>{"fault", "out_of_sync"}));
    EXPECT_FALSE(TransactionManager::inSync());
    ASSERT_EQ(c->faults.size(), 1u);
    EXPECT_EQ(c->faults[0].first, 29);
    EXPECT_EQ(TransactionManager::callsInFlight(), 0);
}

TEST_F(TransactionManagerTest, TransportFailuresBackOffThenGiveTheFirstCallUp) {
    engine::Config::DEBUG_MODE = true;  // the pauses stay 2, 4, 8, 16 s
    // Five failures cover the first send and four resends; the fifth failure finds no retry left.
    gw.httpStatusNext(500, 5);
    auto t = add("TestService.probe", true);
    for (int k = 1; k <= 4; ++k) {
        ASSERT_TRUE(waitFor([&] { return TransactionManager::retryCount() == k; })) << k;
        // Doubles with the count: 1000 shifted by 1 is 2000 ms, by 4 it is 16000 ms.
        const int64_t pause = int64_t{1000} << k;
        advance(pause - 1);
        settle();
        // Before the pause ends there are k batches: the first send and k - 1 resends. Batch k,
        // counted from 0, is the one that carries retry count k.
        EXPECT_EQ(gw.batchCount(), static_cast<size_t>(k));
        advance(1);
        ASSERT_TRUE(waitFor([&] { return gw.batchCount() == static_cast<size_t>(k + 1); }));
        EXPECT_EQ(gw.batches()[k].retryCount, k);
    }
    ASSERT_TRUE(waitFor([&] { return t->faults.size() == 1; }));
    EXPECT_EQ(t->faults[0], (std::pair<int, std::string>{4, "io failure"}));
    EXPECT_EQ(events, (std::vector<std::string>{"fault", "out_of_sync"}));
    // A call that was given up is named in the fault event, unlike a rejected batch.
    EXPECT_EQ(faultHadTransaction, std::vector<bool>{true});
}

TEST_F(TransactionManagerTest, EachTransportFailureReachesTheGivenUpCallWithItsCode) {
    struct Case {
        const char* name;
        std::function<void()> script;
        std::pair<int, std::string> fault;
    };
    // The code tells the owner which layer failed: the HTTP status, a body that is no packet, a
    // fault from the gateway, or an address that is refused before anything is sent.
    const std::vector<Case> cases = {
        {"http status", [&] { gw.httpStatusNext(503); }, {4, "io failure"}},
        {"no packet", [&] { gw.garbageNext(); }, {2, "net status failure"}},
        {"remoting fault", [&] { gw.remotingFaultNext(); }, {1, "transport failure"}},
        {"gateway not on the web",
         [] { engine::Config::SERVICES_GATEWAY_PATH = "gateway.php"; },
         {5, "security failure"}},
    };
    for (const auto& c : cases) {
        platform::ProcessState::resetAll();
        start(Json::object());
        TransactionManager::setAmfMaxRetries(0);  // the first failure gives the call up
        // The script runs after the restart and before the send, so it shapes just the one request
        // that follows.
        c.script();
        auto t = std::make_shared<TProbe>("TestService.probe", false);
        TransactionManager::addTransaction(t, true);
        ASSERT_TRUE(waitFor([&] { return t->faults.size() == 1; })) << c.name;
        EXPECT_EQ(t->faults[0], c.fault) << c.name;
        EXPECT_TRUE(TransactionManager::inSync()) << c.name;  // not faultable
    }
}

// A missing reply counts like a per-call retry code, hence the last error 28. The two failures
// share one counter, so the second pause is 4 s and the third batch carries retry count 2.
TEST_F(TransactionManagerTest, RemotingFaultAndMissingReplyAreRetried) {
    gw.remotingFaultNext();
    gw.noReplyNext();
    auto t = add("TestService.probe", true);
    ASSERT_TRUE(waitFor([&] { return TransactionManager::retryCount() == 1; }));
    advance(2000);
    ASSERT_TRUE(waitFor([&] { return TransactionManager::retryCount() == 2; }));
    EXPECT_EQ(TransactionManager::lastError(), "28");
    advance(4000);
    ASSERT_TRUE(waitFor([&] { return t->completes.size() == 1; }));
    EXPECT_EQ(gw.batches().back().retryCount, 2);
}

TEST_F(TransactionManagerTest, SessionAndVersionCodesGoOutOfSyncWithoutRetry) {
    struct Case {
        int code;
        std::vector<std::string> events;
    };
    // For these codes the out-of-sync event comes first, the reverse of a single call that is
    // given up. Code 10 brings a version event instead of a fault.
    for (const Case& k : {Case{10, {"out_of_sync", "version_mismatch"}}, Case{26, {"out_of_sync", "fault"}},
                          Case{27, {"out_of_sync", "fault"}}}) {
        platform::ProcessState::resetAll();
        // The process reset does not touch the fixture's own fields, so events of the previous
        // case would otherwise be compared too.
        events.clear();
        faultHadTransaction.clear();
        start(Json::object());
        gw.failNextBatch(k.code, "rejected");
        auto t = add("TestService.probe", true);
        ASSERT_TRUE(waitFor([&] { return !TransactionManager::inSync(); })) << k.code;
        EXPECT_EQ(events, k.events) << k.code;
        if (k.code != 10) {
            // The batch as a whole was rejected, so the fault event has no transaction to name.
            EXPECT_EQ(faultHadTransaction, std::vector<bool>{false});
        }
        // The call is released, not stranded; nothing is retried or added later.
        ASSERT_EQ(t->faults.size(), 1u);
        EXPECT_EQ(t->faults[0].first, k.code);
        const size_t sent = gw.batchCount();
        // 20 s is more than the longest retry pause of 16 s, so a pending resend would show up as
        // another batch. The call added afterwards is dropped instead of being queued.
        advance(20000);
        add("TestService.later", true);
        settle();
        EXPECT_EQ(gw.batchCount(), sent);
        EXPECT_EQ(TransactionManager::transactionQueueLength(), 0);
    }
}

// Results are matched to calls by position, so a reply with another count cannot be trusted for
// any of them. Nothing is completed and the whole batch is sent again after 2 s.
TEST_F(TransactionManagerTest, ReplyOfTheWrongLengthIsRetriedNotStranded) {
    gw.wrongLengthNext();
    auto t = add("TestService.probe", true);
    ASSERT_TRUE(waitFor([&] { return TransactionManager::retryCount() == 1; }));
    EXPECT_TRUE(t->completes.empty());
    advance(2000);
    ASSERT_TRUE(waitFor([&] { return t->completes.size() == 1; }));
    EXPECT_EQ(t->completes.size(), 1u);
}

TEST_F(TransactionManagerTest, ReplyCanReplaceSignedParametersAndBatchLimitsWithinBounds) {
    // The entry "qySig" is an object here: it holds the complete new set of signed parameters, not
    // just the signature.
    gw.replyExtraNext(
        Json{{"qySig", {{"qySnid", "2"}, {"qySig", "new"}}}, {"amfMaxWait", 2000}, {"amfMaxPerBatch", 4}});
    auto t = add("TestService.probe", true);
    ASSERT_TRUE(waitFor([&] { return t->completes.size() == 1; }));
    EXPECT_EQ(TransactionManager::additionalSignedParams()["qySig"], "new");
    EXPECT_EQ(TransactionManager::amfMaxWait(), 2000);
    EXPECT_EQ(TransactionManager::amfMaxPerBatch(), 4);
    auto u = add();
    advance(3000);  // due 2 s after it was queued, at the next one-second tick
    ASSERT_TRUE(waitFor([&] { return u->completes.size() == 1; }));
    EXPECT_EQ(gw.batches().back().signedParams["qySig"], "new");

    // Both values lie outside the allowed range, 1 ms too short and 1000000 calls too many. They
    // are moved to the nearest bound rather than ignored, which would have left 2000 and 4 in
    // place.
    gw.replyExtraNext(Json{{"amfMaxWait", 1}, {"amfMaxPerBatch", 1000000}});
    auto v = add("TestService.probe", true);
    ASSERT_TRUE(waitFor([&] { return v->completes.size() == 1; }));
    EXPECT_EQ(TransactionManager::amfMaxWait(), TransactionManager::MIN_WAIT_MS);
    EXPECT_EQ(TransactionManager::amfMaxPerBatch(), TransactionManager::MAX_PER_BATCH);
}

TEST_F(TransactionManagerTest, DataClientModeLetsOnlyWhitelistedTransactionsThrough) {
    platform::ProcessState::resetAll();
    start(Json{{"corvane", "1"}});
    // The session start is not on the list for this mode, so it is discarded on adding and does
    // not wait in the queue.
    TransactionManager::addTransaction(
        std::make_shared<engine::TStartSession>(std::vector<std::string>{"user"}, nullptr));
    EXPECT_FALSE(TransactionManager::canSendTransactions());
    EXPECT_EQ(TransactionManager::transactionQueueLength(), 0);
    TransactionManager::addTransaction(std::make_shared<engine::TSendNeighborRequest>(std::vector<std::string>{"7"}),
                                       true);
    EXPECT_EQ(TransactionManager::transactionQueueLength(), 0);  // sent at once
    ASSERT_TRUE(waitFor([&] { return gw.batchCount() == 1; }));
    EXPECT_EQ(gw.batches()[0].calls[0]["functionName"], "CommonService.neighborRequest");
    // No reference was given, so the request goes out with the default "unknown".
    EXPECT_EQ(gw.batches()[0].calls[0]["params"], Json::array({"unknown"}));
    // The data client's neighbour handler sends its requests the same way.
    ASSERT_TRUE(waitFor([&] { return TransactionManager::callsInFlight() == 0; }));
    engine::CorvaneNeighborHandler().sendNeighborRequest({"8"}, "bar");
    ASSERT_TRUE(waitFor([&] { return gw.batchCount() == 2; }));
    EXPECT_EQ(gw.batches()[1].calls[0]["params"], Json::array({"bar"}));
}

// Asking to send at once still posts a batch after the call was dropped, so the gateway sees a
// request with an empty call list.
TEST_F(TransactionManagerTest, TransactionThatCannotPerformIsDroppedAndAnEmptyBatchGoesOut) {
    auto t = std::make_shared<TProbe>();
    t->setCanPerform(false);
    TransactionManager::addTransaction(t, true);
    ASSERT_TRUE(waitFor([&] { return gw.batchCount() == 1; }));
    EXPECT_TRUE(gw.batches()[0].calls.empty());
    EXPECT_EQ(TransactionManager::transactionQueueLength(), 0);
}

// A non-zero code faults the call with the reply's error text. Code 0 without data calls neither
// callback, and the reply can be read only through the raw result. The game hook sees both
// replies, the failed one included.
TEST_F(TransactionManagerTest, PerCallResultsReachTheTransaction) {
    gw.onCall("TestService.err", [](const Json&) { return Json{{"errorType", 5}, {"errorData", "no such item"}}; });
    gw.onCall("TestService.bare", [](const Json&) { return Json{{"errorType", 0}, {"serverTime", 100}}; });
    std::vector<Json> seen;
    Transaction::gameOnAmfComplete().install(qrxtest::wiringKey(), [&](const Json& r) { seen.push_back(r); });
    // The clock is set far ahead of the reply's server time of 100, so accepting that value would
    // turn time back visibly.
    GlobalEngine::setInternalServerTime(2000000000);
    auto err = add("TestService.err");
    auto bare = add("TestService.bare", true);
    ASSERT_TRUE(waitFor([&] { return err->faults.size() == 1 && seen.size() == 2; }));
    EXPECT_EQ(err->faults[0], (std::pair<int, std::string>{5, "no such item"}));
    EXPECT_TRUE(bare->completes.empty());
    EXPECT_TRUE(bare->faults.empty());
    EXPECT_EQ(bare->rawResult()["serverTime"], 100);
    EXPECT_GE(GlobalEngine::getTimerInSeconds(), 2000000000);  // an earlier time is not taken
}

}  // namespace
