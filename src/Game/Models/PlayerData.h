#pragma once
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "Engine/Model/BaseModel.h"

namespace qrx {

/// The player's values inside the blob "user": the fields the saved-data
/// layer reads and repairs. The player profile owns the full set.
class PlayerData : public engine::BaseModel {
public:
    PlayerData(const std::string& userId, const std::string& blobName) : BaseModel(userId, blobName) {}
    static const engine::ModelClass& modelClass() {
        return engine::modelClassOf<PlayerData>("Game.Models::PlayerData");
    }
    const Properties& properties() const override;

    void setCash(double v) { assign(cash, v, "PlayerData.cash"); }
    void setCashPaidLeft(double v) { assign(cash_paid_left, v, "PlayerData.cash_paid_left"); }
    void setGold(double v) { assign(gold, v, "PlayerData.gold"); }
    void setGoldPaidLeft(double v) { assign(gold_paid_left, v, "PlayerData.gold_paid_left"); }
    void setLevel(double v) { assign(level, v, "PlayerData.level"); }
    void setXp(double v) { assign(xp, v, "PlayerData.xp"); }
    void setEnergy(double v) { assign(energy, v, "PlayerData.energy"); }
    void setEnergyMax(double v) { assign(energyMax, v, "PlayerData.energyMax"); }
    void setUsableGameItems(Json v) { assign(usableGameItems, std::move(v), "PlayerData.usableGameItems"); }
    void setOptions(Json v) { assign(options, std::move(v), "PlayerData.options"); }
    void setFlags(Json v) { assign(flags, std::move(v), "PlayerData.flags"); }
    void setAchievementData(Json v) { assign(achievementData, std::move(v), "PlayerData.achievementData"); }

    double cash = std::nan("");
    double cash_paid_left = std::nan("");
    double gold = std::nan("");
    double gold_paid_left = std::nan("");
    double level = std::nan("");
    double xp = std::nan("");
    double energy = std::nan("");
    double energyMax = std::nan("");
    Json usableGameItems = Json::object();
    Json options = Json::object();
    Json flags = Json::object();
    Json achievementData = Json::object();
};

}  // namespace qrx
