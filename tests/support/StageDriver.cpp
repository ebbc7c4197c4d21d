/*
 * Advances a stage by hand, frame by frame, on the current scheduler's clock, and injects pointer,
 * touch and key events straight into that stage. Injecting input does not move the clock, so a
 * test calls step when time has to pass.
 */
#include "support/StageDriver.h"

#include <cmath>

namespace qrxtest {

using platform::PointerPhase;

StageDriver::StageDriver(int width, int height, double fps)
    : m_stage(std::make_shared<platform::Stage>(width, height)) {
    m_stage->setFrameRate(fps);
}

// Rounded to whole milliseconds: at 60 fps, 1000 / 60 = 16.67 becomes 17, so 60 steps advance the
// clock 1020 ms, not 1000.
int64_t StageDriver::frameMs() const { return static_cast<int64_t>(std::llround(1000.0 / m_stage->frameRate())); }

void StageDriver::step(int n) {
    for (int i = 0; i < n; ++i) {
        auto& sched = platform::Scheduler::current();
        sched.advance(frameMs());
        // Runs work the timers put off before the frame starts; the drain after the frame keeps
        // work queued by the frame from waiting for the next step.
        sched.drainLater();
        m_stage->frame();
        sched.drainLater();
    }
}

void StageDriver::click(double x, double y) {
    move(x, y);
    press(x, y);
    release(x, y);
}
void StageDriver::press(double x, double y) { m_stage->injectPointer(PointerPhase::Down, x, y); }
void StageDriver::release(double x, double y) { m_stage->injectPointer(PointerPhase::Up, x, y); }
void StageDriver::move(double x, double y) { m_stage->injectPointer(PointerPhase::Move, x, y); }
void StageDriver::tap(double x, double y, int touchId) {
    m_stage->injectTouch(PointerPhase::Down, touchId, x, y);
    m_stage->injectTouch(PointerPhase::Up, touchId, x, y);
}
void StageDriver::touchBegin(double x, double y, int touchId) {
    m_stage->injectTouch(PointerPhase::Down, touchId, x, y);
}
void StageDriver::touchMove(double x, double y, int touchId) {
    m_stage->injectTouch(PointerPhase::Move, touchId, x, y);
}
void StageDriver::touchEnd(double x, double y, int touchId) { m_stage->injectTouch(PointerPhase::Up, touchId, x, y); }
void StageDriver::key(uint32_t keyCode, uint32_t charCode) {
    m_stage->injectKey(true, keyCode, charCode);
    m_stage->injectKey(false, keyCode, charCode);
}

}  // namespace qrxtest
