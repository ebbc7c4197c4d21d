/*
 * Keeps the lookup tables for model classes and initializers, converts loose JSON values, and
 * loads and saves models from a description of their properties. A derived model supplies
 * properties(); unserialize and serialize walk that list and reach the actual fields only through
 * each entry's accessor functions. Nested models are created through their ModelClass and handle
 * their own data recursively, with the same user id and blob name as their parent. Once a model
 * has loaded, markDirty passes its changes to ModelManager.
 */
#include "Engine/Model/BaseModel.h"

#include <cmath>
#include <cstdlib>

#include "Engine/Model/ModelManager.h"
#include "platform/core/Text.h"

namespace engine {

namespace {
// The table is built on first use, so a class registered during static initialization finds it
// ready whatever the order of the source files.
std::map<std::string, const ModelClass*>& classTable() {
    static std::map<std::string, const ModelClass*> t;
    return t;
}
}  // namespace

// "game::Farm" gives "Farm", and a name without "::" is returned whole.
std::string ModelClass::shortName() const {
    const auto at = name.rfind("::");
    return at == std::string::npos ? name : name.substr(at + 2);
}

// Only the address is stored, so the class object must outlive the table entry. Adding the same
// name again replaces the earlier entry.
void ModelClasses::add(const ModelClass& c) { classTable()[c.name] = &c; }

const ModelClass* ModelClasses::find(const std::string& qualifiedName) {
    auto it = classTable().find(qualifiedName);
    return it == classTable().end() ? nullptr : it->second;
}

const ModelClass* ModelClasses::findByAnyName(const std::string& name) {
    // An exact match wins. Failing that, the scan follows the map's sorted order, so with
    // "a::Item" and "b::Item" registered, "Item" finds "a::Item".
    if (auto* c = find(name)) return c;
    for (const auto& [k, c] : classTable())
        if (c->shortName() == name) return c;
    return nullptr;
}

namespace {
std::map<std::string, ModelClasses::Initializer>& initTable() {
    static std::map<std::string, ModelClasses::Initializer> t;
    return t;
}
}  // namespace

void ModelClasses::addInitializer(const std::string& name, Initializer fn) { initTable()[name] = std::move(fn); }

const ModelClasses::Initializer* ModelClasses::findInitializer(const std::string& name) {
    auto it = initTable().find(name);
    // The pointer leads into the table: it stays valid while other names are added, but not past
    // clear().
    return it == initTable().end() ? nullptr : &it->second;
}

void ModelClasses::clear() {
    classTable().clear();
    initTable().clear();
}

// ---- Conversions.

int32_t ModelValue::toInt(const Json& v) {
    // Null, lists and objects match no branch below and stay 0.
    double d = 0;
    if (v.is_number())
        d = v.get<double>();
    else if (v.is_boolean())
        d = v.get<bool>() ? 1 : 0;
    else if (v.is_string())
        d = toReal(v);
    // NaN and infinity have no integer form and must be caught before the casts below.
    if (!std::isfinite(d)) return 0;
    // Whole numbers skip the double, which cannot hold every value beyond 2^53, and keep their low
    // 32 bits: 4294967297 becomes 1.
    if (v.is_number_integer()) return static_cast<int32_t>(static_cast<uint32_t>(v.get<int64_t>()));
    // Integral part, wrapped modulo 2^32 as the runtime's int does.
    const double t = std::trunc(d);
    // fmod keeps the sign, so a negative remainder is lifted by 2^32 before the unsigned cast.
    // -1.5 truncates to -1, becomes 4294967295 and ends as -1; 2147483648.5 ends as -2147483648.
    const double m = std::fmod(t, 4294967296.0);
    const auto u = static_cast<uint32_t>(static_cast<int64_t>(m < 0 ? m + 4294967296.0 : m));
    return static_cast<int32_t>(u);
}

double ModelValue::toReal(const Json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_null()) return 0;
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_string()) {
        return platform::toNumber(v.get_ref<const std::string&>());
    }
    // Lists and objects have no numeric value; toInt never passes them here and gives 0 instead.
    return std::nan("");
}

bool ModelValue::toFlag(const Json& v) {
    if (v.is_null()) return false;
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) {
        const double d = v.get<double>();
        return d != 0 && !std::isnan(d);
    }
    // Any text that is not empty counts as true, including "0" and "false". Lists and objects are
    // true even when empty.
    if (v.is_string()) return !v.get_ref<const std::string&>().empty();
    return true;
}

std::optional<std::string> ModelValue::toText(const Json& v) {
    if (v.is_null()) return std::nullopt;
    if (v.is_string()) return v.get<std::string>();
    // Other values become their JSON text: 5 gives "5" and true gives "true". Null gives no text
    // at all, which differs from an empty one.
    return v.dump();
}

// ---- BaseModel.

BaseModel::BaseModel(std::string userId, std::string blobName)
    : m_userId(std::move(userId)), m_blobName(std::move(blobName)) {}

void BaseModel::markDirty(const std::string& location) {
    // unserialize sets this flag as its last step, and from then on changes are reported.
    if (m_markDirty) ModelManager::getInstance().addDirtyChange(m_userId, m_blobName, location);
}

const BaseModel::Properties& BaseModel::properties() const {
    // find returns pointers into this list, so an override must also return a reference to a list
    // that outlives the call.
    static const Properties none;
    return none;
}

const ModelProperty* BaseModel::find(const std::string& name) const {
    for (const auto& p : properties())
        if (p.name == name) return &p;
    return nullptr;
}

std::vector<std::string> BaseModel::getPropNames() const {
    std::vector<std::string> names;
    for (const auto& p : properties()) names.push_back(p.name);
    return names;
}

const ModelClass* BaseModel::getPropClass(const std::string& name) const {
    const auto* p = find(name);
    // For a hash, cls describes the values and is given by getValueClass. Returning it here would
    // make unserialize and serialize treat the whole hash as one nested model.
    if (!p || p->kind == ModelProperty::Kind::Hash) return nullptr;
    return p->cls;
}

const ModelClass* BaseModel::getValueClass(const std::string& name) const {
    const auto* p = find(name);
    return p && p->kind == ModelProperty::Kind::Hash ? p->cls : nullptr;
}

bool BaseModel::isArray(const std::string& name) const {
    const auto* p = find(name);
    return p && p->array;
}

bool BaseModel::isHash(const std::string& name) const {
    const auto* p = find(name);
    return p && p->hash;
}

bool BaseModel::hasDefault(const std::string& name) const {
    const auto* p = find(name);
    return p && p->hasDefault;
}

void BaseModel::unserialize(const Json& data) {
    static const Json empty = Json::object();
    // Data that is not an object is read as an empty one, so the nested models below are still
    // created.
    const Json& d = data.is_object() ? data : empty;
    for (const auto& name : getPropNames()) {
        const auto* p = find(name);
        if (!p) continue;
        auto it = d.find(name);
        const bool present = it != d.end();
        if (const ModelClass* cls = getPropClass(name)) {
            if (isArray(name)) {
                // Elements are appended to what the list holds; a value that
                // is not a list brings nothing.
                if (present && it->is_array() && p->appendList)
                    for (const auto& el : *it) {
                        ModelPtr m = cls->create(m_userId, m_blobName);
                        m->unserialize(el);
                        p->appendList(*this, m);
                    }
            } else if (!hasDefault(name)) {
                ModelPtr m = cls->create(m_userId, m_blobName);
                // A missing property still gets a model, loaded from null, which in turn builds
                // its own nested models. A class with a single property of its own type therefore
                // needs hasDefault on it to end the recursion.
                m->unserialize(present ? *it : Json());
                if (p->writeModel) p->writeModel(*this, m);
            }
        } else if (isHash(name)) {
            if (present && it->is_object() && p->putHash) {
                const ModelClass* vcls = getValueClass(name);
                for (auto e = it->begin(); e != it->end(); ++e) {
                    // putHash receives either a model or a plain value: with a value class the
                    // JSON is null, without one the model pointer is null.
                    if (vcls) {
                        ModelPtr m = vcls->create(m_userId, m_blobName);
                        m->unserialize(e.value());
                        p->putHash(*this, e.key(), m, Json());
                    } else {
                        p->putHash(*this, e.key(), nullptr, e.value());
                    }
                }
            }
        } else if (present && p->writePlain) {
            // An empty list for a property not marked as an array is written as an empty object,
            // so [] arrives as {}. A list with elements is passed on unchanged.
            if (it->is_array() && it->empty() && !isArray(name))
                p->writePlain(*this, Json::object());
            else
                p->writePlain(*this, *it);
        }
    }
    // Set last, so that writes made during a first load are not reported as changes. The flag
    // stays set, and a nested model sets its own before its parent stores it.
    m_markDirty = true;
}

BaseModel::Json BaseModel::serialize() const {
    Json out = Json::object();
    for (const auto& name : getPropNames()) {
        const auto* p = find(name);
        if (!p) continue;
        // Arrays are tested before the property class, because a list of models has a class too
        // and would otherwise be read as one model.
        if (isArray(name)) {
            Json arr = Json::array();
            if (p->readList) {
                for (const auto& m : p->readList(*this))
                    if (m) arr.push_back(m->serialize());
            } else if (p->readPlain) {
                const Json v = p->readPlain(*this);
                // A null list leaves the key out, while an empty one is written as []. A value
                // that is not a list is written as it is.
                if (v.is_null()) continue;
                if (!v.is_array()) {
                    out[name] = v;
                    continue;
                }
                // Null elements are dropped, so [1, null, 2] is saved as [1, 2] and later
                // positions shift.
                for (const auto& el : v)
                    if (!el.is_null()) arr.push_back(el);
            }
            out[name] = std::move(arr);
        } else if (getPropClass(name)) {
            ModelPtr m = p->readModel ? p->readModel(*this) : nullptr;
            if (m) out[name] = m->serialize();
        } else if (isHash(name)) {
            if (!p->readHash) continue;
            Json obj = Json::object();
            // An entry with neither a model nor a plain value is skipped, but the hash itself is
            // written even when it ends up empty.
            for (const auto& e : p->readHash(*this)) {
                if (e.model)
                    obj[e.key] = e.model->serialize();
                else if (!e.plain.is_null())
                    obj[e.key] = e.plain;
            }
            out[name] = std::move(obj);
        } else if (p->readPlain) {
            Json v = p->readPlain(*this);
            // Only null is left out; 0, false and empty text are still written.
            if (!v.is_null()) out[name] = std::move(v);
        }
    }
    return out;
}

BaseModel::Json BaseModel::getPlainValue(const std::string& name) const {
    const auto* p = find(name);
    // Null can mean an unknown name, a property without a plain reader or a value that really is
    // null.
    return p && p->readPlain ? p->readPlain(*this) : Json();
}

bool BaseModel::setPlainValue(const std::string& name, const Json& value) {
    const auto* p = find(name);
    if (!p || !p->writePlain) return false;
    // True means that the writer was called. markDirty is not called here, so any reporting is up
    // to the writer.
    p->writePlain(*this, value);
    return true;
}

}  // namespace engine
