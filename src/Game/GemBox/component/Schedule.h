#pragma once
#include <cstdint>
#include <functional>
#include <map>

#include "Game/Core/Component.h"
#include "Game/Core/IUpdate.h"

namespace qrx {

/// The board's timer list: runs on the board's own clock, which advances
/// only with `update`, so nothing fires while the board does no frame work.
class Schedule : public Component, public IUpdate {
public:
    struct ScheduleObject {
        int64_t startTime = 0;
        int delay = 0;
        std::function<void()> callback;
        int _id = 0;
        int64_t endTime() const { return startTime + delay; }
    };
    /// Ids come from one process-wide counter, unique across boards.
    static inline int NEXT_ID = 0;

    /// Calls `callback` once `delay` ms of board time have passed; returns its id.
    int add(int delay, std::function<void()> callback);
    void remove(int id);
    int64_t currentTime() const { return _currentTime; }
    size_t pending() const { return _schedules.size(); }
    void update(double elapsed) override;

protected:
    void doActive() override;
    void doDeactive() override;

private:
    /// The list's time at this moment, between two updates too.
    int64_t now() const;
    std::map<int, ScheduleObject> _schedules;
    int64_t _currentTime = 0;
    int64_t m_syncedAt = 0;  ///< runtime ms of the last update
};

}  // namespace qrx
