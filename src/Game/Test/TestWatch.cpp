/*
 * Times the frames of one stage and logs the slow ones to the console. Each ENTER_FRAME closes the
 * measurement of the frame before, and each EXIT_FRAME measures the work done since the enter. The
 * two handlers share their timestamps, so both must be connected and run in that order. For
 * example, with an enter at 1000 ms, an exit at 1230 and the next enter at 1250, the work is 230
 * ms, the gap 250 and the render time 20.
 */
#include "Game/Test/TestWatch.h"

#include <memory>
#include <sstream>

#include "Engine/Config.h"
#include "Engine/Test/TestConsole.h"
#include "platform/core/Singleton.h"
#include "platform/display/Stage.h"
#include "platform/time/Scheduler.h"

namespace qrx {

namespace {
std::unique_ptr<TestWatch>& slot() {
    static std::unique_ptr<TestWatch> s;
    static const platform::ProcessResetHook hook([] { slot().reset(); });
    return s;
}
int64_t now() { return platform::Scheduler::current().clock().nowMs(); }
std::string decimal(double v) {
    std::ostringstream o;
    o.precision(15);
    o << v;
    return o.str();
}
}  // namespace

TestWatch& TestWatch::getInstance() {
    auto& s = slot();
    if (!s) s.reset(new TestWatch());
    return *s;
}

void TestWatch::HookStage(platform::Stage* stage) {
    auto& w = getInstance();
    // Once a stage is stored, later calls are ignored. A call made while debug mode is off stores
    // nothing, so a later one can still hook.
    if (!stage || w.m_stage || !engine::Config::DEBUG_MODE) return;
    w.m_stage = stage;
    w.m_frames = 0;
    w.m_hookTime = now();
    // All the timestamps start at the hook time; left at 0, they would make the first frame look
    // as long as the clock's whole reading.
    w.m_frameStart = w.m_hookTime;
    w.m_lastFrameEnd = w.m_hookTime;
    w.m_checkTime = w.m_hookTime;
    w.m_conns += stage->addEventListener(platform::Event::ENTER_FRAME, [&w](platform::Event&) { w.onEnterFrame(); });
    w.m_conns += stage->addEventListener(platform::Event::EXIT_FRAME, [&w](platform::Event&) { w.onExitFrame(); });
}

void TestWatch::onEnterFrame() {
    ++m_frames;
    const int64_t t = now();
    const int64_t gap = t - m_frameStart;
    // The time between the last exit and this enter, which is spent outside the frame handlers.
    const int64_t render = t - m_lastFrameEnd;
    m_frameStart = t;
    // Strictly greater: a gap of exactly 200 ms (1000 / 5) is not logged, while 250 ms is logged
    // as 4 fps.
    if (gap > THRESHOLD_MS) {
        const int64_t frames = m_frames - m_checkFrames;
        engine::TestConsole::LOG_MERKO("TestWatch.statFps f= " + std::to_string(m_frames) +
                                       " t= " + decimal(static_cast<double>(t - m_hookTime) / 1000) + " " +
                                       std::to_string(frames) + " frames in " + std::to_string(gap) +
                                       " ms , fps= " + decimal(1000.0 / static_cast<double>(gap)));
    }
    // Updated on every enter, so the frame count in the message above is 1, which matches an fps
    // worked out from a single gap.
    m_checkFrames = m_frames;
    m_checkTime = t;
    if (render > THRESHOLD_MS)
        engine::TestConsole::LOG_MERKO("TestWatch.statFps too slow render fid= " + std::to_string(m_frames) +
                                       " render_period= " + std::to_string(render) + " ms");
}

void TestWatch::onExitFrame() {
    const int64_t t = now();
    m_lastFrameEnd = t;
    const int64_t work = t - m_frameStart;
    if (work > THRESHOLD_MS)
        engine::TestConsole::LOG_MERKO("TestWatch.onExitFrame too big frame fid= " + std::to_string(m_frames) +
                                       " period= " + std::to_string(work) + " ms");
}

}  // namespace qrx
