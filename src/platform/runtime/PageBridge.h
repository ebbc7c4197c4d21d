#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace platform {

/// The browser runtime's bridge to its host page. The game calls page
/// functions by name and gets the answer at once (or an exception); the page
/// calls the game's named callbacks, which the bridge queues and delivers
/// from the frame loop (`deliverPending`, once a frame), never inside the
/// page's own call. Without an installed page the bridge is unavailable and
/// every call throws.
class PageBridge {
public:
    using Json = nlohmann::ordered_json;
    /// What the page throws, or the bridge when there is no page.
    struct PageError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    /// The page's side: its functions, called with a JSON array of arguments.
    class Page {
    public:
        virtual ~Page() = default;
        /// The function's answer; throws PageError for a missing function
        /// or a failing one.
        virtual Json call(const std::string& name, const Json& args) = 0;
    };
    using Callback = std::function<Json(const Json& args)>;

    static void install(std::shared_ptr<Page> page);
    static void uninstall();
    static bool available();
    static Page* page();
    /// Calls a page function; throws PageError without a page.
    static Json call(const std::string& name, const Json& args = Json::array());

    /// The game's callbacks, by name (a second registration replaces the first).
    static void addCallback(const std::string& name, Callback fn);
    static bool hasCallback(const std::string& name);
    /// The page calls a callback later: queued for the next frame.
    static void post(const std::string& name, Json args = Json::array());
    /// The page calls a callback and waits for its answer (the page's own
    /// synchronous calls, such as a screenshot); null without a callback.
    static Json callBack(const std::string& name, const Json& args = Json::array());
    /// Delivers what the page posted before this call; returns how many ran.
    /// Callbacks the delivered ones post wait for the next frame.
    static int deliverPending();
    static size_t pendingCount();
};

}  // namespace platform
