#include "Game/GemBox/component/Schedule.h"

#include <vector>

#include "platform/time/Scheduler.h"

namespace qrx {

void Schedule::doActive() {
    _schedules.clear();
    _currentTime = platform::getTimer();
}

void Schedule::doDeactive() { _schedules.clear(); }

int Schedule::add(int delay, std::function<void()> callback) {
    ScheduleObject o;
    o.startTime = platform::getTimer();
    o.delay = delay;
    o.callback = std::move(callback);
    o._id = NEXT_ID++;
    _schedules[o._id] = std::move(o);
    return NEXT_ID - 1;
}

void Schedule::remove(int id) { _schedules.erase(id); }

void Schedule::update(double elapsed) {
    _currentTime += static_cast<int64_t>(elapsed);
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
