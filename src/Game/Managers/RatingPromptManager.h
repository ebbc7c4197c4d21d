#pragma once
#include <cstdint>

#include "platform/core/Singleton.h"

namespace qrx {

/// When the rating prompt last closed, per user in the local key/value
/// store; the prompt is not offered again within a day of it.
class RatingPromptManager : public platform::Singleton<RatingPromptManager> {
public:
    static constexpr const char* LAST_RATE_TIME = "last_rate_game_time";
    static constexpr int64_t WAIT_MS = 24LL * 60 * 60 * 1000;

    static RatingPromptManager& instance() { return getInstance(); }

    /// Stores now (ms since 1970) as the current user's last rating time.
    void recordRatingTimeWhenRateSuccessly();
    /// The stored time, 0 when none (or no current user).
    double lastRatingTime() const;
    /// True once a day has passed since the last rating time.
    bool waitedSinceLastRating() const;
};

}  // namespace qrx
