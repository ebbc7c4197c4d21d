#pragma once
#include <array>
#include <cmath>
#include <map>
#include <memory>

#include "Engine/Model/BaseModel.h"
#include "Game/Models/ViralLimiterData.h"

namespace qrx {

/// The player record inside the user blob. Its nine key values live in the
/// object `keyGameData` and are written a second time as top-level keys;
/// older blobs held them at the top level only and are moved on reading.
class PlayerData : public engine::BaseModel {
public:
    using BaseModel::BaseModel;
    static const engine::ModelClass& modelClass() {
        return engine::modelClassOf<PlayerData>("Game.Models::PlayerData");
    }
    const Properties& properties() const override;
    const engine::ModelClass* getValueClass(const std::string& name) const override;

    static constexpr std::array<const char*, 9> KEY_GAME_DATA_LIST = {
        "gold", "cash", "gold_paid_left", "cash_paid_left", "level", "xp", "energy", "maxScore", "maxDepth"};
    static bool isKeyValue(const std::string& name);

    /// One key value (NaN when unset). A value found only in the legacy
    /// slot moves into `keyGameData` (both changes are reported).
    double getKeyValue(const std::string& name);
    void setKeyValue(const std::string& name, double value);

    double gold() { return getKeyValue("gold"); }
    double cash() { return getKeyValue("cash"); }
    double gold_paid_left() { return getKeyValue("gold_paid_left"); }
    double cash_paid_left() { return getKeyValue("cash_paid_left"); }
    double level() { return getKeyValue("level"); }
    double xp() { return getKeyValue("xp"); }
    double energy() { return getKeyValue("energy"); }
    double maxScore() { return getKeyValue("maxScore"); }
    double maxDepth() { return getKeyValue("maxDepth"); }

    void setCash(double v) { setKeyValue("cash", v); }
    void setCashPaidLeft(double v) { setKeyValue("cash_paid_left", v); }
    void setGold(double v) { setKeyValue("gold", v); }
    void setGoldPaidLeft(double v) { setKeyValue("gold_paid_left", v); }
    void setLevel(double v) { setKeyValue("level", v); }
    void setXp(double v) { setKeyValue("xp", v); }
    void setEnergy(double v) { setKeyValue("energy", v); }
    void setEnergyMax(double v) { assign(energyMax, v, "PlayerData.energyMax"); }
    void setUsableGameItems(Json v) { assign(usableGameItems, std::move(v), "PlayerData.usableGameItems"); }
    void setOptions(Json v) { assign(options, std::move(v), "PlayerData.options"); }
    void setFlags(Json v) { assign(flags, std::move(v), "PlayerData.flags"); }
    void setAchievementData(Json v) { assign(achievementData, std::move(v), "PlayerData.achievementData"); }

    /// Stores a plain property and reports "PlayerData.<name>".
    void set(const std::string& name, const Json& value) { setPlainValue(name, value); }

    std::shared_ptr<ViralLimiterData> getViralLimiters(const std::string& name) const;
    void setViralLimiters(const std::string& name, std::shared_ptr<ViralLimiterData> record);

    double rep = std::nan("");
    double energyMax = std::nan("");
    double lastEnergyCheck = std::nan("");
    std::optional<std::string> maxScoreValidation;
    double lastDepth = std::nan("");
    Json keyGameData = Json::object();
    Json flags = Json::object();
    Json neighbors = Json::array();
    Json options = Json::object();
    std::optional<std::string> gameLevels = std::string("Array");
    double lastPlayTime = std::nan("");
    Json usableGameItems = Json::object();
    Json seenFlags = Json::object();
    std::optional<std::string> feeds = std::string("Array");
    Json quests = Json::object();
    std::map<std::string, std::shared_ptr<ViralLimiterData>> viralLimiters;
    Json rewardLimiters = Json::object();
    Json sessionSpendItems = Json::object();
    Json achievementData = Json::object();

private:
    /// Values written while `keyGameData` was none (the legacy slots).
    std::map<std::string, double> m_legacy;
};

}  // namespace qrx
