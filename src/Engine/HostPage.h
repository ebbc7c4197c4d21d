#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

/// The host page's side of the page bridge (browser edition): the callbacks
/// the page calls into the game. Calls from the game to the page go through
/// GlobalEngine::callExternal; the bridge is present when its handler is set
/// (never on a phone).
class HostPage {
public:
    using Json = nlohmann::ordered_json;
    using Callback = std::function<void(const Json& args)>;

    static bool available();
    /// Registers a callback by name; ignored without a bridge.
    static void addCallback(const std::string& name, Callback fn);
    /// The page calls a callback with its arguments (a JSON array, in
    /// order); false when none is registered under the name.
    static bool invoke(const std::string& name, const Json& args);
};

}  // namespace engine
