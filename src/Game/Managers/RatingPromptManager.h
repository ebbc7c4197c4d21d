#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Singleton.h"

namespace qrx {

/// Whether the rate-the-app prompt may be offered, the one owner of its
/// rules: a day since it last closed (the current user's local key/value
/// rows), then the trigger's own rule and cooldown. Without a current user
/// nothing can be recorded, so nothing is offered.
class RatingPromptManager : public platform::Singleton<RatingPromptManager> {
public:
    static constexpr const char* LAST_RATE_TIME = "last_rate_game_time";
    static constexpr const char* LAST_HIGHSCORE_RATE_TIME = "last_highscore_rate_time";
    static constexpr const char* LAST_IAP_RATE_TIME = "last_iap_rate_time";
    static constexpr int64_t WAIT_MS = 24LL * 60 * 60 * 1000;
    static constexpr int64_t COOLDOWN_MS = 5 * WAIT_MS;  ///< the high-score and purchase cooldowns

    /// The player's best score of the week (the week's board's); 0 when there is none.
    static int64_t weeklyHighScore();

    static RatingPromptManager& instance() { return getInstance(); }

    /// Stores now (ms since 1970) as the current user's last rating time.
    void recordRatingTimeWhenRateSuccessly();
    /// The stored time, 0 when none (or no current user).
    double lastRatingTime() const;
    /// True once a day has passed since the last rating time (and there is a current user).
    bool waitedSinceLastRating() const;

    /// After a level-up: a day since the last rating and level 6 or above.
    bool checkLevelUpToPromptTheRatingDialog() const;
    /// After a new high score: a day since the last rating, the high-score cooldown
    /// over, level 4 or above and a weekly high score (the score itself is not read).
    bool checkScoreToPromptTheRatingDialog(int32_t score) const;
    /// After a purchase: a day since the last rating and the purchase cooldown over.
    bool checkIAPToPromptTheRatingDialog(bool flag) const;
};

}  // namespace qrx
