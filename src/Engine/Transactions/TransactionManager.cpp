#include "Engine/Transactions/TransactionManager.h"

#include "Engine/GlobalEngine.h"

namespace engine {

namespace {
struct State {
    nlohmann::ordered_json signedParams = nlohmann::ordered_json::object();
    bool initialized = false;
};
State& state() {
    static State s;
    static const platform::ProcessResetHook resetHook([] { TransactionManager::resetState(); });
    return s;
}
}  // namespace

void TransactionManager::resetState() { state() = State{}; }

void TransactionManager::initialize() {
    auto& s = state();
    for (auto& [k, v] : GlobalEngine::qyParams().items()) s.signedParams[k] = v;
    s.initialized = true;
    getInstance();
}

int64_t TransactionManager::retryPauseMs(int retryCount) {
    const int n = retryCount < 1 ? 1 : (retryCount > 30 ? 30 : retryCount);
    return (int64_t{1} << n) * 1000;
}

bool TransactionManager::initialized() { return state().initialized; }

const nlohmann::ordered_json& TransactionManager::additionalSignedParams() { return state().signedParams; }

void TransactionManager::setAdditionalSignedParams(nlohmann::ordered_json p) {
    state().signedParams = p.is_object() ? std::move(p) : nlohmann::ordered_json::object();
}

}  // namespace engine
