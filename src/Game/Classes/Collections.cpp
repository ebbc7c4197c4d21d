/*
 * Keeps the counts of collected items and super power-ups as two named maps inside the player's
 * usable game items. Reads go through map and countIn, and a change reads the current count and
 * passes the new one to write, which stores the whole record back through the player. Crafting
 * looks a recipe up in the configuration, takes its consumed items from the first map and then
 * credits its produced items to the second. No count is cached here, so the player's record stays
 * the single source.
 */
#include "Game/Classes/Collections.h"

#include <algorithm>
#include <map>

#include "Engine/Model/BaseModel.h"
#include "Game/Classes/Player.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/Managers/PlayerManager.h"
#include "config/GameConfig.h"

namespace qrx {

namespace {
constexpr const char* COLLECTABLES = "collectables";
constexpr const char* SUPER_POWER_UPS = "super_power_ups";

// A name that is absent, or a map that is no object, counts as 0.
int countIn(const nlohmann::ordered_json& map, const std::string& name) {
    return map.is_object() && map.contains(name) ? engine::ModelValue::toInt(map[name]) : 0;
}
}  // namespace

// Returns a copy, so changing it alters nothing until write stores it. Until a super power-up map
// has been stored, the default of three applies: the first useSuperPowerUp of super_kalith_rush
// reads 3 and stores 2.
Collections::Json Collections::map(const char* key) const {
    const Json items = m_player.usableGameItems();
    if (items.is_object() && items.contains(key) && items[key].is_object()) return items[key];
    if (std::string(key) == SUPER_POWER_UPS) return Json{{"super_kalith_rush", 3}};
    return Json::object();
}

// Copies the map and the record before changing them, so the other names and the other maps
// survive. The first write under a key also stores the defaults that map supplied.
void Collections::write(const char* key, const std::string& name, int count) {
    Json m = map(key);
    m[name] = count;
    Json items = m_player.usableGameItems();
    if (!items.is_object()) items = Json::object();
    items[key] = m;
    m_player.setUsableGameItems(items);
}

int Collections::getCollectableCount(const std::string& name) const { return countIn(map(COLLECTABLES), name); }

void Collections::addCollection(const std::string& name, int amount, const std::string& source) {
    // Sent before the write, so the reported count is the one held before the change.
    m_player.economyUpdate.dispatch({name, double(amount), double(getCollectableCount(name)), 0, source, ""});
    const bool emerald = name == GameConfig::GAME_ITEM_TREASURE1_NAME;
    if (emerald) Player::addToCounter("emerald", amount);
    write(COLLECTABLES, name, getCollectableCount(name) + amount);
    // Follows the write, so a listener that reads the count gets the new one.
    if (emerald) PlayerManager::send(PlayerEvent::ACHIEVEMENT_EMERALD_CHANGED);
}

void Collections::spendCollectable(const std::string& name, int amount, const std::string& source) {
    m_player.economyUpdate.dispatch({name, -double(amount), double(getCollectableCount(name)), 0, source, ""});
    // Spending stops at 0: with 2 held, spending 5 leaves 0.
    write(COLLECTABLES, name, std::max(0, getCollectableCount(name) - amount));
}

bool Collections::isCollectableEnough(const std::string& recipe) const {
    pugi::xml_node r = GameConfig::getRecipeInfoByName(recipe);
    // An unknown recipe counts as affordable; startCraft does nothing for it.
    if (!r) return true;
    // A treasure listed twice needs both amounts: crafting takes each entry.
    std::map<std::string, int> needs;
    // Entries of 2 and 3 for one name add up to 5, so holding 4 is not enough.
    for (pugi::xml_node item : r.child("consume").children("item"))
        needs[item.attribute("name").as_string()] += item.attribute("num").as_int();
    for (const auto& [name, need] : needs)
        if (getCollectableCount(name) < need) return false;
    return true;
}

// Does not test the amounts itself, so ask isCollectableEnough first.
void Collections::startCraft(const std::string& recipe) {
    pugi::xml_node r = GameConfig::getRecipeInfoByName(recipe);
    if (!r) return;
    for (pugi::xml_node item : r.child("consume").children("item")) {
        const std::string n = item.attribute("name").as_string();
        // The count is read again for each entry, so a name listed twice is reduced twice.
        write(COLLECTABLES, n, std::max(0, getCollectableCount(n) - item.attribute("num").as_int()));
    }
    finishCraft(recipe);
}

void Collections::finishCraft(const std::string& recipe) {
    pugi::xml_node r = GameConfig::getRecipeInfoByName(recipe);
    if (!r) return;
    for (pugi::xml_node item : r.child("produce").children("item")) {
        const std::string n = item.attribute("name").as_string();
        write(SUPER_POWER_UPS, n, getSuperPowerUpCount(n) + item.attribute("num").as_int());
    }
}

int Collections::getSuperPowerUpCount(const std::string& name) const { return countIn(map(SUPER_POWER_UPS), name); }
void Collections::useSuperPowerUp(const std::string& name) {
    write(SUPER_POWER_UPS, name, std::max(0, getSuperPowerUpCount(name) - 1));
}
void Collections::boughtOneSuperPowerUp(const std::string& name) {
    write(SUPER_POWER_UPS, name, getSuperPowerUpCount(name) + 1);
}

// The result includes the asked name itself, in the recipe's order; nullopt means no recipe
// consumes it.
std::optional<std::vector<std::string>> Collections::getCollectionByCollectable(const std::string& name) const {
    for (const auto& [recipeName, r] : GameConfig::getAllRecipes()) {
        std::vector<std::string> names;
        bool found = false;
        for (pugi::xml_node item : r.child("consume").children("item")) {
            names.push_back(item.attribute("name").as_string());
            if (names.back() == name) found = true;
        }
        if (found) return names;
    }
    return std::nullopt;
}

}  // namespace qrx
