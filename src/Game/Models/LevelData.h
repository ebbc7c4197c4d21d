#pragma once
#include "Engine/Model/BaseModel.h"

namespace qrx {

/// The value class declared for the player's "gameLevels" (never applied:
/// that property is a carried text).
class LevelData : public engine::BaseModel {
public:
    using BaseModel::BaseModel;
    static const engine::ModelClass& modelClass() { return engine::modelClassOf<LevelData>("Game.Models::LevelData"); }
    const Properties& properties() const override {
        static const Properties t = {engine::Prop::integer<LevelData>("highScore", &LevelData::highScore),
                                     engine::Prop::text<LevelData>("waypointState", &LevelData::waypointState)};
        return t;
    }
    int32_t highScore = 0;
    std::optional<std::string> waypointState = std::string("Locked");
};

}  // namespace qrx
