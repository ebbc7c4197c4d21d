#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace qrxtest {

class SocialTestService;
/// The social service's weekly routes: "Score"/"Default" on the service's
/// values and sessions, and the message centre's pages under "/msc/".
void installWeeklySocialRoutes(SocialTestService& service);

/// The score controller ("Score"/"Default") of our social service: values
/// per metric and user id; a week's ("score_...") higher score is kept;
/// "getv2" and "get" answer only the ids asked; a "set" needs a signed
/// request, a real user id (never "LOCAL_DEVICE"), the check value the
/// service recomputes with the shared mask, and a user key that is bound to
/// the first id it sets. Per-operation faults stand in for a broken service.
class ScoreRoutes {
public:
    using Json = nlohmann::json;
    enum class Fault { None, NoReply, Status500, PlainText, EmptyBody, ObjectForArray, WrongMetric, NoLeadboard };
    struct Reply {
        Reply(int s = 200, std::string b = {}, bool h = false) : status(s), body(std::move(b)), hang(h) {}
        int status;
        std::string body;
        bool hang;  ///< answer nothing
    };

    explicit ScoreRoutes(int32_t mask = 0x7FFFFFFF) : m_mask(mask) {}
    /// One request; `form` decoded, `userKey` from its header.
    Reply handle(const std::map<std::string, std::string>& form, const std::string& userKey, bool signatureOk);

    /// The check value of a value: (value AND mask) in decimal, then its
    /// digit sum modulo 10.
    static std::string checkValue(int64_t value, int32_t mask);
    /// Why a "set" is refused ("" when it is taken): unsigned, no user or
    /// the device's anonymous user, a value that is no integer, a check
    /// value of another value, or a user key already bound to another id
    /// (`boundTo`, "" when the key is new).
    static std::string refusal(bool signatureOk, const std::string& qid, const std::string& value,
                               const std::string& key, int32_t mask, const std::string& boundTo);

    void setValue(const std::string& metric, const std::string& qid, Json value);
    std::optional<Json> value(const std::string& metric, const std::string& qid) const;
    /// Forgets every value and fault (the key bindings stay).
    void clear();
    /// Faults by "type" ("getv2", "get", "set").
    void setFault(const std::string& type, Fault f);
    /// Every "set" taken and every one refused, as {"qid","metric","value","ok","why"}.
    std::vector<Json> sets() const;
    /// How many requests of a type came in.
    int count(const std::string& type) const;

private:
    mutable std::mutex m_mutex;
    int32_t m_mask;
    std::map<std::string, std::map<std::string, Json>> m_values;  // metric -> qid -> value
    std::map<std::string, std::string> m_keyOwner;                // user key -> qid
    std::map<std::string, Fault> m_faults;
    std::map<std::string, int> m_counts;
    std::vector<Json> m_sets;
};

}  // namespace qrxtest
