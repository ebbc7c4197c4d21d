#pragma once
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/native/NativeSide.h"

namespace platform {

/// A native side driven by a script, for tests and stand-ins: each function
/// returns a value, answers later with a status event, fails, or never
/// answers. Every call is recorded. A function with no script throws
/// ExtensionCallError, as a real extension does for a name it lacks.
class ScriptedNativeSide : public NativeSide {
public:
    using Args = std::vector<nlohmann::ordered_json>;
    using Handler = std::function<nlohmann::ordered_json(const NativeLink& from, const Args& args)>;
    struct Call {
        std::string function;
        Args args;
    };

    /// Runs `h` for `functionName`.
    void on(const std::string& functionName, Handler h) { m_script[functionName] = std::move(h); }
    /// Returns `value` at once.
    void returns(const std::string& functionName, nlohmann::ordered_json value);
    /// Returns null and, `delayMs` later, sends a status event whose code is
    /// the text argument at `keyArg` (the callback key) and whose level is `level`.
    void answers(const std::string& functionName, size_t keyArg, std::string level, int64_t delayMs = 0);
    /// Throws ExtensionCallError(`message`) from the call.
    void fails(const std::string& functionName, std::string message);
    /// Accepts the call and never answers.
    void silent(const std::string& functionName) { returns(functionName, nullptr); }

    const std::vector<Call>& calls() const { return m_calls; }
    /// Calls of `functionName`, in order.
    std::vector<Args> callsOf(const std::string& functionName) const;

    nlohmann::ordered_json call(const NativeLink& from, const std::string& functionName, const Args& args) override;

private:
    std::map<std::string, Handler> m_script;
    std::vector<Call> m_calls;
};

}  // namespace platform
