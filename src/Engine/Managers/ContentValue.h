#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "Engine/Interfaces/IContentDeserializer.h"

namespace engine {

/// One module of the settings content: the module's raw JSON object, or the
/// table its deserializer built.
using ModuleContent = std::variant<nlohmann::ordered_json, std::shared_ptr<ContentTable>>;
/// The settings content: module name to module content.
using ContentMap = std::map<std::string, ModuleContent>;

/// What a settings lookup answers: nothing, a JSON value, an item object,
/// a deserialized module table, or (a lookup without keys) the whole content.
class ContentValue {
public:
    using Json = nlohmann::ordered_json;

    ContentValue() = default;
    ContentValue(Json v) : m_v(std::move(v)) {}       // NOLINT(google-explicit-constructor)
    ContentValue(std::shared_ptr<ContentObject> o) {  // NOLINT(google-explicit-constructor)
        if (o) m_v = std::move(o);
    }
    ContentValue(std::shared_ptr<const ContentTable> t) {  // NOLINT(google-explicit-constructor)
        if (t) m_v = std::move(t);
    }
    ContentValue(std::shared_ptr<const ContentMap> m) {  // NOLINT(google-explicit-constructor)
        if (m) m_v = std::move(m);
    }

    bool isNothing() const { return std::holds_alternative<std::monostate>(m_v); }
    explicit operator bool() const { return !isNothing(); }
    /// The JSON value, or null when the answer is not JSON.
    const Json* json() const { return std::get_if<Json>(&m_v); }
    std::shared_ptr<ContentObject> object() const {
        auto* p = std::get_if<std::shared_ptr<ContentObject>>(&m_v);
        return p ? *p : nullptr;
    }
    template <class T>
    std::shared_ptr<T> objectAs() const {
        return std::dynamic_pointer_cast<T>(object());
    }
    std::shared_ptr<const ContentTable> table() const {
        auto* p = std::get_if<std::shared_ptr<const ContentTable>>(&m_v);
        return p ? *p : nullptr;
    }
    std::shared_ptr<const ContentMap> whole() const {
        auto* p = std::get_if<std::shared_ptr<const ContentMap>>(&m_v);
        return p ? *p : nullptr;
    }

private:
    std::variant<std::monostate, Json, std::shared_ptr<ContentObject>, std::shared_ptr<const ContentTable>,
                 std::shared_ptr<const ContentMap>>
        m_v;
};

}  // namespace engine
