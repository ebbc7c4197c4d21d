#pragma once
#include <cstdint>
#include <string>

namespace qrx {

/// One value the score service returned for one user.
struct DAPIItemData {
    static constexpr const char* SCORE = "SCORE";
    static constexpr const char* KALITH = "KALITH";
    static constexpr const char* ACHIEVEMENT_POINT = "ACHIEVEMENT_POINT";

    std::string type;
    std::string qid;
    int32_t score = 0;
    int32_t kalith = 0;
    int32_t achievementPoint = 0;
};

}  // namespace qrx
