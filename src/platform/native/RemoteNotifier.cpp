/*
 * Carries subscriptions and events between the app's notifiers and the device. subscribe() lists
 * the notifier and passes a link to the installed service, which answers through that link;
 * tokens, failures and notifications are all queued on the Scheduler by later(). The service and
 * the subscriber list live in one process-wide Device.
 */
#include "platform/native/RemoteNotifier.h"

#include "platform/core/Singleton.h"
#include "platform/time/Scheduler.h"

namespace platform {

namespace {
struct Device {
    std::shared_ptr<RemoteNotificationService> service;
    std::vector<std::weak_ptr<RemoteNotifier>> subscribed;
};
Device& device() {
    static Device d;
    // A process reset drops both the service and the subscriber list, so a service must be
    // installed again afterwards.
    static const ProcessResetHook resetHook([] { device() = Device{}; });
    return d;
}

template <class F>
void later(const std::weak_ptr<RemoteNotifier>& w, int64_t delayMs, F deliver) {
    Scheduler::current().setTimeout(
        [w, deliver = std::move(deliver)] {
            auto n = w.lock();
            // Judged at delivery time; the locked pointer also keeps the notifier alive while its
            // listeners run.
            if (n && n->subscribed()) deliver(*n);
        },
        delayMs);
}
}  // namespace

void RemoteNotifierLink::dispatchToken(std::string token, int64_t delayMs) const {
    later(m_notifier, delayMs, [token = std::move(token)](RemoteNotifier& n) {
        RemoteNotificationEvent e(RemoteNotificationEvent::TOKEN, token, nullptr);
        n.dispatchEvent(e);
    });
}

void RemoteNotifierLink::dispatchFailure(std::string code, int64_t delayMs) const {
    later(m_notifier, delayMs, [code = std::move(code)](RemoteNotifier& n) {
        StatusEvent e(StatusEvent::STATUS, code, "error");
        n.dispatchEvent(e);
    });
}

void RemoteNotifierLink::dispatchNotification(nlohmann::json data, int64_t delayMs) const {
    later(m_notifier, delayMs, [data = std::move(data)](RemoteNotifier& n) {
        RemoteNotificationEvent e(RemoteNotificationEvent::NOTIFICATION, "", data);
        n.dispatchEvent(e);
    });
}

// std::make_shared cannot reach the private constructor, hence the plain new.
std::shared_ptr<RemoteNotifier> RemoteNotifier::create() { return std::shared_ptr<RemoteNotifier>(new RemoteNotifier); }

std::vector<std::string> RemoteNotifier::supportedNotificationStyles() {
    const auto& s = device().service;
    return s ? s->supportedStyles() : std::vector<std::string>{};
}

void RemoteNotifier::installService(std::shared_ptr<RemoteNotificationService> service) {
    device().service = std::move(service);
}

std::vector<RemoteNotifierLink> RemoteNotifier::subscribers() {
    auto& list = device().subscribed;
    std::erase_if(list, [](const std::weak_ptr<RemoteNotifier>& w) {
        auto n = w.lock();
        return !n || !n->subscribed();
    });
    std::vector<RemoteNotifierLink> links;
    // The links are copies, so a caller may loop over them while notifiers subscribe or
    // unsubscribe.
    for (const auto& w : list) links.emplace_back(w);
    return links;
}

void RemoteNotifier::subscribe(const std::vector<std::string>& styles) {
    auto& d = device();
    // Returns before any state changes: subscribed() and styles() keep their earlier values.
    if (!d.service) return;
    m_styles = styles;
    // A repeated subscribe() replaces the styles and reaches the service again, but adds no second
    // list entry, which would give subscribers() two links to one notifier.
    if (!m_subscribed) {
        m_subscribed = true;
        d.subscribed.push_back(self());
    }
    d.service->subscribed(RemoteNotifierLink(self()), styles);
}

void RemoteNotifier::unsubscribe() {
    // Events already queued are dropped if the flag is still clear when they come due.
    m_subscribed = false;
    std::erase_if(device().subscribed, [this](const std::weak_ptr<RemoteNotifier>& w) {
        auto n = w.lock();
        return !n || n.get() == this;
    });
}

}  // namespace platform
