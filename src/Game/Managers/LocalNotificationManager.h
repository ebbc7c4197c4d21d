#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Connection.h"
#include "platform/core/Singleton.h"

namespace qrx {

/// The local notifications shown while the game is in the background: the
/// energy-full notice and the 1-, 2-, 7- and 30-day reminders, queued on
/// deactivation and cancelled on activation.
class LocalNotificationManager : public platform::Singleton<LocalNotificationManager> {
public:
    static constexpr const char* LNIDKey = "LNIDKey";

    /// What the manager reads of the player. The defaults use the game's
    /// player (`Global::player`); without one, energy is unknown (no energy
    /// notice), the options read on and nothing is saved.
    struct PlayerHooks {
        std::function<double()> energy;
        std::function<double()> energyMax;
        std::function<bool(const std::string&)> option;
        std::function<void(const std::string&, bool)> setOption;
        std::function<void()> saveNow;
        /// Record and text options (the push device record, the push locale).
        std::function<nlohmann::json(const std::string&)> objectOption;
        std::function<void(const std::string&, const nlohmann::json&)> setObjectOption;
        std::function<void(const std::string&, const std::string&)> setStringOption;
    };
    static PlayerHooks& player();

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
