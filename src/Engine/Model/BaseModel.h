#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class BaseModel;
using ModelPtr = std::shared_ptr<BaseModel>;

/// A model type: its qualified name ("Game.Models::UserData") and how to
/// make one for (user id, blob name).
struct ModelClass {
    std::string name;
    std::function<ModelPtr(const std::string& userId, const std::string& blobName)> create;
    /// The part after "::" (the type name used in change locations).
    std::string shortName() const;
};

/// The class of T, made once: T needs a (user id, blob name) constructor.
template <class T>
const ModelClass& modelClassOf(const char* qualifiedName) {
    static const ModelClass c{qualifiedName, [](const std::string& u, const std::string& b) -> ModelPtr {
                                  return std::make_shared<T>(u, b);
                              }};
    return c;
}

/// Model types by qualified name, filled by the application at start-up
/// (delta blobs and blob roots are found by name).
class ModelClasses {
public:
    static void add(const ModelClass& c);
    static const ModelClass* find(const std::string& qualifiedName);
    /// Also matches the short name when no qualified name does.
    static const ModelClass* findByAnyName(const std::string& name);
    /// A blob's first-run filler (a blob definition's `clientInit`), by name.
    using Initializer = std::function<void(BaseModel&)>;
    static void addInitializer(const std::string& name, Initializer fn);
    static const Initializer* findInitializer(const std::string& name);
    static void clear();
};

/// One declared property of a model type: its kind and typed accessors.
/// Made by the Prop builders below; a model type keeps a static table.
struct ModelProperty {
    using Json = nlohmann::ordered_json;
    enum class Kind { Plain, Model, ModelList, Hash };

    std::string name;
    Kind kind = Kind::Plain;
    const ModelClass* cls = nullptr;  ///< nested / element / dictionary value type
    bool array = false;
    bool hash = false;
    bool hasDefault = false;
    std::string location;  ///< "Type.name", given to markDirty

    std::function<Json(const BaseModel&)> readPlain;
    std::function<void(BaseModel&, const Json&)> writePlain;  ///< converts to the member's type
    std::function<ModelPtr(const BaseModel&)> readModel;
    std::function<void(BaseModel&, ModelPtr)> writeModel;
    std::function<std::vector<ModelPtr>(const BaseModel&)> readList;
    std::function<void(BaseModel&, ModelPtr)> appendList;
    /// Dictionary entries; a model value or a plain one (model null).
    struct Entry {
        std::string key;
        ModelPtr model;
        Json plain;
    };
    std::function<std::vector<Entry>(const BaseModel&)> readHash;
    std::function<void(BaseModel&, const std::string&, ModelPtr, const Json&)> putHash;
};

/// The conversions a typed property applies to a JSON value.
struct ModelValue {
    using Json = nlohmann::ordered_json;
    /// Integral part, wrapped to 32 bits; null, NaN and non-numbers give 0.
    static int32_t toInt(const Json& v);
    /// The number; null gives 0, a text is parsed (NaN when it is no number).
    static double toReal(const Json& v);
    /// Truth value: null, false, 0, NaN and "" are false.
    static bool toFlag(const Json& v);
    /// Null gives none; other values their text.
    static std::optional<std::string> toText(const Json& v);
};

/// The base of every saved record. A model type declares its saved
/// properties in a table (`properties()`); the six hooks answer from it, and
/// serialize / unserialize walk it. Setters store and call markDirty with
/// "Type.property", which tells the model manager the blob changed.
class BaseModel : public std::enable_shared_from_this<BaseModel> {
public:
    using Json = nlohmann::ordered_json;
    using Properties = std::vector<ModelProperty>;

    BaseModel(std::string userId, std::string blobName);
    virtual ~BaseModel() = default;
    BaseModel(const BaseModel&) = delete;
    BaseModel& operator=(const BaseModel&) = delete;

    const std::string& userId() const { return m_userId; }
    const std::string& blobName() const { return m_blobName; }

    /// This model's own switch (nested models keep theirs).
    void shouldMarkDirty(bool on) { m_markDirty = on; }
    bool marksDirty() const { return m_markDirty; }
    /// When the switch is on, records the change with the model manager.
    void markDirty(const std::string& location);

    virtual std::vector<std::string> getPropNames() const;
    virtual const ModelClass* getPropClass(const std::string& name) const;
    virtual const ModelClass* getValueClass(const std::string& name) const;
    virtual bool isArray(const std::string& name) const;
    virtual bool isHash(const std::string& name) const;
    virtual bool hasDefault(const std::string& name) const;

    /// Fills the model from a JSON object (null or a non-object counts as {}).
    virtual void unserialize(const Json& data);
    /// The saved form: declared names whose values are not null.
    virtual Json serialize() const;

    /// A plain property's value by name (null when not declared plain).
    Json getPlainValue(const std::string& name) const;
    /// Stores a plain property through its setter (marks dirty); false when not declared plain.
    bool setPlainValue(const std::string& name, const Json& value);

    /// The declared properties of this type, in order (base: none).
    virtual const Properties& properties() const;

protected:
    /// Store and mark: the body of a typed setter.
    template <class V>
    void assign(V& field, V value, const std::string& location) {
        field = std::move(value);
        markDirty(location);
    }

private:
    const ModelProperty* find(const std::string& name) const;
    std::string m_userId;
    std::string m_blobName;
    bool m_markDirty = true;
};

/// Builders of property table rows for owner type T (T derives BaseModel).
/// Setters made here store the converted value and mark "Type.name" dirty.
namespace Prop {
using Json = nlohmann::ordered_json;

namespace detail {
template <class T>
std::string locationOf(const std::string& name) {
    return T::modelClass().shortName() + "." + name;
}
template <class T, class V>
ModelProperty plainRow(const std::string& name, V T::*member, bool array, std::function<Json(const V&)> read,
                       std::function<V(const Json&)> conv) {
    ModelProperty p;
    p.name = name;
    p.array = array;
    p.location = locationOf<T>(name);
    p.readPlain = [member, read](const BaseModel& m) { return read(static_cast<const T&>(m).*member); };
    const std::string loc = p.location;
    p.writePlain = [member, conv, loc](BaseModel& m, const Json& v) {
        static_cast<T&>(m).*member = conv(v);
        m.markDirty(loc);
    };
    return p;
}
}  // namespace detail

/// A whole number (32 bits).
template <class T>
ModelProperty integer(const std::string& name, int32_t T::*member) {
    return detail::plainRow<T, int32_t>(
        name, member, false, [](const int32_t& v) { return Json(v); }, &ModelValue::toInt);
}
/// A real number (NaN when unset; written as null by the JSON writer).
template <class T>
ModelProperty real(const std::string& name, double T::*member) {
    return detail::plainRow<T, double>(
        name, member, false, [](const double& v) { return Json(v); }, &ModelValue::toReal);
}
template <class T>
ModelProperty flag(const std::string& name, bool T::*member) {
    return detail::plainRow<T, bool>(
        name, member, false, [](const bool& v) { return Json(v); }, &ModelValue::toFlag);
}
/// A text; none is left out of the saved form.
template <class T>
ModelProperty text(const std::string& name, std::optional<std::string> T::*member) {
    return detail::plainRow<T, std::optional<std::string>>(
        name, member, false, [](const std::optional<std::string>& v) { return v ? Json(*v) : Json(); },
        &ModelValue::toText);
}
/// Any JSON value (plain object, list, number ...); null is left out.
template <class T>
ModelProperty plain(const std::string& name, Json T::*member) {
    return detail::plainRow<T, Json>(
        name, member, false, [](const Json& v) { return v; }, [](const Json& v) { return v; });
}
/// A list of plain values: null elements are dropped when written.
template <class T>
ModelProperty plainList(const std::string& name, Json T::*member) {
    return detail::plainRow<T, Json>(
        name, member, true, [](const Json& v) { return v; }, [](const Json& v) { return v; });
}
/// A dictionary of plain values (text keys), held as a JSON object.
template <class T>
ModelProperty plainHash(const std::string& name, Json T::*member) {
    ModelProperty p;
    p.name = name;
    p.kind = ModelProperty::Kind::Hash;
    p.hash = true;
    p.location = detail::locationOf<T>(name);
    p.readHash = [member](const BaseModel& m) {
        std::vector<ModelProperty::Entry> out;
        const Json& obj = static_cast<const T&>(m).*member;
        if (obj.is_object())
            for (auto it = obj.begin(); it != obj.end(); ++it) out.push_back({it.key(), nullptr, it.value()});
        return out;
    };
    p.putHash = [member](BaseModel& m, const std::string& key, ModelPtr, const Json& v) {
        Json& obj = static_cast<T&>(m).*member;
        if (!obj.is_object()) obj = Json::object();
        obj[key] = v;
    };
    return p;
}
/// A nested model of type M. With `keepDefault` the constructor's instance stays.
template <class T, class M>
ModelProperty model(const std::string& name, std::shared_ptr<M> T::*member, bool keepDefault = false) {
    ModelProperty p;
    p.name = name;
    p.kind = ModelProperty::Kind::Model;
    p.cls = &M::modelClass();
    p.hasDefault = keepDefault;
    p.location = detail::locationOf<T>(name);
    p.readModel = [member](const BaseModel& m) -> ModelPtr { return static_cast<const T&>(m).*member; };
    const std::string loc = p.location;
    p.writeModel = [member, loc](BaseModel& m, ModelPtr v) {
        static_cast<T&>(m).*member = std::dynamic_pointer_cast<M>(v);
        m.markDirty(loc);
    };
    return p;
}
/// A list of models of type M.
template <class T, class M>
ModelProperty modelList(const std::string& name, std::vector<std::shared_ptr<M>> T::*member) {
    ModelProperty p;
    p.name = name;
    p.kind = ModelProperty::Kind::ModelList;
    p.cls = &M::modelClass();
    p.array = true;
    p.location = detail::locationOf<T>(name);
    p.readList = [member](const BaseModel& m) {
        const auto& list = static_cast<const T&>(m).*member;
        return std::vector<ModelPtr>(list.begin(), list.end());
    };
    p.appendList = [member](BaseModel& m, ModelPtr v) {
        if (auto typed = std::dynamic_pointer_cast<M>(v)) (static_cast<T&>(m).*member).push_back(typed);
    };
    return p;
}
/// A dictionary of models of type V (text keys).
template <class T, class V>
ModelProperty modelHash(const std::string& name, std::map<std::string, std::shared_ptr<V>> T::*member) {
    ModelProperty p;
    p.name = name;
    p.kind = ModelProperty::Kind::Hash;
    p.hash = true;
    p.cls = &V::modelClass();
    p.location = detail::locationOf<T>(name);
    p.readHash = [member](const BaseModel& m) {
        std::vector<ModelProperty::Entry> out;
        for (const auto& [k, v] : static_cast<const T&>(m).*member) out.push_back({k, v, Json()});
        return out;
    };
    p.putHash = [member](BaseModel& m, const std::string& key, ModelPtr v, const Json&) {
        (static_cast<T&>(m).*member)[key] = std::dynamic_pointer_cast<V>(v);
    };
    return p;
}
}  // namespace Prop

}  // namespace engine
