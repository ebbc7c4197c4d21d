/*
 * Gathers two candidates, the nearest locked power-up and the next level's reward, and describes
 * the one that needs less experience as a small JSON object. Either candidate may be missing.
 */
#include "Game/Classes/Goal.h"

#include <cmath>

#include "Game/Classes/Player.h"
#include "config/GameConfig.h"
#include "config/Global.h"

namespace qrx {

std::optional<nlohmann::ordered_json> Goal::getGoalObject() {
    using Json = nlohmann::ordered_json;
    // Without a player, or with a value that is not finite, the search runs as if from 0
    // experience.
    const double px = Global::player ? Global::player->xp() : std::nan("");
    const int x = std::isfinite(px) ? static_cast<int>(px) : 0;
    const int L = Player::getLevelByXP(x);

    const PowerUpValueObject* pu = nullptr;
    // A power-up whose `lockNumber` equals the current experience counts as unlocked already.
    for (const auto& p : GameConfig::powerUpItems())
        if (p.lockNumber > x && (!pu || p.lockNumber - x < pu->lockNumber - x)) pu = &p;

    std::optional<ItemCount> reward;
    bool highest = false;
    int target = 0;
    if (L < GameConfig::HIGHEST_LEVEL) {
        const int next = L + 1;
        if (auto awards = GameConfig::getAwardItemsByLevel(next); awards && !awards->empty()) reward = awards->front();
        const auto& table = GameConfig::getLevelXPData();
        auto it = table.find(std::to_string(next));
        if (it != table.end())
            target = it->second.requiredXP;
        else
            highest = true;
    } else {
        highest = true;
    }

    auto levelGoal = [&]() -> Json {
        return Json{{"kalith", target}, {"kalithLeft", target - x}, {"type", reward->name}, {"num", reward->num}};
    };
    auto powerUpGoal = [&]() -> Json {
        return Json{{"kalith", pu->lockNumber},
                    {"kalithLeft", pu->lockNumber - x},
                    {"type", POWER_UP},
                    {"subType", pu->type},
                    {"num", 1}};
    };
    if (!pu) return reward ? std::optional<Json>(levelGoal()) : std::nullopt;
    if (highest || !reward) return powerUpGoal();
    // Ties go to the power-up: with one at 1000, a level at 1000 or 1200 loses and a level at 950
    // wins. `levelGoal` reads `reward` unchecked, so the lines above must rule out an empty one.
    return pu->lockNumber <= target ? powerUpGoal() : levelGoal();
}

}  // namespace qrx
