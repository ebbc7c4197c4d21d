#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

/// Names and values of image-state tags. A set of tags is a map from name to value.
struct StateTags {
    static constexpr const char* ID = "id";
    static constexpr const char* DIR = "dir";
    static constexpr const char* WALK = "walk";
    static constexpr const char* ID_DEFAULT = "default";
    static constexpr const char* DIR_N = "n";
    static constexpr const char* DIR_NE = "ne";
    static constexpr const char* DIR_E = "e";
    static constexpr const char* DIR_SE = "se";
    static constexpr const char* DIR_S = "s";
    static constexpr const char* DIR_SW = "sw";
    static constexpr const char* DIR_W = "w";
    static constexpr const char* DIR_NW = "nw";
    static constexpr const char* WALK_ACTIVE = "walk";
    static constexpr const char* WALK_IDLE = "idle";
};

/// A component that contributes tags to its object's image state.
class IStateTagProvider {
public:
    using Json = nlohmann::ordered_json;
    virtual ~IStateTagProvider() = default;
    virtual std::string stateTagProviderId() const = 0;
    /// Writes its tags into `newTags`; true when they differ from its tags in `current`.
    virtual bool provideStateTags(const Json& current, Json& newTags, const std::string& requester) = 0;
};

/// A component that offers context-menu items: maps of "name", "label",
/// "order" (the "action" is the provider's doAction).
class IContextMenuProvider {
public:
    using Json = nlohmann::ordered_json;
    virtual ~IContextMenuProvider() = default;
    virtual Json getContextMenuItems() = 0;
};

}  // namespace engine
