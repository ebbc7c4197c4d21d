/*
 * Binds the install counters, the granted rewards and two flags to their JSON keys, and gives text
 * access to single reward entries.
 */
#pragma once
#include "Engine/Model/BaseModel.h"

namespace qrx {

/// The carried install counter record of the user blob.
class InstallometerData : public engine::BaseModel {
public:
    using BaseModel::BaseModel;
    static const engine::ModelClass& modelClass() {
        return engine::modelClassOf<InstallometerData>("Game.Models::InstallometerData");
    }
    const Properties& properties() const override {
        using namespace engine;
        static const Properties t = {
            Prop::integer<InstallometerData>("installCount", &InstallometerData::installCount),
            Prop::integer<InstallometerData>("laps", &InstallometerData::laps),
            Prop::plainHash<InstallometerData>("rewardsGranted", &InstallometerData::rewardsGranted),
            Prop::flag<InstallometerData>("hasGrantedFinalReward", &InstallometerData::hasGrantedFinalReward),
            Prop::flag<InstallometerData>("hasSentAtLeastOneRequest", &InstallometerData::hasSentAtLeastOneRequest),
        };
        return t;
    }
    /// One granted-reward text, "" when absent.
    std::string getRewardsGranted(const std::string& key) const {
        // An entry that exists but is not a text also reads as "", so callers cannot tell it from
        // a missing one.
        auto it = rewardsGranted.find(key);
        return it != rewardsGranted.end() && it->is_string() ? it->get<std::string>() : std::string();
    }
    // Adds or replaces one entry. The subscript needs rewardsGranted to be an object or null;
    // nlohmann throws for other kinds.
    void setRewardsGranted(const std::string& key, const std::string& text) {
        rewardsGranted[key] = text;
        // The line above changes the JSON in place, which reports nothing by itself, so the change
        // is reported here.
        markDirty("InstallometerData.rewardsGranted");
    }

    int32_t installCount = 0;
    int32_t laps = 0;
    Json rewardsGranted = Json::object();
    bool hasGrantedFinalReward = false;
    bool hasSentAtLeastOneRequest = false;
};

}  // namespace qrx
