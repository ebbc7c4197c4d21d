#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/events/Event.h"
#include "platform/events/EventDispatcher.h"

namespace platform {

/// The styles a remote notification can be shown in.
struct NotificationStyle {
    static constexpr const char* ALERT = "alert";
    static constexpr const char* SOUND = "sound";
    static constexpr const char* BADGE = "badge";
};

/// What a remote notifier raises: the device token once subscribed, and each
/// remote notification that arrives (its data object). A failed subscription
/// comes as a StatusEvent.
class RemoteNotificationEvent : public Event {
public:
    static constexpr const char* TOKEN = "token";
    static constexpr const char* NOTIFICATION = "notification";
    RemoteNotificationEvent(std::string type, std::string tokenId_, nlohmann::json data_)
        : Event(std::move(type)), tokenId(std::move(tokenId_)), data(std::move(data_)) {}
    std::shared_ptr<Event> clone() const override { return std::make_shared<RemoteNotificationEvent>(*this); }
    std::string tokenId;
    nlohmann::json data;
};

class RemoteNotifier;

/// The device's handle on one subscribed notifier. Copyable; does not keep
/// the notifier alive. Every event is queued on the process Scheduler and
/// dropped when the notifier is gone or unsubscribed by then.
class RemoteNotifierLink {
public:
    RemoteNotifierLink() = default;
    explicit RemoteNotifierLink(std::weak_ptr<RemoteNotifier> n) : m_notifier(std::move(n)) {}
    void dispatchToken(std::string token, int64_t delayMs = 0) const;
    /// A subscription the device refused: a status event with `code`.
    void dispatchFailure(std::string code, int64_t delayMs = 0) const;
    void dispatchNotification(nlohmann::json data, int64_t delayMs = 0) const;

private:
    std::weak_ptr<RemoteNotifier> m_notifier;
};

/// The device half of remote notifications (the simulated phone installs
/// one). Without one the device supports no style and nothing subscribes.
class RemoteNotificationService {
public:
    virtual ~RemoteNotificationService() = default;
    virtual std::vector<std::string> supportedStyles() const = 0;
    /// A notifier asked for `styles`: the device answers through the link
    /// with a token or a failure, later.
    virtual void subscribed(const RemoteNotifierLink& notifier, const std::vector<std::string>& styles) = 0;
};

/// The runtime's remote notifier: subscribes the app to the device's remote
/// notifications and raises their token, notification and status events.
class RemoteNotifier : public EventDispatcher {
public:
    static std::shared_ptr<RemoteNotifier> create();
    /// The styles the device offers (none without a service).
    static std::vector<std::string> supportedNotificationStyles();
    static void installService(std::shared_ptr<RemoteNotificationService> service);
    /// Links to every subscribed notifier (for a notification to all).
    static std::vector<RemoteNotifierLink> subscribers();

    /// Asks the device for notifications in these styles; without a service
    /// nothing happens.
    void subscribe(const std::vector<std::string>& styles);
    void unsubscribe();
    bool subscribed() const { return m_subscribed; }
    const std::vector<std::string>& styles() const { return m_styles; }

private:
    RemoteNotifier() = default;
    std::weak_ptr<RemoteNotifier> self() { return std::static_pointer_cast<RemoteNotifier>(shared_from_this()); }
    bool m_subscribed = false;
    std::vector<std::string> m_styles;
};

}  // namespace platform
