/*
 * Answers typed lookups of the game's settings, each read passing through one rule for what counts
 * as set. The typed readers go through getAttribute and then convert the JSON they get. The blobs
 * module is built on request from GameConfig instead of the loaded content, and setAny writes into
 * that loaded content.
 */
#include "Game/Managers/GameContentManager.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "Engine/GlobalEngine.h"
#include "Engine/Init/Deserializers/blobs/BlobContent.h"
#include "Engine/Utils/Utilities.h"
#include "config/GameConfig.h"
#include "platform/core/Text.h"

namespace qrx {

using engine::ContentValue;

namespace {
using Json = nlohmann::ordered_json;

// Builds a new object on each call, so two lookups of one type share nothing. The "qsaas" group is
// written last and replaces an entry of that name.
std::shared_ptr<engine::BlobContent> blobOf(const BlobSettingsRecord& r) {
    Json def = Json::object();
    for (const auto& [k, v] : r.entries) def[k] = v;
    if (r.hasQsaas) {
        Json q = Json::object();
        for (const auto& [k, v] : r.qsaas) q[k] = v;
        def["qsaas"] = q;
    }
    return std::make_shared<engine::BlobContent>(std::move(def));
}

// Null, false, 0, NaN and "" count as not set. The text "0" and empty arrays or objects do count
// as set.
bool truthy(const Json& v) {
    if (v.is_null()) return false;
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) {
        const double d = v.get<double>();
        return d != 0 && !std::isnan(d);
    }
    if (v.is_string()) return !v.get<std::string>().empty();
    return true;
}

// Whole doubles below 1e15 in size lose their fraction part: 3.0 gives "3", while 2.5 keeps its
// JSON form "2.5".
std::string textOf(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
    if (v.is_number()) {
        const double d = v.get<double>();
        if (d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<int64_t>(d));
        return v.dump();
    }
    return v.dump();
}
}  // namespace

ContentValue GameContentManager::get(const std::vector<std::string>& keys) {
    if (keys.size() >= 2 && keys[0] == engine::BlobContent::MODULE) {
        const BlobSettingsRecord* r = GameConfig::getBlobSettings(keys[1]);
        return r ? ContentValue(std::shared_ptr<engine::ContentObject>(blobOf(*r))) : ContentValue();
    }
    return ContentManager::get(keys);
}

ContentValue GameContentManager::getModuleContents(const std::string& module) {
    if (module != engine::BlobContent::MODULE) return ContentManager::getModuleContents(module);
    auto table = std::make_shared<engine::ContentTable>();
    for (const auto& [type, r] : GameConfig::getBlobSettings()) (*table)[type] = blobOf(r);
    return ContentValue(std::shared_ptr<const engine::ContentTable>(table));
}

// A stored 0, false or "" yields the default: with 0 stored, getInt(key, 5) returns 5.
GameContentManager::Json GameContentManager::getAttribute(const std::string& key, const Json& defaultValue) {
    const ContentValue v = get({"settings", "game", key});
    if (const Json* j = v.json(); j && truthy(*j)) return *j;
    return defaultValue;
}

std::string GameContentManager::getString(const std::string& key, const std::string& defaultValue) {
    return textOf(getAttribute(key, defaultValue));
}

int GameContentManager::getInt(const std::string& key, int defaultValue) {
    const Json v = getAttribute(key, defaultValue);
    // A number that the checked conversion rejects gives the default, whereas text without a
    // leading number gives 0.
    if (v.is_number()) return engine::Utilities::toInt32Checked(v.get<double>()).value_or(defaultValue);
    return platform::leadingInt(textOf(v)).value_or(0);
}

double GameContentManager::getNumber(const std::string& key, double defaultValue) {
    const Json v = getAttribute(key, defaultValue);
    if (v.is_number()) return v.get<double>();
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    return platform::toNumber(textOf(v));
}

bool GameContentManager::setAny(const std::string& module, const std::string& id, const ContentValue& value) {
    assertContentLoaded(module);
    auto it = m_content->find(module);
    if (it != m_content->end()) {
        // A module held as raw JSON takes only JSON values, and one held as a table takes only
        // content objects. Any other pairing falls through to the error below.
        if (auto* raw = std::get_if<Json>(&it->second); raw && raw->is_object() && value.json()) {
            (*raw)[id] = *value.json();
            return true;
        }
        // The table is changed in place through its shared pointer, so other holders of it see the
        // new item.
        if (auto* table = std::get_if<std::shared_ptr<engine::ContentTable>>(&it->second); table && value.object()) {
            (**table)[id] = value.object();
            return true;
        }
    }
    engine::GlobalEngine::error(std::string("ContentManager"),
                                "setAny: module [" + module + "] is not present or does not take that value");
    return false;
}

}  // namespace qrx
