#pragma once
#include "platform/core/Singleton.h"
#include "platform/events/EventDispatcher.h"

namespace qrx {

/// The achievement view's controller as the home page needs it. Until the
/// achievement view exists nothing waits to be collected, so the home page
/// always brings the leaderboard in.
class AchievementController : public platform::EventDispatcher, public platform::Singleton<AchievementController> {
public:
    static constexpr const char* ACHIEVEMENT_CLOSED = "achievementClosed";
    static constexpr const char* AWARD_CASH = "achievementAwardCash";
    static constexpr const char* AWARD_COIN = "achievementAwardCoin";
    static constexpr const char* AWARD_EMERALD = "achievementAwardEmerald";

    /// When true, the next switch to the leaderboard state skips the view.
    bool skipDisplay = false;
    virtual bool needCollect() const { return false; }
    virtual void showView() {}
};

}  // namespace qrx
