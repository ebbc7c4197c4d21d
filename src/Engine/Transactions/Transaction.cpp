/*
 * Carries one server call's outcome from the manager to the transaction's own handlers. A
 * subclass's signedCall lands in signedCallWith, which notes the function name for later log lines
 * and hands the arguments to TransactionManager. The manager answers through onAmfComplete with a
 * per-call result, or through onAmfFault once it gives the call up; these end in onComplete or
 * onFault.
 */
#include "Engine/Transactions/Transaction.h"

#include "Engine/GlobalEngine.h"
#include "Engine/Transactions/TransactionManager.h"
#include "Engine/Utils/ClassName.h"
#include "Engine/Utils/Utilities.h"
#include "platform/core/HookReset.h"
#include "platform/core/Singleton.h"

namespace engine {

namespace {

std::string textOf(const nlohmann::ordered_json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return "null";
    return v.dump();
}

// A per-call code: the server sends a number; anything else, a number
// that is no int among them, is no success.
int codeOf(const nlohmann::ordered_json& result) {
    // Works on objects only, which onAmfComplete makes sure of before it calls this.
    auto it = result.find("errorType");
    if (it == result.end() || !it->is_number()) return -1;
    return Utilities::toInt32Checked(it->get<double>()).value_or(-1);
}
}  // namespace

platform::Hook<void(const Transaction::Json&)>& Transaction::gameOnAmfComplete() {
    static platform::Hook<void(const Json&)> hook{"Transaction.gameOnAmfComplete", [](const Json&) {}};
    static const platform::ProcessResetHook reset([] { platform::unhook(gameOnAmfComplete()); });
    return hook;
}

std::string Transaction::className() const {
    // Uses the dynamic type, so a subclass is logged under its own name: "engine::TFoo" has its
    // last "::" at 6 and yields "TFoo".
    std::string n = qualifiedClassName(typeid(*this));
    const auto at = n.rfind("::");
    return at == std::string::npos ? n : n.substr(at + 2);
}

void Transaction::signedCallWith(const std::string& functionName, Json args) {
    m_functionName = functionName;
    logEvent("Batching AMF call");
    TransactionManager::batchCall(*this, functionName, std::move(args));
}

void Transaction::logEvent(const std::string& message) const {
    GlobalEngine::log("Transaction", "(" + m_functionName + "): " + message);
}

void Transaction::onAmfComplete(const Json& result) {
    m_rawResult = result;
    if (!result.is_object()) return;
    // Clock values are taken before the hook and handlers run, and from failed results too.
    if (auto it = result.find("serverTime"); it != result.end() && it->is_number())
        GlobalEngine::setInternalServerTime(it->get<double>());
    if (auto it = result.find("timezoneOffset"); it != result.end() && it->is_number())
        GlobalEngine::setInternalTimezoneOffset(it->get<double>());
    gameOnAmfComplete()(result);
    const int code = codeOf(result);
    if (code == NO_ERROR) {
        logEvent("Complete");
        // A success with absent or null data ends with the log line; onComplete is not called.
        if (auto it = result.find("data"); it != result.end() && !it->is_null()) onComplete(*it);
        return;
    }
    const Json errorData = result.contains("errorData") ? result["errorData"] : Json();
    const std::string data = errorData.is_null() ? std::string() : textOf(errorData);
    // Code 9 with errorData "gold" logs "Error 9 gold", and without errorData just "Error 9".
    logEvent(data.empty() ? "Error " + std::to_string(code) : "Error " + std::to_string(code) + " " + data);
    onFault(code, data);
}

void Transaction::onAmfFault(const Json& fault, int code, const std::string& message) {
    logEvent("Fault " + textOf(fault));
    if (fault.is_object())
        for (const auto& [k, v] : fault.items()) GlobalEngine::log("Transaction", k + " : " + textOf(v));
    onFault(code, message);
}

}  // namespace engine
