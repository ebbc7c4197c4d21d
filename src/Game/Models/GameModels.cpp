/*
 * Supplies the key-to-member tables of the delta blobs and fills the engine's type table with the
 * game's records. The tables serve a record once it exists; the registration serves the step
 * before, when a class is looked up by name.
 */
#include "Game/Models/GameModels.h"

#include "Game/Models/DeltaBlobs.h"
#include "Game/Models/UserData.h"

namespace qrx {

using engine::Prop::integer;
using engine::Prop::text;

const engine::BaseModel::Properties& NeighborDeltaBlob::properties() const {
    // Built on the first call and shared by all instances; it holds member pointers, not values,
    // so one table fits every object.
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

// The nested player, install counter and limiter records are added too. Call this before any
// lookup by class name, and add a line for each new record type found that way.
void registerModelClasses() {
    engine::ModelClasses::add(UserData::modelClass());
    engine::ModelClasses::add(PlayerData::modelClass());
    engine::ModelClasses::add(InstallometerData::modelClass());
    engine::ModelClasses::add(ViralLimiterData::modelClass());
    engine::ModelClasses::add(NeighborDeltaBlob::modelClass());
    engine::ModelClasses::add(PurchaseDeltaBlob::modelClass());
    engine::ModelClasses::add(RewardDeltaBlob::modelClass());
}

}  // namespace qrx
