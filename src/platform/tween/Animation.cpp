/*
 * Keeps an animation's time and takes it from its first render to its end. renderAt waits out the
 * delay, runs onInit and onStart once, applies the state through renderLocal and, at the end, runs
 * onComplete. Completing and being killed exclude each other: whichever comes first blocks the
 * other, and both lead to a single onFinished.
 */
#include "platform/tween/Animation.h"

#include "platform/core/ErrorSink.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenEngine.h"

namespace platform {

Animation::Animation(TweenVars vars, double duration)
    : m_vars(std::move(vars)), m_duration(duration > 0 ? duration : 0), m_startMs(getTimer()) {
    if (m_vars.delay < 0) m_vars.delay = 0;
}

void Animation::pause() {
    if (paused() || m_done || m_killed) return;
    m_pausedAtMs = getTimer();
}

void Animation::resume() {
    if (!paused()) return;
    // Started at 1000, paused at 1500 and resumed at 4000, it now counts from 3500: still 500 ms
    // in.
    m_startMs += getTimer() - m_pausedAtMs;
    m_pausedAtMs = -1;
}

void Animation::kill() {
    if (m_killed || m_done) return;
    m_killed = true;
    noteEnded();
    onFinished();
}

void Animation::complete() {
    if (m_killed || m_done) return;
    auto keep = shared_from_this();
    renderAt(totalDuration());
}

void Animation::noteEnded() {
    if (m_engine) m_engine->m_sweepDue = true;
}

void Animation::renderAt(double t) {
    if (m_done || m_killed) return;
    if (t < m_vars.delay) return;
    // Every caller holds the animation through the callbacks (the engine's
    // tick keeps what leaves its list until the tick ends).
    double local = t - m_vars.delay;
    if (!m_started) {
        m_started = true;
        onInit();
        if (m_vars.onStart) ErrorSink::guard("tween onStart", m_vars.onStart);
        if (m_killed) return;
    }
    const bool atEnd = local >= m_duration;
    renderLocal(atEnd ? m_duration : local, atEnd);
    if (m_killed) return;
    if (m_vars.onUpdate) ErrorSink::guard("tween onUpdate", m_vars.onUpdate);
    // A nested complete() may have finished it already; onComplete must not run twice.
    if (m_killed || !atEnd || m_done) return;
    m_done = true;
    noteEnded();
    if (m_vars.onComplete) ErrorSink::guard("tween onComplete", m_vars.onComplete);
    onFinished();  // after the callback: the target stays alive through it
}

}  // namespace platform
