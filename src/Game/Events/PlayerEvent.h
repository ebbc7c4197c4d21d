/*
 * Announces that some part of the player's profile has changed, with an optional number beside the
 * type string. A listener picks the event by its type and tests the number before using it,
 * because a sender may leave it out.
 */
#pragma once
#include <cmath>
#include <string>

#include "platform/events/Event.h"

namespace qrx {

/// An announcement of a profile change on the player hub. `value` is NaN
/// unless the sender gives a number (refill, countdown, paid parts).
class PlayerEvent : public platform::Event {
public:
    static constexpr const char* CASH_CHANGED = "cashChanged";
    static constexpr const char* GOLD_CHANGED = "goldChanged";
    static constexpr const char* ENERGY_CHANGED = "energyChanged";
    static constexpr const char* XP_CHANGED = "xpChanged";
    static constexpr const char* HUD_DATA_CHANGED = "hudDataChanged";
    static constexpr const char* CASH_PAID_LEFT_CHANGED = "cashPaidLeftChanged";
    static constexpr const char* GOLD_PAID_LEFT_CHANGED = "goldPaidLeftChanged";
    static constexpr const char* ENERGY_TIMER_CHANGED = "energyTimerChanged";
    static constexpr const char* ENERGY_TIMER_EXPIRED = "energyTimerExpired";
    static constexpr const char* TREASURE_CHANGE = "treasureChanged";
    static constexpr const char* FRIENDS_IN_DIRT_CHANGED = "friendsInDirtChanged";
    static constexpr const char* SYNC_SUCCESS = "syncSuccess";
    static constexpr const char* SYNC_FAIL = "syncFail";
    static constexpr const char* SYNC_BUSY = "syncBusy";
    static constexpr const char* SYNC_RETURN = "syncReturn";
    static constexpr const char* ACHIEVEMENT_DATA_CHANGED = "achievementDataChanged";
    static constexpr const char* ACHIEVEMENT_COIN_CHANGED = "achievementCoinChanged";
    static constexpr const char* ACHIEVEMENT_EMERALD_CHANGED = "achievementEmeraldChanged";
    static constexpr const char* ACHIEVEMENT_CASH_CHANGED = "achievementCashChanged";

    // NaN stands for "no number" because 0 is a real value: PlayerEvent(ENERGY_TIMER_CHANGED, 0)
    // reports 0, while PlayerEvent(ENERGY_TIMER_CHANGED) reports NaN.
    explicit PlayerEvent(std::string type, double value = std::nan(""))
        : platform::Event(std::move(type)), m_value(value) {}
    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<PlayerEvent>(*this); }
    // Test the result with std::isnan: NaN compares unequal even to itself, passes into any sum it
    // is added to, and has no defined conversion to int.
    double value() const { return m_value; }

private:
    double m_value;
};

}  // namespace qrx
