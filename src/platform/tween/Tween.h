#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/tween/Animation.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenAccessor.h"

namespace platform {

/// A tween of numeric properties, a `from` tween or a delayed call.
///
/// A tween reads its start values when its delay ends, moves every property
/// along its ease (quadratic ease-out unless named) and lands exactly on the
/// end values. Callbacks: onStart when the delay ends, onUpdate after every
/// render, onComplete once at the end. The process tween engine owns running
/// tweens; the returned handle may be kept to pause or kill one.
class Tween : public Animation {
public:
    /// Tweens `props` to their values over `duration` seconds. A zero-length,
    /// undelayed tween applies at once, before returning.
    static std::shared_ptr<Tween> to(TweenTarget target, double duration, std::vector<TweenProp> props,
                                     TweenVars vars = {});
    /// Sets `props` to their values now and tweens them back to where they were.
    static std::shared_ptr<Tween> from(TweenTarget target, double duration, std::vector<TweenProp> props,
                                       TweenVars vars = {});
    /// Calls `fn` after `delay` seconds of the tween clock (paused with the tweens).
    static std::shared_ptr<Tween> delayedCall(double delay, std::function<void()> fn);

    /// Named properties of a target type that provides tweenAccessor(T&, name).
    template <class T>
    static std::shared_ptr<Tween> to(const std::shared_ptr<T>& target, double duration,
                                     const std::vector<TweenValue>& values, TweenVars vars = {}) {
        return to(TweenTarget(target), duration, resolve(*target, values), std::move(vars));
    }
    template <class T>
    static std::shared_ptr<Tween> from(const std::shared_ptr<T>& target, double duration,
                                       const std::vector<TweenValue>& values, TweenVars vars = {}) {
        return from(TweenTarget(target), duration, resolve(*target, values), std::move(vars));
    }

    /// Kills every tween and delayed call of `target`; with `complete` they
    /// jump to their end and complete first.
    static void killTweensOf(const TweenTarget& target, bool complete = false);
    /// Pauses every tween, delayed call and timeline running now. Ones made
    /// later are not paused.
    static void pauseAll();
    /// Resumes every paused top-level tween, delayed call and timeline.
    static void resumeAll();

    const void* targetKey() const { return m_targetKey; }
    /// Whether the tween still drives the property (not taken over by a newer one).
    bool animates(const TweenAccessor& a) const;

protected:
    void onInit() override;
    void renderLocal(double local, bool atEnd) override;
    void onFinished() override;

private:
    friend class TweenEngine;
    struct Track {
        TweenAccessor accessor;
        double end;
        std::vector<double> via;
        bool fromMode;
        double start = 0;
        bool dropped = false;
    };
    Tween(TweenTarget target, double duration, std::vector<TweenProp> props, TweenVars vars, bool fromMode);
    static std::shared_ptr<Tween> make(TweenTarget target, double duration, std::vector<TweenProp> props,
                                       TweenVars vars, bool fromMode);
    template <class T>
    static std::vector<TweenProp> resolve(T& target, const std::vector<TweenValue>& values) {
        std::vector<TweenProp> props;
        props.reserve(values.size());
        for (const auto& v : values) props.push_back(TweenProp{tweenAccessor(target, v.name), v.value, v.via});
        return props;
    }
    /// Drops the tracks another tween now drives; true when none is left.
    bool dropOverlapping(const Tween& newer);
    static double valueAt(const Track& tr, double p);

    TweenTarget m_target;
    const void* m_targetKey;
    std::vector<Track> m_tracks;
    bool m_registered = false;
};

}  // namespace platform
