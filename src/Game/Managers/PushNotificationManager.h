#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Connection.h"
#include "platform/core/Singleton.h"

namespace platform {
class ExtensionContext;
class RemoteNotifier;
}  // namespace platform

namespace qrx {

/// The device's remote notifications: registration with the push extension
/// on Android or the runtime's remote notifier on iOS (a token or a failure), the device record under the user key in
/// the player's options, pushes to friends through the mobile web service
/// ("PN"/"PNSend"), and the push that opened the app.
class PushNotificationManager : public platform::Singleton<PushNotificationManager> {
public:
    static constexpr int Type_ScoreSurpass = 3;
    static constexpr int Type_NewFriendJoin = 4;
    static constexpr int Type_GiftSent = 5;
    static constexpr int Type_EnergyRequested = 6;
    static constexpr int Type_EmeraldRequested = 7;
    static constexpr int Type_AchievementSurpassed = 8;

    /// A registration that gets no answer in this time counts as failed.
    static constexpr int64_t REGISTRATION_TIMEOUT_MS = 30000;

    PushNotificationManager();
    ~PushNotificationManager();

    /// Registers the device, on a device only and once per run (the phone
    /// home page calls it when it builds its parts).
    void init();
    /// Asks the service to push `type` from the logged-in player to
    /// `receivers`; the reply is not read.
    void sendNotification(int type, const std::vector<std::string>& receivers);

    /// The three push switches, kept in the player's options (on when never
    /// set); a toggle flips one, stores it and saves at once.
    bool enableTournament() const;
    bool enableFriends() const;
    bool enableNewFeatures() const;
    void toggleTournament();
    void toggleFriends();
    void toggleNewFeatures();

    /// The registration's answers and the push event (the extension's events
    /// arrive here).
    void onTokenReceived(const std::string& token);
    void onTokenFailed();
    void onPushNotification(const nlohmann::json& payload);

    const std::string& token() const { return m_token; }
    bool notificationEnabled() const { return m_notification; }
    bool tokenAnswered() const { return m_tokenAnswered; }
    bool initialised() const { return m_inited; }
    /// The telemetry category of a push type text ("Server" for unknown ones).
    std::string categoryOf(const std::string& type) const;

private:
    void saveDeviceRecord();
    void onStatus(const std::string& code, const std::string& level);
    void clearRegistrationTimeout();
    void armRegistrationTimeout();
    void registerWithExtension();
    void registerWithRemoteNotifier();

    std::string m_token;
    bool m_notification = false;
    std::string m_bundleId;
    bool m_tokenAnswered = false;
    bool m_inited = false;
    std::map<std::string, std::string> m_categories;
    std::shared_ptr<platform::ExtensionContext> m_ext;
    platform::ScopedConnection m_statusConn;
    std::shared_ptr<platform::RemoteNotifier> m_notifier;
    std::vector<platform::ScopedConnection> m_notifierConns;
    platform::ScopedConnection m_completeConn;
    uint64_t m_registrationTimer = 0;
};

}  // namespace qrx
