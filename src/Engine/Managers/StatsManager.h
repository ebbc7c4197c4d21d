#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Singleton.h"

namespace engine {

/// The engine's statistics reporter: each operation adds one row
/// {statfunction, data} to a batch, and every REPORT_DELAY ms the batch is
/// posted as one JSON document to Config::RECORD_STATS_PATH. The phone build
/// (Config::IOS_MODE) never posts; its batch is bounded by MAX_BATCH_ROWS
/// (oldest rows dropped), as is a batch whose posts keep failing to start.
class StatsManager : public platform::Singleton<StatsManager> {
public:
    using Json = nlohmann::ordered_json;
    static constexpr int64_t REPORT_DELAY = 10000;
    static constexpr size_t MAX_BATCH_ROWS = 1000;

    static constexpr int ONE_LINE_FEED = 1;
    static constexpr int SHORT_FEED = 2;
    static constexpr int APP_TO_USER_NOTIF = 3;
    static constexpr int USER_TO_USER_NOTIF = 4;
    static constexpr int STATUS = 5;
    static constexpr int APP_EMAIL = 6;
    static constexpr int REQUEST = 7;
    static constexpr int FEED = 8;

    /// A "count" row read back (tests and the shell).
    struct Row {
        std::string counter, kingdom, phylum, classis, family, genus;
        int64_t value = 1;
    };

    StatsManager() = default;
    virtual ~StatsManager();

    virtual void count(const std::string& counter, const std::string& kingdom = "", const std::string& phylum = "",
                       const std::string& classis = "", const std::string& family = "", const std::string& genus = "",
                       int64_t value = 1);
    void economy(int64_t amount, const std::string& currency, const std::string& kingdom = "",
                 const std::string& phylum = "", const std::string& classis = "", const std::string& family = "",
                 const std::string& genus = "", const std::string& flow = "", int64_t paidPart = 0,
                 int64_t freePart = 0);
    /// The 24 values of a goods purchase; missing ones take their defaults
    /// (position 14 is null unless given).
    void goodsPurchase(std::vector<Json> values);
    void language(const std::string& locale, bool changed);
    void trackMessage(int64_t a, const std::string& b, int64_t c, const std::string& d = "", const std::string& e = "",
                      const std::string& f = "", bool g = true);
    void sample(int64_t rate, const std::string& counter, const std::string& kingdom = "",
                const std::string& phylum = "", const std::string& classis = "", const std::string& family = "",
                const std::string& genus = "", int64_t value = 1);
    void perf(const std::string& a = "", const std::string& b = "", const std::string& c = "",
              const std::string& d = "", const std::string& e = "", const std::string& f = "",
              const std::string& g = "");
    void perfSample(uint32_t rate = 1, const std::vector<std::string>& texts = {});
    void social(const std::string& a, const std::string& b, const std::string& c = "", const std::string& d = "",
                const std::string& e = "", const std::string& f = "", int64_t g = 0, const std::string& h = "");
    /// MD5 of user id + experiment name, last 7 hex digits, modulo count + 1.
    int64_t startExperiment(const std::string& experiment, const std::string& userId, int64_t variants);
    static int64_t variantOf(const std::string& experiment, const std::string& userId, int64_t variants);
    void experimentGoal(const std::string& a, const std::string& b, int64_t c = 0);
    void milestone(const std::string& name, double value = 0);
    void install(const std::vector<std::string>& texts = {});
    void visit(const std::vector<std::string>& texts = {});
    void qtrackMessageClick(const std::vector<std::string>& texts = {});

    /// Posts the batch (an empty one only when `sendNow`).
    void sendStats(bool sendNow = false);
    void disable() { m_enabled = false; }
    void enable() { m_enabled = true; }
    void notIdle() { m_idle = false; }

    const std::vector<Json>& batch() const { return m_batch; }
    /// The "count" rows of the batch.
    std::vector<Row> rows() const;
    bool sending() const { return m_sending; }

private:
    void add(const char* function, Json data);
    void onTick();

    std::vector<Json> m_batch;
    uint64_t m_timer = 0;
    bool m_enabled = true;
    bool m_sending = false;
    bool m_idle = false;
};

}  // namespace engine
