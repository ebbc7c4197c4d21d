/*
 * Carries a tier's data from the place where it changed to the listeners; which fields are filled
 * depends on the type and the sender.
 */
#pragma once
#include <cstdint>
#include <string>

#include "platform/events/Event.h"

namespace qrx {

/// Finished and collected tiers, the awards the panel pays and its closing.
class AchievementEvent : public platform::Event {
public:
    static constexpr const char* ACHIEVEMENT_FINISHED = "achievementFinished";
    // Sent by two dispatchers per collect: the tier on the notification hub with uid, title and
    // points, then AchievementModel with the gid alone.
    static constexpr const char* ACHIEVEMENT_COLLECTED = "achievementCollected";
    static constexpr const char* ACHIEVEMENT_AWARD_CASH = "achievementAwardCash";
    static constexpr const char* ACHIEVEMENT_AWARD_COIN = "achievementAwardCoin";
    static constexpr const char* ACHIEVEMENT_AWARD_EMERALD = "achievementAwardEmerald";
    static constexpr const char* ACHIEVEMENT_CLOSED = "achievementClosed";

    explicit AchievementEvent(std::string type) : platform::Event(std::move(type), false, false) {}
    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<AchievementEvent>(*this); }

    std::string achievementGid;
    std::string achievementUid;
    // Filled for ACHIEVEMENT_FINISHED, where it is the tier's position in its group and picks the
    // badge frame.
    int achievementIndex = 0;
    std::string achievementTitle;
    uint32_t achievementValue = 0;
};

}  // namespace qrx
