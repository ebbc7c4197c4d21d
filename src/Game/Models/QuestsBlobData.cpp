/*
 * Splits a stored quests object into three separately held lists and joins them again in data().
 */
#include "Game/Models/QuestsBlobData.h"

namespace qrx {

namespace {
// Never returns null: a missing key, a non-array value or a non-object gives a new empty array.
// data() dereferences all three pointers and relies on this.
QuestsBlobData::List listOf(const nlohmann::ordered_json& obj, const char* key) {
    if (obj.is_object() && obj.contains(key) && obj[key].is_array())
        return std::make_shared<nlohmann::ordered_json>(obj[key]);
    return std::make_shared<nlohmann::ordered_json>(nlohmann::ordered_json::array());
}
}  // namespace

QuestsBlobData::QuestsBlobData(const Json& object)
    : activeQuests(listOf(object, "activeQuests")),
      completedQuests(listOf(object, "completedQuests")),
      expiredQuests(listOf(object, "expiredQuests")) {}

QuestsBlobData::Json QuestsBlobData::data() const {
    Json out = Json::object();
    out["activeQuests"] = *activeQuests;
    out["completedQuests"] = *completedQuests;
    out["expiredQuests"] = *expiredQuests;
    return out;
}

}  // namespace qrx
