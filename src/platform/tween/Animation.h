#pragma once
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class Timeline;
class TweenEngine;

/// Callbacks and timing shared by tweens, delayed calls and timelines.
/// Times are seconds of the tween clock.
struct TweenVars {
    double delay = 0;
    /// Null means the library default, quadratic ease-out.
    double (*ease)(double) = nullptr;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    /// When the tween starts it takes its properties over from other running
    /// tweens of the same target; a tween left with none is killed.
    bool overwrite = true;
};

/// Something the tween clock advances: a tween, a delayed call or a timeline.
///
/// A top-level animation runs on the process clock from the moment it is
/// made; one inside a timeline runs on the timeline's time. Pausing freezes a
/// top-level animation's time (a timeline pauses its children as a whole).
class Animation : public std::enable_shared_from_this<Animation> {
public:
    virtual ~Animation() = default;
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    double delay() const { return m_vars.delay; }
    double duration() const { return m_duration; }
    double totalDuration() const { return m_vars.delay + m_duration; }

    void pause();
    void resume();
    bool paused() const { return m_pausedAtMs >= 0; }
    /// Started (its delay is over) and neither complete nor killed.
    bool isActive() const { return m_started && !m_done && !m_killed; }
    bool isComplete() const { return m_done; }
    bool isKilled() const { return m_killed; }
    /// Stops it where it is; no further callback runs.
    void kill();
    /// Jumps to the end: final values, then onComplete (once).
    void complete();

protected:
    explicit Animation(TweenVars vars, double duration);
    /// Runs at local time `t` (seconds from this animation's zero, its delay
    /// included). The caller holds the animation: a callback may drop every
    /// other reference.
    void renderAt(double t);
    /// First render after the delay: read start values.
    virtual void onInit() {}
    /// Applies the state `local` seconds after the delay (clamped to the duration).
    virtual void renderLocal(double local, bool atEnd) = 0;
    virtual void onFinished() {}

    TweenVars m_vars;
    double m_duration;

private:
    friend class TweenEngine;
    friend class Timeline;
    /// Tells the engine that holds it at its top level that it ended.
    void noteEnded();
    Timeline* m_parent = nullptr;     // non-owning; null at top level
    TweenEngine* m_engine = nullptr;  // the engine whose top level holds it, or null
    double m_offset = 0;              // start within the parent timeline
    int64_t m_startMs = 0;            // process time of creation (top level)
    int64_t m_pausedAtMs = -1;
    bool m_started = false;
    bool m_done = false;
    bool m_killed = false;
};

}  // namespace platform
