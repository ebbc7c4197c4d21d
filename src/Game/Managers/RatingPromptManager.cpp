#include "Game/Managers/RatingPromptManager.h"

#include "Engine/LocalDB/DbInfoCore.h"
#include "Engine/LocalDB/LocalDataManager.h"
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

double RatingPromptManager::lastRatingTime() const {
    auto& local = engine::LocalDataManager::getInstance();
    if (local.curUserQid().empty()) return 0;
    return local.getCoreDataCurUser(LAST_RATE_TIME)->num_val();
}

bool RatingPromptManager::waitedSinceLastRating() const { return now() - lastRatingTime() >= WAIT_MS; }

}  // namespace qrx
