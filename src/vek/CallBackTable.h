#pragma once
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>

namespace platform {
class Event;
}

namespace vek {

using Json = nlohmann::json;

/// The one table that routes the native side's asynchronous answers (status
/// events whose code is a callback key) back to the waiting operation.
class CallBackTable {
public:
    using Callback = std::function<void(const Json&)>;
    /// errorCode given to a callback whose answer did not come in time, or
    /// whose native call could not be made.
    static constexpr int ERROR_TIMEOUT = -408;
    static constexpr int ERROR_CALL_FAILED = -500;
    /// How long a one-shot entry waits by default (ms); 0 or less: forever.
    static constexpr int64_t DEFAULT_TIMEOUT_MS = 30000;

    static CallBackTable& getSingleton();

    /// Key = `capiFunction` followed by the serial (shared by every facet).
    /// A one-shot entry (`autoremove`) that gets no answer within
    /// `timeoutMs` is answered {"errorCode": ERROR_TIMEOUT} and removed, so no
    /// caller waits forever; persistent entries never time out.
    std::string registerCallBack(Callback callback, const std::string& capiFunction, bool autoremove = true,
                                 int64_t timeoutMs = DEFAULT_TIMEOUT_MS);
    void removeCallBack(const std::string& key);
    /// The context's status subscriber.
    void statusUpdate(platform::Event& event);
    void statusUpdate(const std::string& code, const std::string& level);
    void fire(const std::string& cbID, const Json& data);

    bool has(const std::string& key) const { return m_table.count(key) != 0; }
    size_t size() const { return m_table.size(); }
    int32_t serial() const { return m_serial; }

    /// A failure answer in the form every caller reads.
    static Json errorAnswer(int code) { return Json{{"errorCode", code}, {"data", nullptr}}; }

private:
    struct Entry {
        Callback callback;
        bool remove = true;
        uint64_t timer = 0;
    };
    std::unordered_map<std::string, Entry> m_table;
    int32_t m_serial = 1;
};

}  // namespace vek
