#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

/// The host page's side of the page bridge (browser edition): the callbacks
/// the page calls into the game. Calls from the game to the page go through
/// GlobalEngine::callExternal; the bridge is present when the runtime's page
/// bridge (platform::PageBridge) has a page or a test handler is set (never
/// on a phone). Callbacks the page posts are delivered from the frame loop.
class HostPage {
public:
    using Json = nlohmann::ordered_json;
    using Callback = std::function<void(const Json& args)>;
    /// A callback whose answer goes back to the page.
    using Answering = std::function<Json(const Json& args)>;

    static bool available();
    /// Registers a callback by name; ignored without a bridge.
    static void addCallback(const std::string& name, Callback fn);
    static void addAnsweringCallback(const std::string& name, Answering fn);
    /// The page calls a callback with its arguments (a JSON array, in
    /// order); false when none is registered under the name.
    static bool invoke(const std::string& name, const Json& args);
    /// The same, for a callback that answers (null when none is registered).
    static Json invokeForAnswer(const std::string& name, const Json& args);
};

}  // namespace engine
