#include "Game/Models/GameModels.h"

#include "Game/Models/DeltaBlobs.h"
#include "Game/Models/UserData.h"

namespace qrx {

using engine::Prop::flag;
using engine::Prop::integer;
using engine::Prop::model;
using engine::Prop::plain;
using engine::Prop::real;
using engine::Prop::text;

const engine::BaseModel::Properties& PlayerData::properties() const {
    static const Properties t = {
        real<PlayerData>("cash", &PlayerData::cash),
        real<PlayerData>("cash_paid_left", &PlayerData::cash_paid_left),
        real<PlayerData>("gold", &PlayerData::gold),
        real<PlayerData>("gold_paid_left", &PlayerData::gold_paid_left),
        real<PlayerData>("level", &PlayerData::level),
        real<PlayerData>("xp", &PlayerData::xp),
        real<PlayerData>("energy", &PlayerData::energy),
        real<PlayerData>("energyMax", &PlayerData::energyMax),
        plain<PlayerData>("usableGameItems", &PlayerData::usableGameItems),
        plain<PlayerData>("options", &PlayerData::options),
        plain<PlayerData>("flags", &PlayerData::flags),
        plain<PlayerData>("achievementData", &PlayerData::achievementData),
    };
    return t;
}

const engine::BaseModel::Properties& UserData::properties() const {
    static const Properties t = {
        flag<UserData>("is_new", &UserData::is_new),
        model<UserData, PlayerData>("player", &UserData::player),
        integer<UserData>("sequence", &UserData::sequence),
    };
    return t;
}

const engine::BaseModel::Properties& NeighborDeltaBlob::properties() const {
    static const Properties t = {text<NeighborDeltaBlob>("dataClassName", &NeighborDeltaBlob::dataClassName),
                                 text<NeighborDeltaBlob>("friendQid", &NeighborDeltaBlob::friendQid)};
    return t;
}

const engine::BaseModel::Properties& PurchaseDeltaBlob::properties() const {
    static const Properties t = {text<PurchaseDeltaBlob>("dataClassName", &PurchaseDeltaBlob::dataClassName),
                                 text<PurchaseDeltaBlob>("itemId", &PurchaseDeltaBlob::itemId),
                                 integer<PurchaseDeltaBlob>("quantity", &PurchaseDeltaBlob::quantity)};
    return t;
}

const engine::BaseModel::Properties& RewardDeltaBlob::properties() const {
    static const Properties t = {text<RewardDeltaBlob>("dataClassName", &RewardDeltaBlob::dataClassName),
                                 text<RewardDeltaBlob>("itemName", &RewardDeltaBlob::itemName),
                                 integer<RewardDeltaBlob>("itemCount", &RewardDeltaBlob::itemCount)};
    return t;
}

void registerModelClasses() {
    engine::ModelClasses::add(UserData::modelClass());
    engine::ModelClasses::add(PlayerData::modelClass());
    engine::ModelClasses::add(NeighborDeltaBlob::modelClass());
    engine::ModelClasses::add(PurchaseDeltaBlob::modelClass());
    engine::ModelClasses::add(RewardDeltaBlob::modelClass());
}

}  // namespace qrx
