/*
 * Decides when the player may be asked to rate the app, from stored timestamps, the player's level
 * and the week's best score. The three trigger checks all start with the one-day wait since the
 * last rating, then add their own conditions. Times are milliseconds since 1970 held as doubles in
 * the current user's local rows, so recording a rating restarts the wait for every trigger.
 */
#include "Game/Managers/RatingPromptManager.h"

#include <limits>

#include "Engine/LocalDB/DbInfoCore.h"
#include "Engine/LocalDB/LocalDataManager.h"
#include "Game/Classes/Player.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "config/Global.h"
#include "platform/core/Singleton.h"
#include "platform/core/Text.h"
#include "platform/time/Scheduler.h"

namespace qrx {

namespace {
double now() { return static_cast<double>(platform::Scheduler::current().clock().epochMs()); }
}  // namespace

void RatingPromptManager::recordRatingTimeWhenRateSuccessly() {
    auto& local = engine::LocalDataManager::getInstance();
    const std::string me = local.curUserQid();
    if (me.empty()) return;
    auto row = local.getCoreDataCurUser(LAST_RATE_TIME);
    row->setNumValue(me, LAST_RATE_TIME, now());
    row->saveToDB();
}

namespace {
double stamp(const char* key) {
    auto& local = engine::LocalDataManager::getInstance();
    if (local.curUserQid().empty()) return 0;
    return local.getCoreDataCurUser(key)->num_val();
}
// A player whose data has not loaded has a level of not-a-number: 0, as the
// runtime's int() gives.
int level() { return Global::player ? platform::toInt32(Global::player->level()) : 0; }
}  // namespace

int64_t RatingPromptManager::weeklyHighScore() {
    const double best = LeaderBoardManager::getInstance().myScore();
    // Written as a negated comparison so that not-a-number, which fails every comparison, also
    // gives 0.
    if (!(best > 0)) return 0;  // none, or not a number
    // Beyond the range (an infinite score from a bad reply) counts as the largest.
    return best < 9.2e18 ? static_cast<int64_t>(best) : std::numeric_limits<int64_t>::max();
}

double RatingPromptManager::lastRatingTime() const { return stamp(LAST_RATE_TIME); }

bool RatingPromptManager::waitedSinceLastRating() const {
    // Needed because the stored time reads as 0 without a user, which would look like a very long
    // wait.
    if (engine::LocalDataManager::getInstance().curUserQid().empty()) return false;
    // A user with no stored rating has time 0, so the difference is the whole time since 1970, far
    // above the 86,400,000 ms of a day, and the wait counts as over.
    return now() - lastRatingTime() >= WAIT_MS;
}

bool RatingPromptManager::checkLevelUpToPromptTheRatingDialog() const { return waitedSinceLastRating() && level() > 5; }

bool RatingPromptManager::checkScoreToPromptTheRatingDialog(int32_t) const {
    if (!waitedSinceLastRating() || now() - stamp(LAST_HIGHSCORE_RATE_TIME) < COOLDOWN_MS) return false;
    return level() >= 4 && weeklyHighScore() != 0;
}

bool RatingPromptManager::checkIAPToPromptTheRatingDialog(bool) const {
    return waitedSinceLastRating() && now() - stamp(LAST_IAP_RATE_TIME) >= COOLDOWN_MS;
}

}  // namespace qrx
