/*
 * Applies the steps of a transaction to blobs held as JSON. run picks the operation by its type
 * name, and the operation finds its target through a location such as "Game:user.items", or
 * "{name}:items" for a place kept by an earlier getReference step. Plain blobs are edited in
 * place, while blobs backed by a model are edited in a working copy, so commit must follow the
 * steps for those edits to reach the model. Operations return false when they changed nothing.
 */
#include "Engine/Model/EngineModelHandler.h"

#include <algorithm>
#include <cmath>
#include <regex>

#include "Engine/GlobalEngine.h"
#include "Engine/Model/ModelManager.h"
#include "platform/core/Singleton.h"
#include "platform/core/Text.h"

namespace engine {

namespace {
using Json = nlohmann::ordered_json;

// Kept objects of the transaction under way, as a blob (or working copy)
// and the path inside it: a pointer into a list would dangle once the list
// grows, a path at worst finds nothing.
std::map<std::string, EngineModelHandler::Place>& references() {
    static std::map<std::string, EngineModelHandler::Place> refs;
    static const platform::ProcessResetHook reset([] { references().clear(); });
    return refs;
}

std::string textOf(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    if (v.is_number_unsigned()) return std::to_string(v.get<unsigned long long>());
    return v.dump();
}

// Equality after conversion: a number equals its decimal text.
bool looseEquals(const Json& a, const Json& b) {
    if (a.is_number() && b.is_number()) return a.get<double>() == b.get<double>();
    // Text is compared when one side is a number and the other a string: 5 equals "5", but a
    // floating 5.0 prints as "5.0" and differs from "5". A boolean is not converted, so true and
    // "true" are unequal.
    if (a.is_number() != b.is_number() && (a.is_string() || b.is_string())) return textOf(a) == textOf(b);
    return a == b;
}

bool flag(const Json& step, const char* key) {
    auto it = step.find(key);
    // Accepts both the boolean true and the text "true", as textOf gives the same text for them.
    return it != step.end() && textOf(*it) == "true";
}

double numberOf(const Json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) return platform::toNumber(v.get<std::string>());
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    // Null, lists and objects have no number. NaN marks that, and updateHash tests for it before
    // it changes anything.
    return std::nan("");
}

Json numberJson(double d) {
    // Whole results are stored as integers, so 5.0 is saved as 5 while 2.5 stays a real. The bound
    // lies just under 2^53, up to which a double holds whole numbers exactly, and it keeps the
    // cast in range.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15) return Json(static_cast<long long>(d));
    return Json(d);
}

// One step down the path: a member of an object, or an element of a list by its index.
bool child(EngineModelHandler::Place& at, const std::string& key) {
    Json* v = at.get();
    if (!v) return false;
    if (v->is_object()) {
        if (!v->contains(key)) return false;
        at.path /= key;
        return true;
    }
    if (v->is_array()) {
        const auto idx = platform::leadingInt(key);
        // Converting the index back to text admits just its plain spelling: "2" is an index, while
        // "02" and "2x" are not. The sign and size tests come before the cast to size_t is used as
        // a position.
        if (!idx || *idx < 0 || std::to_string(*idx) != key || static_cast<size_t>(*idx) >= v->size()) return false;
        at.path /= static_cast<size_t>(*idx);
        return true;
    }
    return false;
}
}  // namespace

// Kept places point into blobs or working copies reached by earlier steps, so a new handler starts
// without them.
EngineModelHandler::EngineModelHandler() { clearReferences(); }

void EngineModelHandler::clearReferences() { references().clear(); }

std::string EngineModelHandler::getBlobNameFromLocation(const std::string& location) {
    // Without a colon find gives npos, and the whole location is the name.
    return location.substr(0, location.find(':'));
}

std::optional<std::vector<std::string>> EngineModelHandler::getLocationParts(const std::string& location) {
    const auto colon = location.find(':');
    if (colon == std::string::npos || location.find(':', colon + 1) != std::string::npos) return std::nullopt;
    std::vector<std::string> parts;
    const std::string path = location.substr(colon + 1);
    size_t start = 0;
    // The <= lets a trailing dot give a last empty part: "a.b" splits into "a" and "b", "a." into
    // "a" and "". An empty path gives one empty part.
    while (start <= path.size()) {
        const size_t dot = path.find('.', start);
        parts.push_back(path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts;
}

Json* EngineModelHandler::blob(const std::string& userId, const std::string& name) {
    auto* b = ModelManager::getInstance().mutableBlob(userId, name);
    if (!b) return nullptr;
    if (!b->model) return &b->object;
    auto key = std::make_pair(userId, name);
    auto it = m_workingCopies.find(key);
    // The model is serialized once, at the first access. Later steps get the same copy and so see
    // the edits made before them; serializing again would lose those edits until commit.
    if (it == m_workingCopies.end()) it = m_workingCopies.emplace(key, b->model->serialize()).first;
    return &it->second;
}

Json* EngineModelHandler::Place::get() const {
    // The path is tested first because operator[] on a non-const JSON value can create what is
    // missing. An empty path is the root itself.
    if (!root || !root->contains(path)) return nullptr;
    return &(*root)[path];
}

Json* EngineModelHandler::getBlobFromLocation(const std::string& userId, const std::string& location,
                                              const std::string& mapKey, const Json* match) {
    return locate(userId, location, mapKey, match).get();
}

EngineModelHandler::Place EngineModelHandler::locate(const std::string& userId, const std::string& location,
                                                     const std::string& mapKey, const Json* match) {
    static const std::regex refForm(R"(^\{.*\}:.*)");
    Place at;
    const std::string head = getBlobNameFromLocation(location);
    if (std::regex_match(location, refForm)) {
        // Strips the braces, so "{slot}:level" looks up the place kept under "slot".
        auto it = references().find(head.size() >= 2 ? head.substr(1, head.size() - 2) : std::string());
        if (it != references().end()) at = it->second;
    } else {
        at.root = blob(userId, head);
    }
    if (!at.get()) return Place();
    // A location without a colon is the blob itself; one with more than one has no path to follow.
    if (location.find(':') != std::string::npos) {
        auto parts = getLocationParts(location);
        if (!parts) return Place();
        for (const auto& p : *parts)
            if (!p.empty() && !child(at, p)) return Place();
    }
    // Narrows a collection to one entry. With mapKey "id" and match {"id": 7}, the result is the
    // first entry whose id is 7 or "7".
    if (!mapKey.empty() && match && match->is_object() && match->contains(mapKey)) {
        const Json& want = (*match)[mapKey];
        Json* coll = at.get();
        auto test = [&](const Json& entry) {
            return entry.is_object() && entry.contains(mapKey) && looseEquals(entry[mapKey], want);
        };
        if (coll->is_object()) {
            for (auto& [k, v] : coll->items())
                if (test(v)) return Place{at.root, at.path / k};
        } else if (coll->is_array()) {
            for (size_t i = 0; i < coll->size(); ++i)
                if (test((*coll)[i])) return Place{at.root, at.path / i};
        }
    }
    // Without a key to match, or when no entry matches, the place is the one the path led to.
    return at;
}

bool EngineModelHandler::getReference(const std::string& userId, const Json& step, const Json& param) {
    const std::string mapKey = step.contains("mapKey") ? textOf(step["mapKey"]) : std::string();
    const Place found = locate(userId, textOf(step.value("value", Json(""))), mapKey, &param);
    if (!found.get() || !step.contains("assign")) return false;
    const std::string name = textOf(step["assign"]);
    auto& refs = references();
    // A name can be assigned once; using it again fails until clearReferences runs.
    if (refs.count(name)) return false;
    refs[name] = found;
    return true;
}

bool EngineModelHandler::updateHash(const std::string& userId, const Json& step, const Json& param) {
    std::string key;
    double amount = step.contains("amount") ? numberOf(step["amount"]) : std::nan("");
    bool absolute = false;
    // A text param is the key itself and takes its amount from the step. An object param names the
    // key and may override the amount and ask for an absolute value.
    if (param.is_string()) {
        key = param.get<std::string>();
    } else if (param.is_object()) {
        key = param.contains("key") ? textOf(param["key"]) : std::string();
        if (param.contains("amount")) amount = numberOf(param["amount"]);
        absolute = param.contains("absolute") && textOf(param["absolute"]) == "true";
    } else {
        GlobalEngine::error("Model", "Error: data argument passed into updateHash is invalid.");
        return false;
    }
    const std::string value = textOf(step.value("value", Json("")));
    Json* target = getBlobFromLocation(userId, value);
    if (!target || !target->is_object()) {
        GlobalEngine::error("Model", "Error trying to updateHash: blob was null for value " + value);
        return false;
    }
    if (std::isnan(amount)) return false;
    auto it = target->find(key);
    const bool exists = it != target->end();
    const double current = exists ? numberOf(*it) : 0;
    // With 3 stored, an amount of 2 gives 5, or 2 when absolute. A missing key is created with the
    // amount.
    if (amount > 0) {
        (*target)[key] = numberJson(!exists || absolute ? amount : current + amount);
        return true;
    }
    // Lowering needs an existing key and must not go below zero: with 3 stored, -1 leaves 2, -3
    // erases the key and -4 is refused without a change.
    if (exists && current + amount >= 0) {
        if (current + amount == 0)
            target->erase(key);
        else
            (*target)[key] = numberJson(absolute ? amount : current + amount);
        return true;
    }
    return false;
}

bool EngineModelHandler::addArrayElement(const std::string& userId, const Json& step, const Json& param) {
    Json* list = getBlobFromLocation(userId, textOf(step.value("value", Json(""))));
    if (!list || !list->is_array()) return false;
    list->push_back(param);
    return true;
}

bool EngineModelHandler::removeArrayElement(const std::string& userId, const Json& step, const Json& param) {
    const Place at = locate(userId, textOf(step.value("value", Json(""))));
    Json* list = at.get();
    if (!list || !list->is_array()) return false;
    std::optional<Place> kept;
    // The kept reference is consulted just when the step came without a param.
    if (param.is_null() && step.contains("reference")) {
        auto it = references().find(textOf(step["reference"]));
        if (it != references().end()) kept = it->second;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        if (kept) {
            // The reference must be a direct element of this very list: same root, and the list's
            // path plus one index.
            if (kept->root == at.root && kept->path == at.path / i) {
                list->erase(list->begin() + static_cast<long>(i));
                return true;
            }
            continue;
        }
        // A param matches by position or by value, whichever comes first. Param 2 removes the
        // leading 2 from [2, 5, 7], but the 7 at index 2 from [5, 6, 7].
        if (looseEquals(Json(i), param) || looseEquals((*list)[i], param)) {
            // The first element identical to the one matched goes, as the list's own search finds it.
            auto first = std::find(list->begin(), list->end(), (*list)[i]);
            list->erase(first);
            return true;
        }
    }
    return false;
}

bool EngineModelHandler::modifyField(const std::string& userId, const Json& step, const Json& param) {
    const std::string value = textOf(step.value("value", Json("")));
    Json* object = nullptr;
    std::string field;
    // Splits the field from its holder so that a missing field can be created. "Game:coins" is
    // field coins of blob Game; "Game:user.coins" is field coins of the object at "Game:user".
    if (value.find('.') == std::string::npos) {
        const auto colon = value.rfind(':');
        field = colon == std::string::npos ? value : value.substr(colon + 1);
        object = blob(userId, colon == std::string::npos ? std::string() : value.substr(0, colon));
    } else {
        const auto dot = value.rfind('.');
        field = value.substr(dot + 1);
        object = getBlobFromLocation(userId, value.substr(0, dot));
    }
    // The param goes before the step's own amount. The negative flag then turns 5 into -5.
    double amount =
        !param.is_null() ? numberOf(param) : (step.contains("amount") ? numberOf(step["amount"]) : std::nan(""));
    if (flag(step, "negative")) amount = -amount;
    if (!object || !object->is_object()) return false;
    if (flag(step, "absolute")) {
        // currentTime has an effect only together with absolute, and the amount is then ignored.
        if (flag(step, "currentTime"))
            (*object)[field] = GlobalEngine::serverTime() / 1000.0;
        else
            (*object)[field] = numberJson(amount);
        return true;
    }
    // A missing field counts as 0. Unlike updateHash there is no floor: 3 with an amount of -5
    // gives -2.
    const double current = object->contains(field) ? numberOf((*object)[field]) : 0;
    (*object)[field] = numberJson(current + amount);
    return true;
}

bool EngineModelHandler::run(const std::string& type, const std::string& userId, const Json& step, const Json& param) {
    if (type == "getReference") return getReference(userId, step, param);
    if (type == "updateHash") return updateHash(userId, step, param);
    if (type == "addArrayElement") return addArrayElement(userId, step, param);
    if (type == "removeArrayElement") return removeArrayElement(userId, step, param);
    if (type == "modifyField") return modifyField(userId, step, param);
    return false;
}

void EngineModelHandler::commit() {
    for (auto& [key, doc] : m_workingCopies) {
        auto* b = ModelManager::getInstance().mutableBlob(key.first, key.second);
        // The blob is looked up afresh, and its copy is dropped if no model is registered there
        // now.
        if (!b || !b->model) continue;
        const bool was = b->model->marksDirty();
        // The switch is off while the model reloads, so its own markDirty calls record no change,
        // and then returns to its earlier state. Nested models keep their own switches.
        b->model->shouldMarkDirty(false);
        b->model->unserialize(doc);
        b->model->shouldMarkDirty(was);
    }
    // Places kept inside these copies lose their root here, so steps that use references have to
    // run before commit.
    m_workingCopies.clear();
}

}  // namespace engine
