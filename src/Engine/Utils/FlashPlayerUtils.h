#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

/// Runtime version fields, the forced memory collection, and map helpers.
class FlashPlayerUtils {
public:
    using Json = nlohmann::ordered_json;

    /// The first number of the runtime's version text ("AND 11,7,700,202"
    /// gives 11), parsed once (the process reset forgets it). A text of
    /// another form fails an assertion and gives 0.
    static int getMajorVersion();
    /// The third number of the version text (700 above).
    static int getBuildNumber();
    /// Asked for after a round, when much was freed. Memory here is released
    /// as the last owner lets go, so there is nothing to collect: a no-op.
    static void forceGarbageCollection() {}

    static int getDictionaryCount(const Json& map);
    static bool dictionaryIsEmpty(const Json& map);
    static void clearDictionary(Json& map);
    /// The first key in iteration order; nothing for an empty map.
    static std::optional<std::string> getFirstDictionaryKey(const Json& map);
};

}  // namespace engine
