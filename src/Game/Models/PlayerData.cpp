/*
 * Maps the player record to its JSON keys and routes nine of them into one object, keyGameData,
 * instead of separate members. The keyValueRow entries of properties() go through getKeyValue and
 * setKeyValue, while the other rows bind straight to members. m_legacy stands in while keyGameData
 * is not an object, and getKeyValue moves its values over. Reading can therefore change the record
 * and mark it dirty.
 */
#include "Game/Models/PlayerData.h"

#include "Game/Models/FeedData.h"
#include "Game/Models/LevelData.h"

namespace qrx {

namespace {
using engine::ModelProperty;
using Json = nlohmann::ordered_json;

// A key value: read and written through the owner's key-value accessors.
ModelProperty keyValueRow(const std::string& name) {
    // Both lambdas capture the name by value because the row lives on in the static table of
    // properties(), long after this call has returned.
    ModelProperty p;
    p.name = name;
    p.location = "PlayerData." + name;
    // Writing the record reads each key value, which may move a legacy value.
    p.readPlain = [name](const engine::BaseModel& m) {
        return Json(const_cast<PlayerData&>(static_cast<const PlayerData&>(m)).getKeyValue(name));
    };
    p.writePlain = [name](engine::BaseModel& m, const Json& v) {
        static_cast<PlayerData&>(m).setKeyValue(name, engine::ModelValue::toReal(v));
    };
    return p;
}
}  // namespace

bool PlayerData::isKeyValue(const std::string& name) {
    for (const char* k : KEY_GAME_DATA_LIST)
        if (name == k) return true;
    return false;
}

const PlayerData::Properties& PlayerData::properties() const {
    using namespace engine;
    using P = PlayerData;
    // The keyValueRow names must match KEY_GAME_DATA_LIST, which isKeyValue tests and the merge
    // code walks; change both together.
    static const Properties t = {
        keyValueRow("gold"),
        keyValueRow("cash"),
        keyValueRow("gold_paid_left"),
        keyValueRow("cash_paid_left"),
        keyValueRow("level"),
        keyValueRow("xp"),
        Prop::real<P>("rep", &P::rep),
        Prop::real<P>("energyMax", &P::energyMax),
        keyValueRow("energy"),
        Prop::real<P>("lastEnergyCheck", &P::lastEnergyCheck),
        keyValueRow("maxScore"),
        Prop::text<P>("maxScoreValidation", &P::maxScoreValidation),
        keyValueRow("maxDepth"),
        Prop::real<P>("lastDepth", &P::lastDepth),
        Prop::plain<P>("keyGameData", &P::keyGameData),
        Prop::plain<P>("flags", &P::flags),
        Prop::plainList<P>("neighbors", &P::neighbors),
        Prop::plain<P>("options", &P::options),
        Prop::text<P>("gameLevels", &P::gameLevels),
        Prop::real<P>("lastPlayTime", &P::lastPlayTime),
        Prop::plain<P>("usableGameItems", &P::usableGameItems),
        Prop::plain<P>("seenFlags", &P::seenFlags),
        Prop::text<P>("feeds", &P::feeds),
        Prop::plain<P>("quests", &P::quests),
        Prop::modelHash<P, ViralLimiterData>("viralLimiters", &P::viralLimiters),
        Prop::plain<P>("rewardLimiters", &P::rewardLimiters),
        Prop::plain<P>("sessionSpendItems", &P::sessionSpendItems),
        Prop::plain<P>("achievementData", &P::achievementData),
    };
    return t;
}

const engine::ModelClass* PlayerData::getValueClass(const std::string& name) const {
    if (name == "gameLevels") return &LevelData::modelClass();
    if (name == "feeds") return &FeedData::modelClass();
    return BaseModel::getValueClass(name);
}

// With keyGameData null and a legacy gold of 50, the first call returns 50, sets the slot to NaN
// and stores gold = 50 in a new object. The second call finds it there and marks nothing.
double PlayerData::getKeyValue(const std::string& name) {
    if (keyGameData.is_object()) {
        auto it = keyGameData.find(name);
        // A null entry counts as missing and falls through to the legacy slot. nlohmann writes NaN
        // as null, so an unset value comes back from saved text this way.
        if (it != keyGameData.end() && !it->is_null()) return engine::ModelValue::toReal(*it);
    }
    double v = std::nan("");
    if (auto it = m_legacy.find(name); it != m_legacy.end()) v = it->second;
    m_legacy[name] = std::nan("");
    markDirty("PlayerData." + name);
    if (!keyGameData.is_object()) keyGameData = Json::object();
    // A name found nowhere is stored as NaN, which is not null, so the next read ends in the first
    // branch. Once the object exists, setKeyValue writes to it and no longer to m_legacy.
    keyGameData[name] = v;
    markDirty("PlayerData.keyGameData");
    return v;
}

void PlayerData::setKeyValue(const std::string& name, double value) {
    if (keyGameData.is_object()) {
        keyGameData[name] = value;
        markDirty("PlayerData.keyGameData");
    } else {
        m_legacy[name] = value;
        markDirty("PlayerData." + name);
    }
}

// The caller shares the stored record, so edits through the pointer reach the player without
// marking viralLimiters dirty. Null means no entry, or an entry that holds null.
std::shared_ptr<ViralLimiterData> PlayerData::getViralLimiters(const std::string& name) const {
    auto it = viralLimiters.find(name);
    return it == viralLimiters.end() ? nullptr : it->second;
}

void PlayerData::setViralLimiters(const std::string& name, std::shared_ptr<ViralLimiterData> record) {
    viralLimiters[name] = std::move(record);
    markDirty("PlayerData.viralLimiters");
}

}  // namespace qrx
