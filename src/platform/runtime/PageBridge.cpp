/*
 * Carries calls both ways between the program and a page object, over one shared State. call()
 * goes straight to the installed page. Calls toward the program run at once through callBack(), or
 * wait in a queue filled by post() until deliverPending() runs them in order.
 */
#include "platform/runtime/PageBridge.h"

#include <utility>

#include "platform/core/ErrorSink.h"
#include "platform/core/Singleton.h"

namespace platform {

namespace {
struct State {
    std::shared_ptr<PageBridge::Page> page;
    std::map<std::string, PageBridge::Callback> callbacks;
    std::deque<std::pair<std::string, PageBridge::Json>> pending;
};
State& st() {
    static State s;
    static const ProcessResetHook hook([] { st() = State{}; });
    return s;
}
}  // namespace

void PageBridge::install(std::shared_ptr<Page> page) { st().page = std::move(page); }

void PageBridge::uninstall() {
    st().page.reset();
    // Queued calls go with the page, but registered callbacks stay for the next one.
    st().pending.clear();
}

bool PageBridge::available() { return st().page != nullptr; }

PageBridge::Page* PageBridge::page() { return st().page.get(); }

PageBridge::Json PageBridge::call(const std::string& name, const Json& args) {
    // This reference keeps the page alive even if its own call uninstalls it.
    auto keep = st().page;
    if (!keep) throw PageError("No external calls supported.");
    // A single value is wrapped, so 5 goes out as [5], while an array passes unchanged.
    return keep->call(name, args.is_array() ? args : Json::array({args}));
}

void PageBridge::addCallback(const std::string& name, Callback fn) { st().callbacks[name] = std::move(fn); }

bool PageBridge::hasCallback(const std::string& name) { return st().callbacks.count(name) != 0; }

void PageBridge::post(const std::string& name, Json args) { st().pending.emplace_back(name, std::move(args)); }

PageBridge::Json PageBridge::callBack(const std::string& name, const Json& args) {
    const auto it = st().callbacks.find(name);
    if (it == st().callbacks.end() || !it->second) return nullptr;
    const Callback fn = it->second;  // a callback may register again
    return fn(args);
}

int PageBridge::deliverPending() {
    // Taken out first, so a post() made by a callback waits for the next delivery instead of
    // changing the list being walked.
    auto batch = std::move(st().pending);
    st().pending.clear();
    int ran = 0;
    for (auto& [name, args] : batch) {
        if (!hasCallback(name)) continue;
        try {
            callBack(name, args);
        } catch (const std::exception& e) {
            // The page's call into the game must not take the frame down.
            ErrorSink::report("PageBridge", name + ": " + e.what());
        }
        // A callback that threw still counts; a name without one was skipped above and its call
        // dropped.
        ++ran;
    }
    return ran;
}

size_t PageBridge::pendingCount() { return st().pending.size(); }

}  // namespace platform
