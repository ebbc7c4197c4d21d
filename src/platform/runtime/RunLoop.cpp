/*
 * Repeats one fixed sequence per frame: run calls turn until the quit flag or the frame limit
 * stops it, and turn takes the backend and the two hook lists through their steps. Input, hooks
 * and rendering go through ErrorSink::guard, while due timers and pacing are called directly.
 * Pacing comes last, after the frame is drawn and counted.
 */
#include "platform/runtime/RunLoop.h"

#include <cmath>

#include "platform/core/ErrorSink.h"
#include "platform/time/Scheduler.h"

namespace platform {

namespace {
RunLoop*& currentLoop() {
    static RunLoop* l = nullptr;
    return l;
}
}  // namespace

RunLoop::RunLoop(std::shared_ptr<Backend> backend) : m_backend(std::move(backend)) {}

RunLoop* RunLoop::current() { return currentLoop(); }
void RunLoop::setCurrent(RunLoop* loop) { currentLoop() = loop; }

// The floor keeps the division in frameMs finite and the cap keeps a frame at 1 ms or more. A NaN
// fails the comparison and becomes 0.01.
void RunLoop::setFrameRate(double fps) { m_fps = fps > 0.01 ? std::min(fps, 1000.0) : 0.01; }

// Rounded to whole milliseconds, so 60 fps gives 16.67 and paces at 17.
int64_t RunLoop::frameMs() const { return static_cast<int64_t>(std::llround(1000.0 / m_fps)); }

Connection RunLoop::addHook(std::shared_ptr<std::vector<Hook>>& list, Fn fn) {
    uint64_t id = m_nextId++;
    std::weak_ptr<std::vector<Hook>> wl = list;
    // The hook owns its disconnector, so removing the hook ends both and the
    // loop keeps nothing per hook once it is gone.
    auto disc = std::make_shared<std::function<void()>>([wl, id] {
        // The weak list lets a Connection outlive the loop: disconnecting then finds no list and
        // does nothing.
        if (auto l = wl.lock()) std::erase_if(*l, [id](const Hook& h) { return h.id == id; });
    });
    list->push_back(Hook{id, std::move(fn), disc});
    return Connection(disc);
}

Connection RunLoop::addPoller(Fn fn) { return addHook(m_pollers, std::move(fn)); }
Connection RunLoop::addFrameHandler(Fn fn) { return addHook(m_frame, std::move(fn)); }

void RunLoop::runHooks(const std::shared_ptr<std::vector<Hook>>& list, const char* where) {
    // A copy, because a hook may add or remove hooks while it runs. One added now waits for the
    // next turn; one removed now still runs in this pass.
    auto snapshot = *list;
    for (auto& h : snapshot) {
        ErrorSink::guard(where, h.fn);
        Scheduler::current().drainLater();
    }
}

void RunLoop::turn() {
    auto& sched = Scheduler::current();
    if (!ErrorSink::guard("input", [&] {
            // False only sets the flag: this turn still runs to its end, and run stops before the
            // next.
            if (!m_backend->pollInput()) m_quit = true;
        })) {
        // reported; the loop goes on
    }
    sched.drainLater();
    sched.runDue();
    runHooks(m_pollers, "poller");
    runHooks(m_frame, "frame handler");
    ErrorSink::guard("render", [&] { m_backend->render(); });
    sched.drainLater();
    ++m_frames;
    m_backend->pace(frameMs());
}

int64_t RunLoop::run(int64_t maxFrames) {
    // Restored at the end, so a nested run gives the outer loop back as current.
    RunLoop* prev = current();
    setCurrent(this);
    int64_t n = 0;
    while (!m_quit && (maxFrames < 0 || n < maxFrames)) {
        turn();
        ++n;
    }
    setCurrent(prev);
    return n;
}

}  // namespace platform
