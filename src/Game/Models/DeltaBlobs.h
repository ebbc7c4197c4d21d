/*
 * Declares three record types whose fields are reached by JSON key through a property table
 * instead of direct parsing. In each type, modelClass() gives the engine a descriptor tied to
 * CLASS_NAME, and properties() binds keys to the public members.
 */
#pragma once
#include <optional>
#include <string>

#include "Engine/Model/BaseModel.h"

namespace qrx {

// The three kinds of delta blob the service queues for a user. Each is made
// with no owner and no blob name and filled from the delta's JSON.

class NeighborDeltaBlob : public engine::BaseModel {
public:
    static constexpr const char* CLASS_NAME = "Game.Models::NeighborDeltaBlob";
    NeighborDeltaBlob(const std::string& u = "", const std::string& b = "") : BaseModel(u, b) {}
    static const engine::ModelClass& modelClass() { return engine::modelClassOf<NeighborDeltaBlob>(CLASS_NAME); }
    const Properties& properties() const override;
    // Starts as the class's own name, so a record built in code already carries the text that
    // identifies its type.
    std::optional<std::string> dataClassName = std::string(CLASS_NAME);
    std::optional<std::string> friendQid;
};

class PurchaseDeltaBlob : public engine::BaseModel {
public:
    static constexpr const char* CLASS_NAME = "Game.Models::PurchaseDeltaBlob";
    PurchaseDeltaBlob(const std::string& u = "", const std::string& b = "") : BaseModel(u, b) {}
    static const engine::ModelClass& modelClass() { return engine::modelClassOf<PurchaseDeltaBlob>(CLASS_NAME); }
    const Properties& properties() const override;
    std::optional<std::string> dataClassName = std::string(CLASS_NAME);
    std::optional<std::string> itemId;
    // Starts at 1, so a purchase whose quantity is never set stands for one item and not for none.
    int32_t quantity = 1;
};

class RewardDeltaBlob : public engine::BaseModel {
public:
    static constexpr const char* CLASS_NAME = "Game.Models::RewardDeltaBlob";
    RewardDeltaBlob(const std::string& u = "", const std::string& b = "") : BaseModel(u, b) {}
    static const engine::ModelClass& modelClass() { return engine::modelClassOf<RewardDeltaBlob>(CLASS_NAME); }
    const Properties& properties() const override;
    std::optional<std::string> dataClassName = std::string(CLASS_NAME);
    std::optional<std::string> itemName;
    // Like the purchase quantity, an unset count means one item.
    int32_t itemCount = 1;
};

}  // namespace qrx
