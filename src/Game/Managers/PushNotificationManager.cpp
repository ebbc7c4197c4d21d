/*
 * Registers the device for remote notifications, keeps the outcome as a device record in the
 * player's options, and handles pushes in both directions. init() picks the platform's route, and
 * the answer arrives in onTokenReceived() or onTokenFailed(), the latter also after a timeout. The
 * record needs both that answer and a user key, which may come in either order, so an answer and a
 * completed login each call saveDeviceRecord(). An incoming push sets the launch mode and is
 * reported to telemetry; an outgoing one is a web service request.
 */
#include "Game/Managers/PushNotificationManager.h"
#include "platform/codec/Json.h"

#include "Engine/Device/Capabilities.h"
#include "Engine/GlobalEngine.h"
#include "Game/Managers/BaseMobileRequest.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/LocalNotificationManager.h"
#include "Game/Managers/QIDManager.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "platform/events/Event.h"
#include "platform/native/ExtensionContext.h"
#include "platform/native/RemoteNotifier.h"
#include "platform/time/Scheduler.h"
#include "vek/PushExtension.h"

namespace qrx {

using Json = nlohmann::json;

// The keys are the types' numbers written as text, because categoryOf() is asked with the text
// taken from a payload.
PushNotificationManager::PushNotificationManager()
    : m_categories{{"1", "Server"},
                   {"2", "Server"},
                   {std::to_string(Type_ScoreSurpass), "score_surpassed"},
                   {std::to_string(Type_NewFriendJoin), "friend_joined"},
                   {std::to_string(Type_GiftSent), "gift_received"},
                   {std::to_string(Type_EnergyRequested), "energy_requested"},
                   {std::to_string(Type_EmeraldRequested), "emerald_requested"},
                   {std::to_string(Type_AchievementSurpassed), "achievement_surpassed"}} {
    // A successful social login may bring the user key the record waits for.
    m_completeConn = QIDManager::getInstance().addEventListener(platform::Event::COMPLETE,
                                                                [this](platform::Event&) { saveDeviceRecord(); });
}

PushNotificationManager::~PushNotificationManager() {
    // The timer's callback captures this, so it must not outlive the object.
    clearRegistrationTimeout();
    if (m_notifier) m_notifier->unsubscribe();
}

// May be called with no timer armed: 0 stands for none, and resetting the id keeps a second call
// from cancelling anything.
void PushNotificationManager::clearRegistrationTimeout() {
    if (m_registrationTimer) platform::Scheduler::current().clearTimeout(m_registrationTimer);
    m_registrationTimer = 0;
}

void PushNotificationManager::init() {
    if (!Defines::IsRunOnDevice || m_inited) return;
    // Set before registering, so a later call does nothing even when this registration fails.
    m_inited = true;
    if (Defines::getPlatform() == Defines::PLATFORM_IOS)
        registerWithRemoteNotifier();
    else
        registerWithExtension();
    auto& p = LocalNotificationManager::player();
    p.setStringOption(Defines::LANGUAGE_KEY, engine::Capabilities::current().language);
    p.setStringOption(Defines::LOCALE_KEY, Defines::DeviceLanguage);
    p.setStringOption(Defines::PREFERRED_LOCALE_KEY, Defines::DeviceLanguage);
    m_bundleId = Defines::bundleID;
}

void PushNotificationManager::armRegistrationTimeout() {
    // Registration is a wait like any other: no answer in time is a failure.
    m_registrationTimer = platform::Scheduler::current().setTimeout(
        [this] {
            // The timer has already fired, so its id is dropped first; otherwise onTokenFailed()
            // would go on to cancel it.
            m_registrationTimer = 0;
            // The timer is armed after the registration call. An answer that came during that call
            // had no timer to cancel yet, and this check keeps the late timeout from turning its
            // token into a failure.
            if (!m_tokenAnswered) onTokenFailed();
        },
        REGISTRATION_TIMEOUT_MS);
}

void PushNotificationManager::registerWithRemoteNotifier() {
    // With no supported style nothing is subscribed and no timeout is armed, so this route gives
    // no answer and no device record is written.
    if (platform::RemoteNotifier::supportedNotificationStyles().empty()) return;
    m_notifier = platform::RemoteNotifier::create();
    // The listeners are connected before subscribe(), so an answer that comes at once still
    // reaches them. The connections are kept as members because a scoped connection ends with its
    // holder.
    m_notifierConns.push_back(
        m_notifier->addEventListener(platform::RemoteNotificationEvent::TOKEN, [this](platform::Event& e) {
            if (auto* t = e.as<platform::RemoteNotificationEvent>()) onTokenReceived(t->tokenId);
        }));
    m_notifierConns.push_back(
        m_notifier->addEventListener(platform::RemoteNotificationEvent::NOTIFICATION, [this](platform::Event& e) {
            if (auto* n = e.as<platform::RemoteNotificationEvent>()) onPushNotification(n->data);
        }));
    m_notifierConns.push_back(
        m_notifier->addEventListener(platform::StatusEvent::STATUS, [this](platform::Event&) { onTokenFailed(); }));
    m_notifier->subscribe(
        {platform::NotificationStyle::ALERT, platform::NotificationStyle::SOUND, platform::NotificationStyle::BADGE});
    armRegistrationTimeout();
}

void PushNotificationManager::registerWithExtension() {
    try {
        m_ext = platform::ExtensionContext::createExtensionContext(vek::PushExtension::EXTENSION_ID, "");
        if (m_ext) {
            // Connected before "init" and "register" are called, so that no status they raise is
            // missed.
            m_statusConn = m_ext->addEventListener(platform::StatusEvent::STATUS, [this](platform::Event& e) {
                if (auto* s = e.as<platform::StatusEvent>()) onStatus(s->code, s->level);
            });
            m_ext->call("init");
            m_ext->call("register", Defines::gcm_sender_id);
            armRegistrationTimeout();
        }
    } catch (const std::exception&) {
        // Swallowed: no token answer, so no device record in this run.
        clearRegistrationTimeout();
    }
}

// Sorts the extension's status events: code tells the kind, and level carries the content, either
// the token itself or the push payload as JSON text. Other codes are ignored.
void PushNotificationManager::onStatus(const std::string& code, const std::string& level) {
    if (code == vek::PushExtension::TOKEN_SUCCESS) {
        onTokenReceived(level);
    } else if (code == vek::PushExtension::TOKEN_FAIL) {
        onTokenFailed();
    } else if (code == vek::PushExtension::COMING_FROM_NOTIFICATION) {
        Json payload = platform::Json::parseOrDiscarded<Json>(level);
        // Text that does not parse gives a discarded value, and that push is dropped.
        if (!payload.is_discarded()) onPushNotification(payload);
    }
}

void PushNotificationManager::onTokenReceived(const std::string& token) {
    clearRegistrationTimeout();
    m_token = token;
    m_notification = true;
    // Must be set before saveDeviceRecord(), which returns as long as no answer is in.
    m_tokenAnswered = true;
    saveDeviceRecord();
}

// A failure is an answer too: the record is still written, with notifications off and the token
// held so far, which is empty if none ever came.
void PushNotificationManager::onTokenFailed() {
    clearRegistrationTimeout();
    m_notification = false;
    m_tokenAnswered = true;
    saveDeviceRecord();
}

// Writes this device's entry under the user key. Until an answer is in and a key is stored it
// returns without a change, and whichever of the two comes last brings the call that writes.
void PushNotificationManager::saveDeviceRecord() {
    if (!Defines::IsRunOnDevice || !m_tokenAnswered) return;
    const std::string key = QIDManager::getUserKey().value_or("");
    if (key.empty()) return;
    auto& p = LocalNotificationManager::player();
    // The whole object is read, changed and stored back, so entries under other keys and other
    // fields of this entry survive. A value that is not an object is replaced by an empty one.
    Json devices = p.objectOption(Defines::DEVICES_KEY);
    if (!devices.is_object()) devices = Json::object();
    Json record = devices.contains(key) && devices[key].is_object() ? devices[key] : Json::object();
    record[Defines::DEVICE_TYPE_KEY] = Defines::getPlatform() == Defines::PLATFORM_IOS ? "iPhone" : "Android";
    record[Defines::DEVICE_BUNDLEID_KEY] = m_bundleId;
    record[Defines::DEVICE_NOTIFICATION_KEY] = m_notification;
    record[Defines::DEVICE_TOKEN_KEY] = m_token;
    devices[key] = record;
    p.setObjectOption(Defines::DEVICES_KEY, devices);
    p.saveNow();
}

std::string PushNotificationManager::categoryOf(const std::string& type) const {
    auto it = m_categories.find(type);
    return it == m_categories.end() ? std::string("Server") : it->second;
}

void PushNotificationManager::onPushNotification(const Json& payload) {
    // Without a "t" field the payload changes neither the launch mode nor telemetry.
    if (!payload.is_object() || !payload.contains("t")) return;
    const Json& t = payload["t"];
    // The type may come as text or as a number: both "5" and 5 end up as the text 5, which the
    // category map knows as "gift_received".
    const std::string type = t.is_string() ? t.get<std::string>() : t.dump();
    Global::launchMode = Global::PN_LAUNCH;
    auto& track = TrackHooks::get();
    track.visit("push_notif", type, true);
    track.messageClick("app_pn", categoryOf(type), type);
}

void PushNotificationManager::sendNotification(int type, const std::vector<std::string>& receivers) {
    auto& fb = FacebookManager::getInstance();
    if (fb.qid.empty() || receivers.empty()) return;
    // The receivers and the body are dumped first, so they travel as JSON text inside the
    // parameters and not as nested values: receivers a and b become the string ["a","b"].
    nlohmann::json params{{"pntype", std::to_string(type)},
                          {"senderqid", fb.qid},
                          {"receiverqids", nlohmann::json(receivers).dump()},
                          {"body", nlohmann::json{{"playername", fb.myName}}.dump()}};
    BaseMobileRequest::create([](const nlohmann::json&) {}, [] {})
        ->StartRequest(QIDManager::getUserKey(), "PN", "PNSend", params);
}

namespace {
// The options are read and saved the way the local-notification switches are.
void flip(const char* key) {
    // Flips the value that option() reports, the same one the getters return. A switch that was
    // never set reads as on, so its first flip stores off.
    auto& p = LocalNotificationManager::player();
    p.setOption(key, !p.option(key));
    p.saveNow();
}
}  // namespace

bool PushNotificationManager::enableTournament() const {
    return LocalNotificationManager::player().option(Defines::TOURNAMENT_KEY);
}
bool PushNotificationManager::enableFriends() const {
    return LocalNotificationManager::player().option(Defines::FRIENDS_KEY);
}
bool PushNotificationManager::enableNewFeatures() const {
    return LocalNotificationManager::player().option(Defines::NEW_FEATURES_KEY);
}
void PushNotificationManager::toggleTournament() { flip(Defines::TOURNAMENT_KEY); }
void PushNotificationManager::toggleFriends() { flip(Defines::FRIENDS_KEY); }
void PushNotificationManager::toggleNewFeatures() { flip(Defines::NEW_FEATURES_KEY); }

}  // namespace qrx
