#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Connection.h"
#include "platform/core/Singleton.h"
#include "platform/tween/Animation.h"

namespace platform {

class Tween;

/// The process tween clock: owns the top-level animations and advances them
/// to the process time (Scheduler getTimer()).
///
/// It drives itself with a frame-long interval of the process Scheduler while
/// anything runs, so tests step tweens by advancing the virtual clock. Once
/// attached to a run loop it ticks from the loop's frame handlers instead.
class TweenEngine : public Singleton<TweenEngine> {
public:
    TweenEngine() = default;
    ~TweenEngine();

    /// Advances every running top-level animation to the current process time.
    void tick();
    /// Ticks from `loop`'s frame handlers (any type with addFrameHandler).
    template <class Loop>
    void attach(Loop& loop) {
        stopTimer();
        m_frame = loop.addFrameHandler([this] { tick(); });
    }
    /// Interval of the self-driven tick, in ms (default 16).
    void setFrameMs(int64_t ms) { m_frameMs = ms > 0 ? ms : 1; }
    /// Top-level animations not yet complete or killed.
    size_t activeCount() const;
    /// Kills (or completes) every animation.
    void killAll(bool complete = false);

    void killTweensOf(const void* targetKey, bool complete);
    void pauseAll();
    void resumeAll();

private:
    friend class Animation;
    friend class Tween;
    friend class Timeline;
    void add(const std::shared_ptr<Animation>& a);
    /// Takes `a` off the top level (it moves into a timeline).
    void detach(Animation& a);
    /// Drops a finished or killed tween from the target index.
    void forget(Tween& t);
    /// Takes the properties of `newer` over from the other running tweens of its target.
    void overwrite(Tween& newer);
    void ensureDriven();
    void stopTimer();

    std::vector<std::shared_ptr<Animation>> m_root;
    /// Animations taken off m_root during the tick now running (see detach).
    std::vector<std::shared_ptr<Animation>> m_released;
    std::unordered_map<const void*, std::vector<Tween*>> m_byTarget;
    ScopedConnection m_frame;
    uint64_t m_timer = 0;
    int64_t m_frameMs = 16;
    bool m_ticking = false;
    /// Something left m_root or ended on it since its last sweep (see
    /// tick): set by detach and by the animations it holds.
    bool m_sweepDue = false;
};

}  // namespace platform
