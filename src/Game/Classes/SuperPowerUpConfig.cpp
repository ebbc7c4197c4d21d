/*
 * Builds the table of super power-ups once, on the first call of items(), and answers lookups from
 * it. Running an entry's callback sets that power-up's static flag on GemBoxModel to true.
 */
#include "Game/Classes/SuperPowerUpConfig.h"

#include "Game/GemBox/GemBoxModel.h"

namespace qrx {

std::string SuperPowerUpItem::toString() const {
    return "name:" + name + " itemClass:" + " itemCallback:" + (itemCallback ? "function" : "null") + "\n";
}

const std::vector<std::shared_ptr<SuperPowerUpItem>>& SuperPowerUpConfig::items() {
    static const std::vector<std::shared_ptr<SuperPowerUpItem>> list = {
        std::make_shared<SuperPowerUpItem>(SUPER_FREEZE, [] { GemBoxModel::superFreezeEnabled = true; }),
        std::make_shared<SuperPowerUpItem>(SUPER_KALITH_RUSH, [] { GemBoxModel::superKalithRushEnabled = true; }),
        std::make_shared<SuperPowerUpItem>(SUPER_BIG_FINISH, [] { GemBoxModel::superLastHurrahEnabled = true; })};
    return list;
}

// Compares names exactly, case included; the shared pointer returned is the table's own entry, not
// a copy.
std::shared_ptr<SuperPowerUpItem> SuperPowerUpConfig::getItemByName(const std::string& name) {
    for (const auto& i : items())
        if (i->name == name) return i;
    return nullptr;
}

}  // namespace qrx
