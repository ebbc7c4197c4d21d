#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Singleton.h"
#include "platform/events/EventDispatcher.h"

namespace engine {

class Transaction;

/// Turns the game's server calls into batches: queued transactions are
/// performed into call records and sent together as one remoting call
/// (the engine option `baseService`, "EngineService.dispatchBatch") to the
/// gateway; the reply's per-call results go back by position. Failed
/// batches are retried after 2, 4, 8 and 16 s and then their first call is
/// given up. The manager keeps the client's in-sync flag: once the server
/// rejects the session or the version, or a call that must not fail is
/// given up, nothing more is sent.
///
/// Every operation belongs to the class; the instance (getInstance) only
/// carries the events (TransactionEvent, TransactionFaultEvent).
class TransactionManager : public platform::EventDispatcher, public platform::Singleton<TransactionManager> {
public:
    using Json = nlohmann::ordered_json;
    static constexpr int DEFAULT_MAX_QUEUED = 30;
    /// Bounds on what a batch reply may set (a reply is outside input).
    static constexpr int MIN_PER_BATCH = 1;
    static constexpr int MAX_PER_BATCH = 64;
    static constexpr int MIN_WAIT_MS = 250;
    static constexpr int MAX_WAIT_MS = 60000;

    /// Copies the "qy" set into the signed parameters and starts the
    /// inactivity and batch timers.
    static void initialize();
    /// initialize has run.
    static bool initialized();
    static void resetState();

    static void addTransaction(std::shared_ptr<Transaction> transaction, bool sendNow = false);
    /// Makes a call record (only Transaction::signedCall uses it).
    static void batchCall(Transaction& transaction, const std::string& functionName, Json params);
    static void sendAllTransactions(bool flushAll);
    /// An init transaction has been added.
    static bool canSendTransactions();

    static bool inSync();
    /// Setting false dispatches "out_of_sync", each time.
    static void setInSync(bool on);
    /// The signed session parameters; writing replaces the whole object.
    static const Json& additionalSignedParams();
    static void setAdditionalSignedParams(Json p);
    static const std::string& lastError();
    static const std::string& lastFunc();
    static int transactionQueueLength();
    /// Calls performed and not yet delivered or given up.
    static int callsInFlight();
    /// Failed attempts of the batch in flight (the third argument of a re-send).
    static int retryCount();

    static int maxQueued();
    static void setMaxQueued(int n);
    static int amfMaxPerBatch();
    static void setAmfMaxPerBatch(int n);
    static int amfMaxWait();
    static void setAmfMaxWait(int ms);
    static int amfMaxRetries();
    static void setAmfMaxRetries(int n);
    /// Called with the whole reply after each batch that needed no failure handling.
    static void setBatchCompleteCallback(std::function<void(const Json&)> callback);
    /// Stop and restart the batch timer: while stopped nothing is sent.
    static void disable();
    static void enable();

    /// The pause before retry number `retryCount` (1 = first): 2, 4, 8, 16 s.
    /// It does not follow the debug switch, which the game turns on at every
    /// start (a 1 ms pause would hammer the server with retries).
    static int64_t retryPauseMs(int retryCount);

public:
    TransactionManager() = default;

private:
    struct CallRecord;
    static std::deque<CallRecord>& inFlight();
    static void onAmfBatchSend(bool forced, bool retry);
    static void onAmfBatchComplete(const Json& reply);
    static void onAmfBatchFault(const Json& fault, int code, const std::string& message);
    static void scheduleRetry();
    static void onRetrySend();
    static void deliver(CallRecord& record, const Json& result);
    static void giveUp(CallRecord& record, const Json& fault, int code, const std::string& message);
    static void giveUpAllInFlight(int code, const std::string& message);
};

}  // namespace engine
