/*
 * Plays a native side from a script: returns(), answers() and fails() each set up a handler for a
 * function name, and call() records the call, then runs the handler found in m_script. callsOf()
 * reads the record back.
 */
#include "platform/native/ScriptedNativeSide.h"

namespace platform {

void ScriptedNativeSide::returns(const std::string& functionName, nlohmann::ordered_json value) {
    on(functionName, [value = std::move(value)](const NativeLink&, const Args&) { return value; });
}

void ScriptedNativeSide::answers(const std::string& functionName, size_t keyArg, std::string level, int64_t delayMs) {
    on(functionName, [keyArg, level = std::move(level), delayMs](const NativeLink& from, const Args& args) {
        // With keyArg 1, the arguments ["x", "k1"] send a status whose code is "k1"; a missing or
        // non-text argument throws instead.
        if (keyArg >= args.size() || !args[keyArg].is_string()) {
            throw ExtensionCallError("callback key expected at argument " + std::to_string(keyArg));
        }
        from.dispatchStatus(args[keyArg].get<std::string>(), level, delayMs);
        // The caller gets null at once; the status follows from the Scheduler.
        return nlohmann::ordered_json();
    });
}

void ScriptedNativeSide::fails(const std::string& functionName, std::string message) {
    // The return type is spelled out because a body that only throws would be deduced as void.
    on(functionName, [message = std::move(message)](const NativeLink&, const Args&) -> nlohmann::ordered_json {
        throw ExtensionCallError(message);
    });
}

std::vector<ScriptedNativeSide::Args> ScriptedNativeSide::callsOf(const std::string& functionName) const {
    std::vector<Args> out;
    for (const auto& c : m_calls) {
        if (c.function == functionName) out.push_back(c.args);
    }
    return out;
}

nlohmann::ordered_json ScriptedNativeSide::call(const NativeLink& from, const std::string& functionName,
                                                const Args& args) {
    // Recorded before the lookup, so callsOf() also lists calls that end in a throw.
    m_calls.push_back(Call{functionName, args});
    auto it = m_script.find(functionName);
    if (it == m_script.end()) throw ExtensionCallError("Native function not found: " + functionName);
    return it->second(from, args);
}

}  // namespace platform
