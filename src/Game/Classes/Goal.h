#pragma once
#include <nlohmann/json.hpp>
#include <optional>

namespace qrx {

/// The one thing the player is closest to earning next: the next power-up
/// unlock or the next level's reward, both measured in experience.
class Goal {
public:
    static constexpr const char* NONE = "NONE";
    static constexpr const char* ENERGY = "energy";
    static constexpr const char* COIN = "coin";
    static constexpr const char* CASH = "cash";
    static constexpr const char* TREASURE1 = "treasure1";
    static constexpr const char* TREASURE2 = "treasure2";
    static constexpr const char* POWER_UP = "POWER_UP";
    static constexpr const char* POWER_UP_SUPER = "Super";
    static constexpr const char* POWER_UP_STAR_FALL_BOMB = "StarFallBomb";
    static constexpr const char* POWER_UP_SCRAMBLE_BOMB = "ScrambleBomb";
    static constexpr const char* POWER_UP_FIRE_BALL = "FireBall";
    static constexpr const char* POWER_UP_SPLATTER_BOMB = "SplatterBomb";

    /// {kalith, kalithLeft, type, subType (power-ups only), num}, or none.
    static std::optional<nlohmann::ordered_json> getGoalObject();
};

}  // namespace qrx
