#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace qrx {

class Player;

/// The player's collectable and super power-up counts, kept in the record's
/// usable game items; every change writes that map back through the player.
class Collections {
public:
    using Json = nlohmann::ordered_json;
    explicit Collections(Player& player) : m_player(player) {}

    int getCollectableCount(const std::string& name) const;
    void addCollection(const std::string& name, int amount = 1, const std::string& source = "earn|unknown");
    void spendCollectable(const std::string& name, int amount, const std::string& source = "unknown");
    bool isCollectableEnough(const std::string& recipe) const;
    void startCraft(const std::string& recipe);
    void finishCraft(const std::string& recipe);
    int getSuperPowerUpCount(const std::string& name) const;
    void useSuperPowerUp(const std::string& name);
    void boughtOneSuperPowerUp(const std::string& name);
    /// The consumed item names of the first recipe that consumes `name`.
    std::optional<std::vector<std::string>> getCollectionByCollectable(const std::string& name) const;

private:
    Json map(const char* key) const;
    void write(const char* key, const std::string& name, int count);
    Player& m_player;
};

}  // namespace qrx
