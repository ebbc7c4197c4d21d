#pragma once
#include <memory>
#include <string>

#include "platform/core/Connection.h"
#include "vek/AirVek.h"

namespace platform {
class RemoteNotifier;
}

namespace vek {

/// The push facet. Beside its native calls it keeps the runtime's remote
/// notifier: "initializeNotifications" subscribes it first, its token goes
/// to the native side as "registerToken", and a remote notification is
/// routed by its "et" member to the callback registered for that event id.
class PushNotificationsImplementation : public VekFacet {
public:
    PushNotificationsImplementation() : VekFacet("pushNotifications", "pushnotifications_") {}
    ~PushNotificationsImplementation() override;

    void initializeNotifications(const std::string& appId, const std::string& snId);
    /// Fires the callback held for the notification's "et" with its "aps"
    /// payload (null when absent); anything else is ignored.
    void route(const Json& data);
    /// The facet's notifier, once subscribed (null before).
    std::shared_ptr<platform::RemoteNotifier> notifier() const { return m_notifier; }

protected:
    void beforeSend(const VekOperation& op, const Json& params) override;

private:
    void subscribe();

    std::shared_ptr<platform::RemoteNotifier> m_notifier;
    platform::ScopedConnection m_token;
    platform::ScopedConnection m_notification;
    platform::ScopedConnection m_status;
};

}  // namespace vek
