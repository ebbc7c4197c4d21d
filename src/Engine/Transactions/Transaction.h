#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "platform/core/Hook.h"
#include "platform/events/EventDispatcher.h"

namespace engine {

class TransactionManager;

/// One server call of the batched remoting protocol. A subclass makes its
/// remote calls with signedCall in perform() and receives the per-call
/// "data" in onComplete, or a code and a message in onFault. Transactions
/// are held by shared_ptr: the manager keeps each one while its calls are
/// in flight.
class Transaction : public platform::EventDispatcher {
public:
    using Json = nlohmann::ordered_json;

    static constexpr int NO_ERROR = 0;
    static constexpr int ERROR_AUTH = 1;
    static constexpr int OUTDATED_GAME_VERSION = 10;
    static constexpr int AUTH_NO_USER_ID = 26;
    static constexpr int AUTH_NO_SESSION = 27;
    static constexpr int RETRY_TRANSACTION = 28;
    static constexpr int FORCE_RELOAD = 29;

    Transaction() = default;
    ~Transaction() override = default;

    /// The game's hook, called with every per-call result.
    static platform::Hook<void(const Json&)>& gameOnAmfComplete();

    virtual void perform() {}
    bool canPerform() const { return m_canPerform; }
    void setCanPerform(bool on) { m_canPerform = on; }
    /// The last per-call result (null when absent).
    const Json& rawResult() const { return m_rawResult; }

    /// Giving up a faultable transaction's call puts the client out of sync.
    virtual bool isFaultable() const { return true; }
    /// May be added while the data client is in use.
    virtual bool isCorvaneWhiteListed() const { return false; }
    /// Adding it marks the manager as able to send.
    virtual bool isInitTransaction() const { return false; }
    /// Extra fields copied into each of this transaction's call records.
    virtual Json getBatchCallParams() const { return Json::object(); }
    virtual void preAddTransaction() {}
    virtual void postAddTransaction() {}
    /// The owning pointer (a transaction is always held by shared_ptr).
    std::shared_ptr<Transaction> self() { return std::static_pointer_cast<Transaction>(shared_from_this()); }
    /// The class name without namespace, for the log ("TStartSession").
    std::string className() const;

protected:
    static constexpr int ERROR_USER_DATA_MISSING = 2;
    static constexpr int ERROR_INVALID_STATE = 3;
    static constexpr int INVALID_DATA = 4;
    static constexpr int MISSING_DATA = 5;
    static constexpr int ACTION_CLASS_ERROR = 6;
    static constexpr int ACTION_METHOD_ERROR = 7;
    static constexpr int ERROR_RESOURCE_DATA_MISSING = 8;
    static constexpr int NOT_ENOUGH_MONEY = 9;
    static constexpr int TRANSPORT_FAILURE_GENERAL = 25;

    /// Queues one remote call of this transaction ("Service.method", arguments).
    template <class... A>
    void signedCall(const std::string& functionName, A&&... args) {
        Json list = Json::array();
        (list.push_back(Json(std::forward<A>(args))), ...);
        signedCallWith(functionName, std::move(list));
    }
    void signedCallWith(const std::string& functionName, Json args);
    void logEvent(const std::string& message) const;

    virtual void onComplete(const Json& /*data*/) {}
    virtual void onFault(int /*code*/, const std::string& /*message*/) {}

private:
    friend class TransactionManager;
    /// The success handler: one per-call result (null when absent).
    void onAmfComplete(const Json& result);
    /// The failure handler of a call that is given up. `fault` is the
    /// transport's fault or notice as an object, or null.
    void onAmfFault(const Json& fault, int code = TRANSPORT_FAILURE_GENERAL,
                    const std::string& message = "onAmfFault was called");

    bool m_canPerform = true;
    std::string m_functionName;
    Json m_rawResult;
};

}  // namespace engine
