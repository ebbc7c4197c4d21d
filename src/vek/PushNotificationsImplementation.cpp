/*
 * Connects the platform's remote notifier with the facet's native calls. beforeSend spots the
 * initialize operation and subscribes; the listeners then turn a token into a "registerToken" call
 * and a notification into a callback fired from the shared callback table. The notifier and its
 * listeners are set up once and kept, so a second initialize only subscribes again.
 */
#include "vek/PushNotificationsImplementation.h"

#include "platform/events/Event.h"
#include "platform/native/RemoteNotifier.h"
#include "vek/VekOperations.h"

namespace vek {

PushNotificationsImplementation::~PushNotificationsImplementation() {
    // Still null when no initialize call got as far as creating it. Callers of notifier() may
    // share it beyond the facet's life, so the subscription is ended here explicitly.
    if (m_notifier) m_notifier->unsubscribe();
}

void PushNotificationsImplementation::initializeNotifications(const std::string& appId, const std::string& snId) {
    call("initializeNotifications", {{"appId", appId}, {"snId", snId}});
}

void PushNotificationsImplementation::beforeSend(const VekOperation& op, const Json&) {
    if (std::string(op.operation) == "initializeNotifications") subscribe();
}

void PushNotificationsImplementation::subscribe() {
    // Without a supported style no notifier is created, so neither token nor notification comes
    // through here.
    if (platform::RemoteNotifier::supportedNotificationStyles().empty()) return;
    if (!m_notifier) {
        m_notifier = platform::RemoteNotifier::create();
        m_token = m_notifier->addEventListener(platform::RemoteNotificationEvent::TOKEN, [this](platform::Event& e) {
            if (auto* t = e.as<platform::RemoteNotificationEvent>()) call("registerToken", {{"token", t->tokenId}});
        });
        m_notification =
            m_notifier->addEventListener(platform::RemoteNotificationEvent::NOTIFICATION, [this](platform::Event& e) {
                if (auto* n = e.as<platform::RemoteNotificationEvent>()) route(n->data);
            });
        m_status = m_notifier->addEventListener(platform::StatusEvent::STATUS, [](platform::Event& e) {
            if (auto* s = e.as<platform::StatusEvent>()) AirVek::trace("remote notifications refused: " + s->code);
        });
    }
    m_notifier->subscribe(
        {platform::NotificationStyle::ALERT, platform::NotificationStyle::SOUND, platform::NotificationStyle::BADGE});
}

void PushNotificationsImplementation::route(const Json& data) {
    if (!data.is_object() || !data.contains("et")) return;
    const Json& et = data["et"];
    // Text and whole numbers lead to the same key: "et" of 7 or "7" both look up
    // "registerCallbackForEvent:7". A fraction, list or null is ignored.
    std::string id;
    if (et.is_string())
        id = et.get<std::string>();
    else if (et.is_number_integer())
        id = et.dump();
    else
        return;
    const std::string key = lastKey("registerCallbackForEvent:" + id);
    if (key.empty()) return;
    CallBackTable::getSingleton().fire(key, data.contains("aps") ? data["aps"] : Json(nullptr));
}

}  // namespace vek
