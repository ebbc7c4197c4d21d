#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

/// Level and achievement records for the server's data service, collected
/// in memory and posted together once a second as one JSON document
/// ({"signedParams", "data"}) to "record_data.json" under the application
/// base address. Nothing is read back; a post that fails is not retried.
class DataServicesManager {
public:
    using Json = nlohmann::ordered_json;
    static constexpr int REPORT_DELAY = 1000;
    /// Records kept at most while none can be posted (the oldest go first).
    static constexpr std::size_t MAX_QUEUED_RECORDS = 500;

    static void setLevel(int level);
    static void setAchievement(const std::string& name, uint32_t value);
    /// Only for a positive number of points.
    static void setArcadeCompetitionAchievement(int points);

    /// The records not yet posted, oldest first.
    static const Json& queued();
    static bool sending();
    static void resetState();

private:
    static void add(Json record);
    static void onTick();
};

}  // namespace engine
