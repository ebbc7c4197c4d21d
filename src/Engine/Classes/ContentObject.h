#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "platform/events/EventDispatcher.h"

namespace engine {

/// The base of the item objects that settings deserializers build: keeps the
/// item's raw definition and answers values from it.
class ContentObject : public platform::EventDispatcher {
public:
    using Json = nlohmann::ordered_json;

    explicit ContentObject(Json definition);
    ~ContentObject() override = default;

    const Json& definition() const { return m_definition; }
    /// The definition's own value under `key` when it has that key (even an
    /// empty or false one), else `defaultValue`.
    Json maybeGetValue(const std::string& key, const Json& defaultValue = Json()) const;
    /// The definition's "name" value as text ("" without one).
    std::string name() const;
    /// The localiser's text for name + "_friendlyName" in the item's bundle;
    /// the key itself without a localiser.
    std::string friendlyName() const;

protected:
    /// The string bundle of the display name. Throws ProgrammingError unless
    /// a subclass overrides it.
    virtual std::string getFriendlyNameLocFile() const;

    Json m_definition;
};

}  // namespace engine
