#include "Engine/Managers/StatsManager.h"

#include <cstdio>
#include <stdexcept>

#include "Engine/Config.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Managers/ReportPost.h"
#include "platform/codec/Md5.h"
#include "platform/time/Scheduler.h"

namespace engine {

namespace {
std::string joined(const char* head, std::initializer_list<std::string> values) {
    std::string line = head;
    for (const auto& v : values) line += " " + v;
    return line;
}
std::string text(const std::vector<std::string>& v, size_t i) { return i < v.size() ? v[i] : ""; }
}  // namespace

StatsManager::~StatsManager() {
    if (m_timer) platform::Scheduler::current().clearInterval(m_timer);
}

void StatsManager::add(const char* function, Json data) {
    if (!m_timer) m_timer = platform::Scheduler::current().setInterval([] { getInstance().onTick(); }, REPORT_DELAY);
    // Nothing posts the phone build's rows (and a post that cannot start
    // keeps them): the oldest go first so the batch stays bounded.
    if (m_batch.size() >= MAX_BATCH_ROWS) m_batch.erase(m_batch.begin());
    m_batch.push_back(Json{{"statfunction", function}, {"data", std::move(data)}});
}

void StatsManager::onTick() {
    sendStats(false);
    m_idle = true;
}

void StatsManager::count(const std::string& counter, const std::string& kingdom, const std::string& phylum,
                         const std::string& classis, const std::string& family, const std::string& genus,
                         int64_t value) {
    GlobalEngine::log(std::nullopt, joined("StatsManager.count",
                                           {counter, kingdom, phylum, classis, family, genus, std::to_string(value)}));
    add("count", Json::array({counter, kingdom, phylum, classis, family, genus, value}));
}

void StatsManager::economy(int64_t amount, const std::string& currency, const std::string& kingdom,
                           const std::string& phylum, const std::string& classis, const std::string& family,
                           const std::string& genus, const std::string& flow, int64_t paidPart, int64_t freePart) {
    add("economy", Json::array({currency, kingdom, phylum, classis, family, genus, amount, flow, paidPart, freePart}));
}

void StatsManager::goodsPurchase(std::vector<Json> values) {
    // Defaults by position (1-based in the row's documentation).
    static const Json defaults[24] = {"", "",      0,  "", 1, "", "", "", 0, "", "", "",
                                      "", nullptr, "", "", 0, "", 0,  0,  0, 0,  0,  ""};
    values.resize(24, Json());
    for (size_t i = 0; i < 24; ++i)
        if (values[i].is_null()) values[i] = defaults[i];
    add("goodsPurchase", Json(values));
}

void StatsManager::language(const std::string& locale, bool changed) {
    add("language", Json::array({locale, changed}));
}

void StatsManager::trackMessage(int64_t a, const std::string& b, int64_t c, const std::string& d, const std::string& e,
                                const std::string& f, bool g) {
    add("trackMessage", Json::array({a, b, c, d, e, f, g}));
}

void StatsManager::sample(int64_t rate, const std::string& counter, const std::string& kingdom,
                          const std::string& phylum, const std::string& classis, const std::string& family,
                          const std::string& genus, int64_t value) {
    add("countSample", Json::array({rate, counter, kingdom, phylum, classis, family, genus, value}));
}

void StatsManager::perf(const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                        const std::string& e, const std::string& f, const std::string& g) {
    add("perf", Json::array({a, b, c, d, e, f, g}));
}

void StatsManager::perfSample(uint32_t rate, const std::vector<std::string>& texts) {
    Json data = Json::array({rate});
    for (size_t i = 0; i < 7; ++i) data.push_back(text(texts, i));
    add("perfSample", std::move(data));
}

void StatsManager::social(const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                          const std::string& e, const std::string& f, int64_t g, const std::string& h) {
    GlobalEngine::log(std::nullopt, joined("StatsManager.social", {a, b, c, d, e, f, std::to_string(g), h}));
    add("social", Json::array({a, b, c, d, e, f, g, h}));
}

int64_t StatsManager::variantOf(const std::string& experiment, const std::string& userId, int64_t variants) {
    const std::string digest = platform::Md5::hex(userId + experiment);
    const auto tail = static_cast<int64_t>(std::stoul(digest.substr(digest.size() - 7), nullptr, 16));
    // No caller passes a negative count; it is read as none.
    if (variants < 0) return 0;
    return tail % (variants + 1);
}

int64_t StatsManager::startExperiment(const std::string& experiment, const std::string& userId, int64_t variants) {
    const int64_t v = variantOf(experiment, userId, variants);
    add("setUserExperimentVariant", Json::array({experiment, userId, v}));
    return v;
}

void StatsManager::experimentGoal(const std::string& a, const std::string& b, int64_t c) {
    add("experimentGoal", Json::array({a, b, c}));
}

void StatsManager::milestone(const std::string& name, double value) { add("milestone", Json::array({name, value})); }

void StatsManager::install(const std::vector<std::string>& texts) {
    Json data = Json::array();
    for (size_t i = 0; i < 7; ++i) data.push_back(text(texts, i));
    add("install", std::move(data));
}

void StatsManager::visit(const std::vector<std::string>& texts) {
    add("visit", Json::array({text(texts, 0), text(texts, 1), text(texts, 2), "true", text(texts, 3), text(texts, 4),
                              text(texts, 5)}));
}

void StatsManager::qtrackMessageClick(const std::vector<std::string>& texts) {
    Json data = Json::array();
    for (size_t i = 0; i < 10; ++i) data.push_back(text(texts, i));
    add("qtrackMessageClick", std::move(data));
}

void StatsManager::sendStats(bool sendNow) {
    if (Config::IOS_MODE) return;
    if (!m_enabled || m_sending || (m_batch.empty() && !sendNow)) return;
    m_sending = true;
    try {
        postReport(Config::RECORD_STATS_PATH, "stats", Json(m_batch));
        m_batch.clear();
    } catch (const std::exception& e) {
        // The batch stays for the next tick (bounded by MAX_BATCH_ROWS).
        std::fprintf(stderr, "StatsManager.sendStats: %s\n", e.what());
    }
    // Cleared on every path: a failure here must not stop posting for good.
    m_sending = false;
}

std::vector<StatsManager::Row> StatsManager::rows() const {
    std::vector<Row> out;
    for (const auto& r : m_batch) {
        if (r["statfunction"] != "count") continue;
        const Json& d = r["data"];
        out.push_back(Row{d[0].get<std::string>(), d[1].get<std::string>(), d[2].get<std::string>(),
                          d[3].get<std::string>(), d[4].get<std::string>(), d[5].get<std::string>(),
                          d[6].get<int64_t>()});
    }
    return out;
}

}  // namespace engine
