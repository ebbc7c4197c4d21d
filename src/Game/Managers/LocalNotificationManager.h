#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Connection.h"
#include "platform/core/Hook.h"
#include "platform/core/Singleton.h"

namespace qrx {

/// The local notifications shown while the game is in the background: the
/// energy-full notice and the 1-, 2-, 7- and 30-day reminders, queued on
/// deactivation and cancelled on activation.
class LocalNotificationManager : public platform::Singleton<LocalNotificationManager> {
public:
    static constexpr const char* LNIDKey = "LNIDKey";

    /// What the manager reads of the player. Without a player (the stand-ins,
    /// or no `Global::player`), energy is unknown (no energy notice), the
    /// options read on and nothing is saved.
    struct PlayerHooks {
        platform::Hook<double()> energy{"LocalNotificationManager.energy", [] { return std::nan(""); }};
        platform::Hook<double()> energyMax{"LocalNotificationManager.energyMax", [] { return std::nan(""); }};
        platform::Hook<bool(const std::string&)> option{"LocalNotificationManager.option",
                                                        [](const std::string&) { return true; }};
        platform::Hook<void(const std::string&, bool)> setOption{"LocalNotificationManager.setOption",
                                                                 [](const std::string&, bool) {}};
        platform::Hook<void()> saveNow{"LocalNotificationManager.saveNow", [] {}};
        /// Record and text options (the push device record, the push locale).
        platform::Hook<nlohmann::json(const std::string&)> objectOption{
            "LocalNotificationManager.objectOption", [](const std::string&) { return nlohmann::json(); }};
        platform::Hook<void(const std::string&, const nlohmann::json&)> setObjectOption{
            "LocalNotificationManager.setObjectOption", [](const std::string&, const nlohmann::json&) {}};
        platform::Hook<void(const std::string&, const std::string&)> setStringOption{
            "LocalNotificationManager.setStringOption", [](const std::string&, const std::string&) {}};
    };
    static PlayerHooks& player();
    /// The hooks read and write the game's player (`Global::player`).
    static void installPlayer(const platform::WiringKey& key);

    LocalNotificationManager();
    static bool isAvailable();

    bool enableEnergy = true;
    bool enableKalithReminder = true;

    void init();
    void scheduleNotifications();
    void cancelAllSchedule();
    void toggleEnergy();
    void toggleKalithReminder();

    /// The notification record for a short id at `now` (Unix seconds);
    /// null when the energy notice is not due.
    nlohmann::json buildNotification(const std::string& shortId, int64_t now) const;
    /// Unix seconds, rounded.
    static int64_t nowSeconds();

private:
    void opened(const std::string& shortId);
    void queue(const std::string& shortId, int64_t now);
    platform::ScopedConnection m_statusConn;
};

}  // namespace qrx
