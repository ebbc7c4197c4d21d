/*
 * Queues transactions, performs them into call records, sends the records as one batch and hands
 * the results back by position. addTransaction or the batch timer leads to onAmfBatchSend, whose
 * perform() calls come back through batchCall and fill the in-flight deque. The reply goes to
 * onAmfBatchComplete, which delivers and removes calls from the front; failures go to
 * onAmfBatchFault, which schedules a retry or gives the front call up. Everything shares one State
 * plus that deque, and a new batch starts only when the deque is empty. initialize must run first,
 * because without a running batch timer nothing is sent.
 */
#include "Engine/Transactions/TransactionManager.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <exception>
#include <optional>
#include <vector>

#include "Engine/Config.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Managers/ErrorManager.h"
#include "Engine/QEngineOptions.h"
#include "Engine/Transactions/AMFConnection.h"
#include "Engine/Transactions/Transaction.h"
#include "Engine/Transactions/TransactionEvent.h"
#include "Engine/Utils/Utilities.h"
#include "platform/core/Text.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Timer.h"

namespace engine {

// One remote call waiting for its result. The record stays in the deque through retries, so a
// re-send carries the same stamp and sequence as the first attempt.
struct TransactionManager::CallRecord {
    double stamp = 0;
    std::string functionName;
    Json params;
    std::shared_ptr<Transaction> transaction;
    int sequence = 0;
    Json extra;  // the transaction's batch-call fields

    Json wireForm() const {
        Json w{{"stamp", stamp}, {"functionName", functionName}, {"params", params}, {"sequence", sequence}};
        // The extra fields are written last, so one named like a standard field, for example
        // "stamp", replaces it on the wire.
        if (extra.is_object())
            for (const auto& [k, v] : extra.items()) w[k] = v;
        return w;
    }
};

namespace {

struct State {
    std::unique_ptr<AMFConnection> connection;
    std::deque<std::shared_ptr<Transaction>> transactions;
    int sequenceNumber = 0;
    std::shared_ptr<platform::Timer> batchTimer;
    // Id of the pending retry timeout; 0 means none is pending, which scheduleRetry relies on to
    // keep a single one.
    uint64_t retryTimer = 0;
    std::shared_ptr<platform::Timer> inactivityTimer;
    std::optional<double> ageOfOldestCall;  // none: a batch is due at once
    // Countdown of a flush: while it is above 0, each processed reply tries to send the next batch
    // at once instead of waiting for the timer.
    int numBatchCalls = 0;
    int retrySequence = 0;
    int retryCount = 0;
    std::string lastFunc = "0";
    std::string lastError = "0";
    bool inSync = true;
    bool queueLimitExceeded = false;
    bool canSend = false;
    bool initialized = false;
    // True between a send and its reply or fault. It lets enable tell calls that await an answer
    // from calls that need another send.
    bool batchOutstanding = false;
    nlohmann::ordered_json signedParams = nlohmann::ordered_json::object();
    std::function<void(const nlohmann::ordered_json&)> batchComplete;
    int maxQueued = TransactionManager::DEFAULT_MAX_QUEUED;
    int amfMaxPerBatch = 8;
    int amfMaxWait = 5000;
    int amfMaxRetries = 4;
};

// The state is built on first use, and the reset hook is registered at the same moment, once.
State& st() {
    static State s;
    static const platform::ProcessResetHook resetHook([] { TransactionManager::resetState(); });
    return s;
}

// Gives -1 for anything without a usable numeric errorType, so a malformed reply cannot pass for
// code 0, success.
int codeOf(const nlohmann::ordered_json& v) {
    if (!v.is_object()) return -1;
    auto it = v.find("errorType");
    if (it == v.end() || !it->is_number()) return -1;
    return Utilities::toInt32Checked(it->get<double>()).value_or(-1);
}

std::string textOf(const nlohmann::ordered_json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return "";
    return v.dump();
}

std::string errorDataOf(const nlohmann::ordered_json& v) {
    if (!v.is_object()) return "";
    auto it = v.find("errorData");
    return it == v.end() ? std::string() : textOf(*it);
}

void dispatch(platform::Event& e) { TransactionManager::getInstance().dispatchEvent(e); }
void dispatchType(const char* type, std::shared_ptr<Transaction> t = nullptr) {
    TransactionEvent e(type, std::move(t));
    dispatch(e);
}

bool corvaneMode() { return GlobalEngine::isCorvaneMode(); }

// The age mark runs on the process clock: it only measures waits, and the
// server-synchronised clock moves by frames and jumps when a server time lands.
double now() { return static_cast<double>(platform::getTimer()); }

// Clamps as a double before the cast, so a huge or infinite number cannot overflow the int. With
// bounds 1 to 64, 500 gives 64, 0 gives 1 and 2.9 gives 2; a string or NaN keeps the fallback.
int clampInt(const nlohmann::ordered_json& v, int lo, int hi, int fallback) {
    if (!v.is_number()) return fallback;
    const double d = v.get<double>();
    if (std::isnan(d)) return fallback;
    return static_cast<int>(std::clamp(d, double(lo), double(hi)));
}

}  // namespace

// The calls in flight, in sequence order.
std::deque<TransactionManager::CallRecord>& TransactionManager::inFlight() {
    // Emptied by resetState (a reset hook registered here would be added
    // while the process reset runs the hooks).
    static std::deque<TransactionManager::CallRecord> calls;
    return calls;
}

// The retry timeout is cancelled before the state is overwritten, since its id would be lost and
// it would still fire into the fresh state. The in-flight deque lives outside State and has to be
// cleared separately.
void TransactionManager::resetState() {
    auto& s = st();
    if (s.retryTimer) platform::clearTimeout(s.retryTimer);
    s = State{};
    inFlight().clear();
}

void TransactionManager::initialize() {
    auto& s = st();
    for (auto& [k, v] : GlobalEngine::qyParams().items()) s.signedParams[k] = v;
    s.initialized = true;
    getInstance();
    s.inactivityTimer = std::make_shared<platform::Timer>(static_cast<int64_t>(Config::TRANSACTION_INACTIVITY_SECONDS));
    s.inactivityTimer->addEventListener(platform::TimerEvent::TIMER,
                                        [](platform::Event&) { dispatchType(TransactionEvent::INACTIVE); });
    s.inactivityTimer->start();
    // A repeated initialize keeps the existing batch timer, so there are never two of them
    // sending. Its ticks are unforced: they send only when the oldest wait has reached amfMaxWait.
    if (!s.batchTimer) {
        s.batchTimer = std::make_shared<platform::Timer>(1000);
        s.batchTimer->addEventListener(platform::TimerEvent::TIMER,
                                       [](platform::Event&) { onAmfBatchSend(false, false); });
        s.batchTimer->start();
    }
}

bool TransactionManager::initialized() { return st().initialized; }

int64_t TransactionManager::retryPauseMs(int retryCount) {
    // The clamp keeps the shift in range, and the 64-bit type holds the largest product, 2^30 *
    // 1000. A count of 0, possible when enable schedules a retry, is treated as 1 and gives 2000;
    // 3 gives 8000.
    const int n = retryCount < 1 ? 1 : (retryCount > 30 ? 30 : retryCount);
    return (int64_t{1} << n) * 1000;
}

void TransactionManager::addTransaction(std::shared_ptr<Transaction> t, bool sendNow) {
    if (!t) return;
    auto& s = st();
    if (corvaneMode() && !t->isCorvaneWhiteListed()) {
        GlobalEngine::warning("TransactionManager",
                              "Sending transactions through the TransactionManager is not supported while in Corvane "
                              "mode. Attempted Transaction: [object " +
                                  t->className() + "]");
        return;
    }
    // Set before the sync check below, so an init transaction opens sending even if it is itself
    // dropped for being out of sync.
    if (t->isInitTransaction()) s.canSend = true;
    if (Config::DEBUG_MODE && !s.canSend && GlobalEngine::hasFlashVar("corvane") && !corvaneMode())
        GlobalEngine::log("TransactionManager",
                          "Error: transaction added before transactions have been initialized.  This will fail on "
                          "the back end.");
    if (!s.inSync) {
        GlobalEngine::log("TransactionManager", "Suppressing transaction because we're oos");
        return;
    }
    t->preAddTransaction();
    // Only the first transaction in an empty queue starts the wait; later ones join it, so a
    // steady trickle cannot keep postponing the batch.
    if (s.transactions.empty()) s.ageOfOldestCall = now();
    GlobalEngine::log("TransactionManager", "Adding transaction " + t->className());
    s.transactions.push_back(t);
    dispatchType(TransactionEvent::ADDED, t);
    // sendNow skips the wait but not the batch in flight: with calls outstanding the transaction
    // stays queued. Otherwise a full batch goes out early; with amfMaxPerBatch at 8, the eighth
    // queued transaction triggers a flush.
    if (sendNow) {
        sendAllTransactions(false);
    } else if (static_cast<int>(s.transactions.size()) >= s.amfMaxPerBatch && inFlight().empty()) {
        sendAllTransactions(true);
    }
    // Measured after the possible send, so transactions that just left the queue do not count. The
    // flag limits this to one event per crossing; onAmfBatchComplete clears it once the queue is
    // below the limit again.
    if (static_cast<int>(s.transactions.size()) >= s.maxQueued && !s.queueLimitExceeded) {
        s.queueLimitExceeded = true;
        dispatchType(TransactionEvent::QUEUE_LIMIT_EXCEEDED);
    }
    t->postAddTransaction();
}

// Meant to run inside perform(), while onAmfBatchSend is filling the batch. A record added after
// the send would make the deque longer than the reply's result array, and the two are matched by
// length. Nothing is sent from here.
void TransactionManager::batchCall(Transaction& t, const std::string& functionName, Json params) {
    auto& s = st();
    if (!s.inSync) {
        ErrorManager::addError("Unable to batch call because client is out-of-sync! (function: " + functionName + ")");
        return;
    }
    CallRecord r;
    r.stamp = GlobalEngine::serverTime();
    r.functionName = functionName;
    r.params = params.is_array() ? std::move(params) : Json::array();
    // This shared pointer keeps the transaction alive after it has left the queue, until its
    // result is delivered or it is given up.
    r.transaction = t.self();
    r.sequence = ++s.sequenceNumber;
    r.extra = t.getBatchCallParams();
    inFlight().push_back(std::move(r));
}

void TransactionManager::sendAllTransactions(bool flushAll) {
    auto& s = st();
    // With 20 queued transactions of one call each and 8 per batch, the count starts at 20 and
    // falls to 12, 4 and 0 as the replies arrive, so three batches follow each other without
    // waiting.
    if (flushAll) s.numBatchCalls = static_cast<int>(s.transactions.size());
    onAmfBatchSend(true, false);
}

// Fills and sends one batch. A normal send needs an empty in-flight deque and something queued; a
// retry goes out with the calls still there, topped up from the queue if there is room. `forced`
// skips only the age check, so a stopped timer holds back forced sends and retries as well.
void TransactionManager::onAmfBatchSend(bool forced, bool retry) {
    auto& s = st();
    auto& calls = inFlight();
    if (!((calls.empty() && !s.transactions.empty()) || retry)) return;
    if (!s.batchTimer || !s.batchTimer->running()) return;
    if (!(!s.ageOfOldestCall || now() - *s.ageOfOldestCall >= s.amfMaxWait || forced)) return;
    // Stopping the timer also guards against re-entry: a perform() that adds a transaction with
    // sendNow gets back here and returns at the running check instead of sending a half-filled
    // batch.
    s.batchTimer->stop();
    // The limit is checked between transactions, not calls. With a limit of 8 and 7 calls
    // collected, a transaction that makes 3 calls brings the batch to 10.
    while (!s.transactions.empty() && static_cast<int>(calls.size()) < s.amfMaxPerBatch) {
        auto t = s.transactions.front();
        s.transactions.pop_front();
        if (!t->canPerform()) continue;
        try {
            t->perform();
        } catch (const std::exception& e) {
            // One broken transaction must not leave the batch timer stopped.
            ErrorManager::addError(std::string("Transaction perform failed: ") + e.what());
        }
    }
    GlobalEngine::log("AMFBatch", "Executing " + std::to_string(calls.size()) + " in a batch");

    // Works on a copy, so the revision added below does not end up in the stored parameters. The
    // key is always sent, as null when no integer can be read from the flash var.
    Json signedParams = s.signedParams.is_object() ? s.signedParams : Json::object();
    const Json rev = GlobalEngine::getFlashVar("flashRevision");
    std::optional<int32_t> revision;
    if (rev.is_string()) revision = platform::leadingInt(rev.get<std::string>());
    if (rev.is_number()) revision = Utilities::toInt32Checked(rev.get<double>());
    signedParams["flashRevision"] = revision ? Json(*revision) : Json();

    Json wire = Json::array();
    for (const auto& c : calls) wire.push_back(c.wireForm());

    if (!s.connection)
        s.connection = std::make_unique<AMFConnection>([](const Json& reply) { onAmfBatchComplete(reply); },
                                                       [](const Json& fault, int code, const std::string& msg) {
                                                           st().batchOutstanding = false;
                                                           onAmfBatchFault(fault, code, msg);
                                                       });
    // Set before the call, so that a reply or fault arriving during it finds the flag already true
    // and can clear it.
    s.batchOutstanding = true;
    const std::string method =
        GlobalEngine::engineOptions ? GlobalEngine::engineOptions->baseService : "EngineService.dispatchBatch";
    s.connection->call(method, {platform::AmfValue::fromJson(signedParams), platform::AmfValue::fromJson(wire),
                                platform::AmfValue::integer(s.retryCount)});
    dispatchType(TransactionEvent::BATCH_SEND);
    // The wait for the next batch counts from this send, also for transactions that are still
    // queued.
    s.ageOfOldestCall = now();
    if (s.batchTimer) s.batchTimer->start();
}

void TransactionManager::deliver(CallRecord& record, const Json& result) {
    if (record.transaction) record.transaction->onAmfComplete(result);
}

void TransactionManager::giveUp(CallRecord& record, const Json& fault, int code, const std::string& message) {
    if (record.transaction) record.transaction->onAmfFault(fault, code, message);
}

// Callers set the client out of sync first. batchCall then refuses new calls, so a failure handler
// that tries to make one cannot keep refilling the deque this loop drains. Each record is removed
// before its handler runs.
void TransactionManager::giveUpAllInFlight(int code, const std::string& message) {
    // Out of sync, nothing will ever send these again: their transactions
    // hear of it now instead of waiting for ever.
    auto& calls = inFlight();
    while (!calls.empty()) {
        CallRecord r = std::move(calls.front());
        calls.pop_front();
        giveUp(r, Json(), code, message);
    }
}

// Sorts a reply into delivered, retried or fatal. Per-call codes other than RETRY_TRANSACTION and
// FORCE_RELOAD are no batch failure: the result is delivered and the transaction turns it into
// onFault itself.
void TransactionManager::onAmfBatchComplete(const Json& reply) {
    auto& s = st();
    auto& calls = inFlight();
    s.batchOutstanding = false;
    bool failure = false;
    int code = 0;
    std::string func = "batch";
    std::string data;
    const int batchCode = codeOf(reply);
    if (reply.is_object() && batchCode == 0) {
        if (s.inactivityTimer) {
            s.inactivityTimer->reset();
            s.inactivityTimer->start();
        }
        const auto it = reply.find("data");
        // Results carry their meaning by position alone, so a list of another length cannot be
        // matched to calls and none of it is delivered.
        if (it != reply.end() && it->is_array() && it->size() == calls.size()) {
            const Json results = *it;
            if (reply.contains("qySig")) GlobalEngine::setQyParams(reply["qySig"]);
            if (reply.contains("amfMaxWait"))
                s.amfMaxWait = clampInt(reply["amfMaxWait"], MIN_WAIT_MS, MAX_WAIT_MS, s.amfMaxWait);
            if (reply.contains("amfMaxPerBatch"))
                s.amfMaxPerBatch = clampInt(reply["amfMaxPerBatch"], MIN_PER_BATCH, MAX_PER_BATCH, s.amfMaxPerBatch);
            for (const auto& result : results) {
                // Handlers run inside this loop and may empty the deque, for example through
                // resetState.
                if (calls.empty()) break;
                const int c = codeOf(result);
                // The call stays at the front and the loop stops. If the third of five results
                // asks for a retry, the first two are already delivered and removed, and only
                // calls three to five are sent again.
                if (c == Transaction::RETRY_TRANSACTION) {
                    failure = true;
                    code = c;
                    data = errorDataOf(result);
                    func = calls.front().functionName;
                    break;
                }
                if (c == Transaction::FORCE_RELOAD) {
                    failure = true;
                    code = c;
                    data = errorDataOf(result);
                    // Puts the count past the limit, so onAmfBatchFault gives this call up at
                    // once: with 4 retries allowed it becomes 5 here and 6 there.
                    s.retryCount = s.amfMaxRetries + 1;
                    break;
                }
                // Taken out of the deque before delivery, so the record stays valid whatever the
                // handler does to the deque.
                CallRecord r = std::move(calls.front());
                calls.pop_front();
                deliver(r, result);
                if (s.numBatchCalls > 0) --s.numBatchCalls;
                dispatchType(TransactionEvent::COMPLETED, r.transaction);
            }
            if (!failure && s.batchComplete) s.batchComplete(reply);
            if (s.numBatchCalls > 0) onAmfBatchSend(true, false);
        } else {
            const std::string msg = "batch results is not an array of length " + std::to_string(calls.size());
            GlobalEngine::log("AMFBatch", "ERROR - " + msg);
            // Retried like any failed batch, so the calls are neither lost nor stranded.
            failure = true;
            code = Transaction::RETRY_TRANSACTION;
            data = msg;
        }
    } else if (reply.is_object()) {
        code = batchCode;
        data = errorDataOf(reply);
        // The session or version was rejected, so a retry cannot help. The flag falls first,
        // listeners hear of it next, and the waiting transactions get their fault last. Other
        // batch codes, -1 included, are retried.
        if (code == Transaction::AUTH_NO_USER_ID || code == Transaction::AUTH_NO_SESSION) {
            setInSync(false);
            TransactionFaultEvent e(TransactionFaultEvent::FAULT, nullptr, code, data);
            dispatch(e);
            giveUpAllInFlight(code, data);
        } else if (code == Transaction::OUTDATED_GAME_VERSION) {
            setInSync(false);
            dispatchType(TransactionEvent::VERSION_MISMATCH);
            giveUpAllInFlight(code, data);
        } else {
            failure = true;
        }
    } else {
        failure = true;
        code = Transaction::RETRY_TRANSACTION;
    }
    if (failure) {
        s.lastError = std::to_string(code);
        s.lastFunc = func;
        onAmfBatchFault(Json(), code, data);
    } else {
        s.retryCount = 0;
        s.retrySequence = 0;
    }
    if (static_cast<int>(s.transactions.size()) < s.maxQueued && s.queueLimitExceeded) {
        s.queueLimitExceeded = false;
        dispatchType(TransactionEvent::QUEUE_LIMIT_NORMAL);
    }
}

// Handles a failed attempt, from the transport or from a reply. With 4 retries allowed, failures
// one to four schedule a re-send and the fifth gives up the front call. The count returns to 0
// only when a reply needs no failure handling, so a sixth failure in a row gives up the next call
// straight away.
void TransactionManager::onAmfBatchFault(const Json& fault, int code, const std::string& message) {
    auto& s = st();
    auto& calls = inFlight();
    if (!calls.empty()) {
        s.retrySequence = calls.front().sequence;
        ++s.retryCount;
        if (s.retryCount <= s.amfMaxRetries) {
            scheduleRetry();
        } else {
            CallRecord r = std::move(calls.front());
            calls.pop_front();
            // Losing a faultable transaction's call puts the client out of sync and ends the whole
            // batch. For others only this call is dropped, and the ones behind it get another
            // attempt.
            if (r.transaction && r.transaction->isFaultable()) {
                TransactionFaultEvent e(TransactionFaultEvent::FAULT, r.transaction, code, message);
                dispatch(e);
                setInSync(false);
            }
            giveUp(r, fault, code, message);
            // The calls behind it would otherwise block every later batch.
            if (!s.inSync)
                giveUpAllInFlight(code, message);
            else if (!calls.empty())
                scheduleRetry();
        }
    }
    GlobalEngine::log("AMFBatch", "Batch exec FAIL result = " + (fault.is_null() ? std::string("null") : fault.dump()));
}

void TransactionManager::scheduleRetry() {
    auto& s = st();
    if (s.retryTimer) return;
    // Capped at amfMaxRetries, so after a call is given up at count 5 the remaining ones wait
    // min(5, 4) = 4, which is 16 s, not 32 s.
    const int64_t pause = retryPauseMs(std::min(s.retryCount, s.amfMaxRetries));
    s.retryTimer = platform::setTimeout([] { onRetrySend(); }, pause);
    GlobalEngine::log("AMFBatch", "Waiting " + std::to_string(pause) + "ms before retry");
}

void TransactionManager::onRetrySend() {
    auto& s = st();
    // Cleared before sending, because scheduleRetry ignores requests while an id is stored.
    s.retryTimer = 0;
    GlobalEngine::log("AMFBatch", "Retrying transaction #" + std::to_string(s.retrySequence) + ". " +
                                      std::to_string(s.retryCount) + " time(s)");
    onAmfBatchSend(true, true);
}

bool TransactionManager::canSendTransactions() { return st().canSend; }
bool TransactionManager::inSync() { return st().inSync; }
void TransactionManager::setInSync(bool on) {
    // Stored before the event goes out, so listeners that ask inSync() see the new value.
    st().inSync = on;
    if (!on) dispatchType(TransactionEvent::OUT_OF_SYNC);
}

const nlohmann::ordered_json& TransactionManager::additionalSignedParams() { return st().signedParams; }
void TransactionManager::setAdditionalSignedParams(Json p) {
    st().signedParams = p.is_object() ? std::move(p) : Json::object();
}
const std::string& TransactionManager::lastError() { return st().lastError; }
const std::string& TransactionManager::lastFunc() { return st().lastFunc; }
int TransactionManager::transactionQueueLength() { return static_cast<int>(st().transactions.size()); }
int TransactionManager::callsInFlight() { return static_cast<int>(inFlight().size()); }
int TransactionManager::retryCount() { return st().retryCount; }
int TransactionManager::maxQueued() { return st().maxQueued; }
void TransactionManager::setMaxQueued(int n) { st().maxQueued = n; }
int TransactionManager::amfMaxPerBatch() { return st().amfMaxPerBatch; }
// Taken as given; the bounds in the header apply to batch replies. The value must be at least 1,
// or the fill loop performs no transaction.
void TransactionManager::setAmfMaxPerBatch(int n) { st().amfMaxPerBatch = n; }
int TransactionManager::amfMaxWait() { return st().amfMaxWait; }
void TransactionManager::setAmfMaxWait(int ms) { st().amfMaxWait = ms; }
int TransactionManager::amfMaxRetries() { return st().amfMaxRetries; }
void TransactionManager::setAmfMaxRetries(int n) { st().amfMaxRetries = n; }
void TransactionManager::setBatchCompleteCallback(std::function<void(const Json&)> cb) {
    st().batchComplete = std::move(cb);
}

void TransactionManager::disable() {
    if (auto& t = st().batchTimer) t->stop();
}

// A retry that fires while the timer is stopped returns without sending and leaves no timeout
// behind, so it has to be scheduled anew here. If one is still pending, scheduleRetry changes
// nothing.
void TransactionManager::enable() {
    auto& s = st();
    if (!s.batchTimer) return;
    s.batchTimer->start();
    // Calls left waiting on a retry that could not go out while disabled.
    if (!s.batchOutstanding && !inFlight().empty()) scheduleRetry();
}

}  // namespace engine
