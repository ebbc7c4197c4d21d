#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Hook.h"

namespace qrx {

/// The daily bonus: a day of a 1-to-7 cycle, granted once per local day;
/// the cycle goes on over consecutive days and starts again after a gap.
class DailyBonus {
public:
    static constexpr const char* DAILY_BONUS_LAST_PLAY_TIME = "daily_bonus_last_time";
    static constexpr const char* DAILY_BONUS_CONTINUOUS_PLAY_DAYS = "daily_bonus_days";
    static constexpr const char* DAILY_BONUS_COIN = "coin";
    static constexpr const char* DAILY_BONUS_CASH = "cash";
    static void updateDailyBonusData();
    /// Queues the daily-bonus dialog with {day, rewards}; the wiring pass
    /// installs the browser screens'.
    static platform::Hook<void(const nlohmann::ordered_json&)>& showDialog();
};

/// Opens the send-gift dialog with the day's free gifts once per local day.
class FreeGiftAnnounce {
public:
    static constexpr const char* FREEGIFT_ANNOUNCE_LAST_PLAY_TIME = "freegift_announce_last_play_time";
    static void displayAnnounce();
    /// Whether the send-gift dialog is open, and how to queue it (items, source tag).
    static platform::Hook<bool()>& dialogShown();
    static platform::Hook<void(const std::vector<std::string>&, const std::string&)>& showDialog();
};

}  // namespace qrx
