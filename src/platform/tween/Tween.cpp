/*
 * Moves a target's properties between two values through their accessors. make() builds a tween
 * and hands it to the engine; its first render after the delay settles the start values and takes
 * properties over from other tweens, and each render writes the tracks that are not dropped. A
 * delayed call is a tween with no tracks and no duration.
 */
#include "platform/tween/Tween.h"

#include <cmath>

#include "platform/tween/TweenEngine.h"

namespace platform {

Tween::Tween(TweenTarget target, double duration, std::vector<TweenProp> props, TweenVars vars, bool fromMode)
    : Animation(std::move(vars), duration), m_target(std::move(target)), m_targetKey(m_target.key()) {
    if (!m_vars.ease) m_vars.ease = Ease::quadOut;
    m_tracks.reserve(props.size());
    for (auto& p : props) m_tracks.push_back(Track{std::move(p.accessor), p.value, std::move(p.via), fromMode});
    if (fromMode) {
        // The given values are the start; where the property is now is the end.
        for (auto& tr : m_tracks) {
            tr.start = tr.end;
            tr.end = tr.accessor.get();
            // Written at once, so the property already shows its start value while the delay runs.
            tr.accessor.set(tr.start);
        }
    }
}

std::shared_ptr<Tween> Tween::make(TweenTarget target, double duration, std::vector<TweenProp> props, TweenVars vars,
                                   bool fromMode) {
    std::shared_ptr<Tween> t(new Tween(std::move(target), duration, std::move(props), std::move(vars), fromMode));
    TweenEngine::getInstance().add(t);
    return t;
}

std::shared_ptr<Tween> Tween::to(TweenTarget target, double duration, std::vector<TweenProp> props, TweenVars vars) {
    auto t = make(std::move(target), duration, std::move(props), std::move(vars), false);
    // With no duration and no delay, the first render is also the last: the end values are set and
    // onComplete runs before to() returns.
    if (t->m_duration == 0 && t->m_vars.delay == 0) t->renderAt(0);
    return t;
}

std::shared_ptr<Tween> Tween::from(TweenTarget target, double duration, std::vector<TweenProp> props, TweenVars vars) {
    return make(std::move(target), duration, std::move(props), std::move(vars), true);
}

std::shared_ptr<Tween> Tween::delayedCall(double delay, std::function<void()> fn) {
    TweenVars v;
    v.delay = delay;
    // The duration is zero, so the first render past the delay completes the tween and calls fn
    // once.
    v.onComplete = std::move(fn);
    v.overwrite = false;
    return make(TweenTarget(), 0, {}, std::move(v), false);
}

void Tween::killTweensOf(const TweenTarget& target, bool complete) {
    TweenEngine::getInstance().killTweensOf(target.key(), complete);
}
void Tween::pauseAll() { TweenEngine::getInstance().pauseAll(); }
void Tween::resumeAll() { TweenEngine::getInstance().resumeAll(); }

bool Tween::animates(const TweenAccessor& a) const {
    for (const auto& tr : m_tracks) {
        // A track given up to another tween no longer counts as a claim on its property.
        if (!tr.dropped && tr.accessor.sameProperty(a)) return true;
    }
    return false;
}

void Tween::onInit() {
    for (auto& tr : m_tracks) {
        // Read when the delay is over, so the tween sets out from whatever the property has become
        // by then.
        if (!tr.fromMode) tr.start = tr.accessor.get();
    }
    if (m_vars.overwrite && m_targetKey) TweenEngine::getInstance().overwrite(*this);
}

namespace {
/// Quadratic segments: start, the controls, end; inner anchors are the
/// midpoints of neighbouring controls. Each segment takes an equal share.
/// Out of line, so the straight track's sum inlines into every render.
[[gnu::noinline]] double curveAt(double start, const std::vector<double>& via, double end, double p) {
    const size_t n = via.size();
    double s = p * static_cast<double>(n);
    // Back curves can take p outside 0 to 1: the index stays on the first or last segment and u
    // runs past it, extending that segment. At p = 1, s equals n and would otherwise index past
    // the controls.
    size_t i = s <= 0 ? 0 : std::min(static_cast<size_t>(s), n - 1);
    double u = s - static_cast<double>(i);
    double a = i == 0 ? start : (via[i - 1] + via[i]) / 2;
    double b = via[i];
    double c = i + 1 == n ? end : (via[i] + via[i + 1]) / 2;
    double v = 1 - u;
    // From 0 to 40 with controls 10 and 30, p = 0.75 gives i = 1 and u = 0.5; a, b and c are 20,
    // 30 and 40, and the value is 30.
    return a * v * v + 2 * b * u * v + c * u * u;
}
}  // namespace

double Tween::valueAt(const Track& tr, double p) {
    // curveAt needs at least one control: with none, its n - 1 would wrap.
    if (tr.via.empty()) return tr.start + (tr.end - tr.start) * p;
    return curveAt(tr.start, tr.via, tr.end, p);
}

void Tween::renderLocal(double local, bool atEnd) {
    double p = atEnd || m_duration == 0 ? 1.0 : m_vars.ease(local / m_duration);
    for (auto& tr : m_tracks) {
        if (tr.dropped) continue;
        // The end value is written as given, free of rounding and of what the ease returns at 1.
        tr.accessor.set(atEnd ? tr.end : valueAt(tr, p));
    }
}

bool Tween::dropOverlapping(const Tween& newer) {
    bool any = false;
    for (auto& tr : m_tracks) {
        if (!tr.dropped && newer.animates(tr.accessor)) tr.dropped = true;
        any = any || !tr.dropped;
    }
    // True when no live track is left, which also holds for a tween made without tracks.
    return !any;
}

void Tween::onFinished() {
    TweenEngine::getInstance().forget(*this);
    // Lets go of the target even if someone still holds the ended tween.
    m_target = TweenTarget();
}

}  // namespace platform
