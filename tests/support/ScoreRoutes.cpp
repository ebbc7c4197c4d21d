/*
 * Answers score requests from an in-memory table of metric, user id and value. handle() counts the
 * request, applies the fault set for its type, then reads rows for "getv2" and "get" or puts a
 * "set" through refusal(), which recomputes the check value. It holds the one mutex to the end, so
 * it works on the maps directly: calling value() or setValue() from there would lock twice and
 * deadlock.
 */
#include "support/ScoreRoutes.h"

namespace qrxtest {

std::string ScoreRoutes::refusal(bool signatureOk, const std::string& qid, const std::string& value,
                                 const std::string& key, int32_t mask, const std::string& boundTo) {
    // The order decides which reason is reported when several apply: an unsigned request with a
    // bad value answers "bad signature".
    if (!signatureOk) return "bad signature";
    if (qid.empty() || qid == "LOCAL_DEVICE") return "no logged-on user";
    char* end = nullptr;
    const long long v = std::strtoll(value.c_str(), &end, 10);
    // strtoll stops at the first character it can't use, so "12a" leaves *end at 'a'; empty text
    // leaves it at the terminator and needs its own test.
    if (value.empty() || *end) return "bad value";
    if (key != checkValue(v, mask)) return "bad check value";
    if (!boundTo.empty() && boundTo != qid) return "user key of another user";
    return "";
}

std::string ScoreRoutes::checkValue(int64_t value, int32_t mask) {
    // The low 32 bits count: with mask 0x7FFFFFFF, 12345 has digit sum 15 and gives "123455",
    // while 4294967301 (2^32 + 5) gives "55".
    const int32_t masked = static_cast<int32_t>(static_cast<uint32_t>(value)) & mask;
    const std::string digits = std::to_string(masked);
    int sum = 0;
    for (char c : digits)
        if (c >= '0' && c <= '9') sum += c - '0';
    return digits + static_cast<char>('0' + sum % 10);
}

void ScoreRoutes::setValue(const std::string& metric, const std::string& qid, Json value) {
    std::lock_guard<std::mutex> l(m_mutex);
    m_values[metric][qid] = std::move(value);
}

std::optional<ScoreRoutes::Json> ScoreRoutes::value(const std::string& metric, const std::string& qid) const {
    std::lock_guard<std::mutex> l(m_mutex);
    auto m = m_values.find(metric);
    if (m == m_values.end()) return std::nullopt;
    auto q = m->second.find(qid);
    if (q == m->second.end()) return std::nullopt;
    return q->second;
}

// The request counts and the log of sets stay too, so a test that clears midway has to count from
// there.
void ScoreRoutes::clear() {
    std::lock_guard<std::mutex> l(m_mutex);
    m_values.clear();
    m_faults.clear();
}

void ScoreRoutes::setFault(const std::string& type, Fault f) {
    std::lock_guard<std::mutex> l(m_mutex);
    m_faults[type] = f;
}

std::vector<ScoreRoutes::Json> ScoreRoutes::sets() const {
    std::lock_guard<std::mutex> l(m_mutex);
    return m_sets;
}

int ScoreRoutes::count(const std::string& type) const {
    std::lock_guard<std::mutex> l(m_mutex);
    auto it = m_counts.find(type);
    return it == m_counts.end() ? 0 : it->second;
}

ScoreRoutes::Reply ScoreRoutes::handle(const std::map<std::string, std::string>& form, const std::string& userKey,
                                       bool signatureOk) {
    auto field = [&](const char* n) {
        auto it = form.find(n);
        return it == form.end() ? std::string() : it->second;
    };
    const std::string type = field("type"), metric = field("metric");
    std::lock_guard<std::mutex> l(m_mutex);
    ++m_counts[type];
    const Fault fault = m_faults.count(type) ? m_faults[type] : Fault::None;
    // These four answer before anything is read or stored, so a "set" that meets one is counted
    // but leaves no entry in sets(). The remaining faults fall through and bend the "get" or
    // "getv2" reply below.
    switch (fault) {
        case Fault::NoReply:
            return {0, "", true};
        case Fault::Status500:
            return {500, "{\"error\":\"internal\"}"};
        case Fault::PlainText:
            return {200, "Service unavailable"};
        case Fault::EmptyBody:
            return {200, ""};
        default:
            break;
    }
    if (type == "getv2" || type == "get") {
        // Parsed without exceptions: malformed ids give a value that is no array, and the reply
        // then has no rows.
        const Json ids = Json::parse(field("qids"), nullptr, false);
        Json rows = Json::array();
        if (ids.is_array())
            for (const auto& id : ids) {
                if (!id.is_string()) continue;
                auto m = m_values.find(metric);
                if (m == m_values.end()) continue;
                auto v = m->second.find(id.get<std::string>());
                // An id without a value gets no row at all, not a row with zero.
                if (v != m->second.end()) rows.push_back({{"qid", v->first}, {"value", v->second}});
            }
        if (type == "get") {
            if (fault == Fault::ObjectForArray) return {200, Json{{"rows", rows}}.dump()};
            return {200, rows.dump()};
        }
        Json reply = {{"leadboard", rows}, {"metric", fault == Fault::WrongMetric ? "score_1" : metric}};
        if (fault == Fault::NoLeadboard) reply.erase("leadboard");
        return {200, reply.dump()};
    }
    if (type == "set") {
        const std::string qid = field("qid"), valueText = field("value"), key = field("key");
        Json record = {{"qid", qid}, {"metric", metric}, {"value", valueText}, {"ok", false}};
        auto refuse = [&](const char* why) {
            record["why"] = why;
            m_sets.push_back(record);
            return Reply{403, Json{{"error", why}}.dump()};
        };
        auto owner = m_keyOwner.find(userKey);
        const std::string why =
            refusal(signatureOk, qid, valueText, key, m_mask, owner == m_keyOwner.end() ? "" : owner->second);
        if (!why.empty()) return refuse(why.c_str());
        const long long v = std::stoll(valueText);
        // Bound only once every check has passed, so a refused "set" never claims a key.
        m_keyOwner[userKey] = qid;
        auto& slot = m_values[metric][qid];
        const bool week = metric.rfind("score_", 0) == 0;
        // A new slot is null, not a number, so a first score is stored whatever it is. After 500,
        // a weekly 300 keeps 500 yet still answers success; other metrics take the latest value.
        if (!week || !slot.is_number() || slot.get<long long>() < v) slot = v;
        record["ok"] = true;
        m_sets.push_back(record);
        return {200, Json{{"success", true}}.dump()};
    }
    return {400, Json{{"error", "unknown type"}}.dump()};
}

}  // namespace qrxtest
