#pragma once
#include <string>

namespace qrx {

/// One power-up of the configuration's "PowerUps" section: its kind, the
/// gems to collect before it spawns, its strength, price and lock.
class PowerUpValueObject {
public:
    static constexpr const char* MONEY_TYPE_GOLD = "gold";
    static constexpr const char* MONEY_TYPE_TREATURE1 = "treasure1";
    static constexpr const char* MONEY_TYPE_TREATURE2 = "treasure2";
    /// Locked until the player's experience reaches `lockNumber`.
    static constexpr const char* LOCK_KALITHGEM = "kalithGem";
    /// Not available at all.
    static constexpr const char* LOCK_NONE = "unOpen";

    std::string type;
    int limit = 0;
    int hitPoint = 0;
    int price = 0;
    /// The reader always overwrites this default, with "" when the record has no costType.
    std::string moneyType = MONEY_TYPE_GOLD;
    std::string lockType;
    int lockNumber = 0;
    std::string iconUrl;
    std::string icon30;
    std::string icon80;

    bool isLock() const { return lockType == LOCK_NONE || lockType == LOCK_KALITHGEM; }
    /// True when `xp` experience points reach the unlock threshold.
    bool checkWhetherUnlock(int xp) const { return xp >= lockNumber; }
};

}  // namespace qrx
