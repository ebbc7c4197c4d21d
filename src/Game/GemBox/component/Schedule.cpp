#include "Game/GemBox/component/Schedule.h"

#include <algorithm>
#include <vector>

#include "Game/Core/Entity.h"
#include "platform/time/Scheduler.h"

namespace qrx {

void Schedule::doActive() {
    _schedules.clear();
    _currentTime = platform::getTimer();
    m_syncedAt = _currentTime;
}

int64_t Schedule::now() const {
    // The list's own time, carried forward by what its next update will count
    // of the runtime since: never the span of a stop, which the runtime clock
    // has but the board skips.
    int64_t since = m_syncedAt;
    if (const Entity* e = entity()) since = std::max(since, e->prevTime());
    return _currentTime + std::max<int64_t>(0, platform::getTimer() - since);
}

void Schedule::doDeactive() { _schedules.clear(); }

int Schedule::add(int delay, std::function<void()> callback) {
    ScheduleObject o;
    o.startTime = now();
    o.delay = delay;
    o.callback = std::move(callback);
    o._id = NEXT_ID++;
    _schedules[o._id] = std::move(o);
    return NEXT_ID - 1;
}

void Schedule::remove(int id) { _schedules.erase(id); }

void Schedule::update(double elapsed) {
    _currentTime += static_cast<int64_t>(elapsed);
    m_syncedAt = platform::getTimer();
    // Due entries in id order; entries added by a callback wait for a later update.
    std::vector<int> due;
    for (auto& [id, o] : _schedules)
        if (o.endTime() <= _currentTime) due.push_back(id);
    for (int id : due) {
        auto it = _schedules.find(id);
        if (it == _schedules.end()) continue;  // removed by an earlier callback
        auto cb = std::move(it->second.callback);
        _schedules.erase(it);
        if (cb) cb();
    }
}

}  // namespace qrx
