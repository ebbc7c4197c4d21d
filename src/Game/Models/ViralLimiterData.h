#pragma once
#include "Engine/Model/BaseModel.h"

namespace qrx {

/// A carried value record of the player's viral limiters.
class ViralLimiterData : public engine::BaseModel {
public:
    using BaseModel::BaseModel;
    static const engine::ModelClass& modelClass() {
        return engine::modelClassOf<ViralLimiterData>("Game.Models::ViralLimiterData");
    }
    const Properties& properties() const override {
        static const Properties t = {engine::Prop::plain<ViralLimiterData>("posted", &ViralLimiterData::posted)};
        return t;
    }
    Json posted = Json::object();
};

}  // namespace qrx
