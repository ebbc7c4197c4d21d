#pragma once
#include <cstdint>
#include <memory>

#include "platform/display/Stage.h"
#include "platform/time/Scheduler.h"

namespace qrxtest {

/// A headless stage for tests: steps frames on the virtual clock (timers due
/// on the way fire first, as in the run loop) and injects pointer and key
/// input. Install a virtual scheduler first (ProcessReset does).
class StageDriver {
public:
    explicit StageDriver(int width = 800, int height = 480, double fps = 60);

    platform::Stage& stage() { return *m_stage; }
    const std::shared_ptr<platform::Stage>& stagePtr() const { return m_stage; }

    /// Runs `n` frames: advance the clock one frame, fire due timers, stage frame.
    void step(int n = 1);
    int64_t frameMs() const;

    /// A full click (move, down, up) at stage coordinates.
    void click(double x, double y);
    void press(double x, double y);
    void release(double x, double y);
    void move(double x, double y);
    void tap(double x, double y, int touchId = 0);
    /// One touch point at a time: begin, move and end (a drag is begin, moves, end).
    void touchBegin(double x, double y, int touchId = 0);
    void touchMove(double x, double y, int touchId = 0);
    void touchEnd(double x, double y, int touchId = 0);
    void key(uint32_t keyCode, uint32_t charCode = 0);

private:
    std::shared_ptr<platform::Stage> m_stage;
};

}  // namespace qrxtest
