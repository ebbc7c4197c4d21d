#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>

namespace qrx {

/// A plain record of a week's progress; no blob property holds it.
struct WeeklyProgressData {
    int32_t lastDepth = 0;
    int32_t depth = 0;
    double scoreBonus = 0;
    double timeBonus = 0;
    double startTime = 0;
    int32_t bonusIndex = 0;
    nlohmann::ordered_json data() const {
        return {{"depth", depth},         {"lastDepth", lastDepth}, {"scoreBonus", scoreBonus},
                {"timeBonus", timeBonus}, {"startTime", startTime}, {"bonusIndex", bonusIndex}};
    }
};

}  // namespace qrx
