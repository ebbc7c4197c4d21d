/*
 * Keeps a table of named callbacks that the host page can call. Both kinds of registration end in
 * one answering form, and the page bridge, when present, is given a function that looks the name
 * up again at each call.
 */
#include "Engine/HostPage.h"

#include <map>

#include "Engine/GlobalEngine.h"
#include "platform/core/Singleton.h"
#include "platform/runtime/PageBridge.h"

namespace engine {

namespace {
std::map<std::string, HostPage::Answering>& callbacks() {
    static std::map<std::string, HostPage::Answering> m;
    static const platform::ProcessResetHook hook([] { callbacks().clear(); });
    return m;
}
void add(const std::string& name, HostPage::Answering fn) {
    // Registering a name again replaces the earlier callback; the bridge's function holds only the
    // name, so it reaches the newest one.
    callbacks()[name] = std::move(fn);
    // The runtime's page calls it by the same name, from the frame loop.
    if (platform::PageBridge::available())
        platform::PageBridge::addCallback(
            name, [name](const platform::PageBridge::Json& args) { return HostPage::invokeForAnswer(name, args); });
}
}  // namespace

bool HostPage::available() {
    return static_cast<bool>(GlobalEngine::externalCallArgsHandler) || platform::PageBridge::available();
}

void HostPage::addCallback(const std::string& name, Callback fn) {
    if (!available() || !fn) return;
    // Wrapped to answer an empty Json, so plain and answering callbacks share one table.
    add(name, [fn = std::move(fn)](const Json& args) {
        fn(args);
        return Json();
    });
}

void HostPage::addAnsweringCallback(const std::string& name, Answering fn) {
    if (!available() || !fn) return;
    add(name, std::move(fn));
}

bool HostPage::invoke(const std::string& name, const Json& args) {
    const auto it = callbacks().find(name);
    if (it == callbacks().end() || !it->second) return false;
    const Answering fn = it->second;  // a callback may register again
    fn(args);
    return true;
}

HostPage::Json HostPage::invokeForAnswer(const std::string& name, const Json& args) {
    const auto it = callbacks().find(name);
    if (it == callbacks().end() || !it->second) return nullptr;
    // Copied because a callback that replaces its own entry would otherwise destroy the function
    // while it runs.
    const Answering fn = it->second;
    return fn(args);
}

}  // namespace engine
