/*
 * Answers values from an item's stored JSON definition and builds its localised display name, with
 * friendlyName() using name() for the key and the subclass's bundle for the lookup.
 */
#include "Engine/Classes/ContentObject.h"

#include "Engine/GlobalEngine.h"
#include "QLocalization/ILocalizer.h"
#include "platform/core/ProgrammingError.h"

namespace engine {

ContentObject::ContentObject(Json definition) : m_definition(std::move(definition)) {}

ContentObject::Json ContentObject::maybeGetValue(const std::string& key, const Json& defaultValue) const {
    if (m_definition.is_object()) {
        auto it = m_definition.find(key);
        if (it != m_definition.end()) return *it;
    }
    return defaultValue;
}

std::string ContentObject::name() const {
    const Json v = maybeGetValue("name");
    if (v.is_string()) return v.get<std::string>();
    // A value that is not a string comes back as its JSON text, so the number 7 gives "7".
    return v.is_null() ? std::string() : v.dump();
}

std::string ContentObject::getFriendlyNameLocFile() const {
    throw platform::ProgrammingError("This function needs to be overriden");
}

std::string ContentObject::friendlyName() const {
    // Asked for before the localiser check, so a class without the override throws even when no
    // localiser is set.
    const std::string bundle = getFriendlyNameLocFile();
    const std::string key = name() + "_friendlyName";
    if (!GlobalEngine::localizer) return key;
    return GlobalEngine::localizer->translate(bundle, key);
}

}  // namespace engine
