#pragma once
#include <map>
#include <string>

#include "platform/core/Singleton.h"

namespace qrx {

/// Per friend, whether a gift may go out now, on two channels: "MYST" (the
/// mystery and 10-coin gifts) and "MYST_BONUS" (the give-and-get bonus). A
/// friend is free, locked while a send is under way (30 s at most) or cools
/// down for 8 hours. The times live in the current user's cooldown rows, so
/// a cooldown outlasts a restart; statuses and the clock guard (the latest
/// device time an action ran) are kept per current user.
class CoolDownManagerMobile : public platform::Singleton<CoolDownManagerMobile> {
public:
    static constexpr const char* MYST = "MYST";
    static constexpr const char* MYST_BONUS = "MYST_BONUS";
    static constexpr const char* FREE = "FREE";
    static constexpr const char* LOCKED = "LOCKED";
    static constexpr const char* IN_COOL_DOWN = "IN_COOL_DOWN";
    static constexpr const char* LOCK = "LOCK";
    static constexpr const char* UNLOCK = "UNLOCK";
    static constexpr const char* START_CD_FROM_LOCK = "START_CD_FROM_LOCK";
    static constexpr const char* RESET = "RESET";
    static constexpr const char* LAST_TIME_SAVED_FOR_ANTI_CHEAT = "LAST_TIME_SAVED_FOR_ANTI_CHEAT";
    static constexpr double COOL_DOWN_RESET_PERIOD_MYST = 8.0 * 3600 * 1000;
    static constexpr double COOL_DOWN_RESET_PERIOD_MYST_BONUS = 8.0 * 3600 * 1000;
    static constexpr double COOL_DOWN_AUTO_UNLOCK_PERIOD = 30000;

    static void ACT(const std::string& qid, const std::string& act, const std::string& channel);
    static std::string GET_STATUS(const std::string& qid, const std::string& channel);

    void act(const std::string& qid, const std::string& act, const std::string& channel);
    std::string getStatus(const std::string& qid, const std::string& channel);
    /// The device clock was set back behind the last action.
    bool cheatingDetect();

private:
    using Table = std::map<std::string, std::string>;
    Table* tableOf(const std::string& channel);
    std::string lookup(const std::string& qid, const std::string& channel);
    void setStatus(const std::string& qid, const std::string& channel, const std::string& status);
    double storedTime(const std::string& qid, const std::string& channel) const;
    void storeTime(const std::string& qid, const std::string& channel, double time);
    static double period(const std::string& channel);
    void autoSteps(const std::string& qid, const std::string& channel);
    void saveCurTime();
    double guardTime();
    static double now();

    /// current user -> channel -> friend -> status
    std::map<std::string, std::map<std::string, Table>> m_status;
};

}  // namespace qrx
