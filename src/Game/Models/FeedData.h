#pragma once
#include "Engine/Model/BaseModel.h"

namespace qrx {

/// The value class declared for the player's "feeds" (never applied).
class FeedData : public engine::BaseModel {
public:
    using BaseModel::BaseModel;
    static const engine::ModelClass& modelClass() { return engine::modelClassOf<FeedData>("Game.Models::FeedData"); }
    const Properties& properties() const override {
        static const Properties t = {engine::Prop::text<FeedData>("postId", &FeedData::postId)};
        return t;
    }
    std::optional<std::string> postId;
};

}  // namespace qrx
