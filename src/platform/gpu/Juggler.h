#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/gpu/Animatable.h"

namespace platform::gpu {

/// A call made after a delay of the juggler's time, optionally repeated.
class DelayedCall : public Animatable {
public:
    DelayedCall(std::function<void()> fn, double delaySeconds, int repeatCount = 1);
    void advanceTime(double seconds) override;
    /// Stops it for good; the juggler drops it at its next advance.
    void cancel() { finish(); }
    double currentTime() const { return m_current; }
    double totalTime() const { return m_total; }
    /// 0: repeat for ever.
    int repeatCount() const { return m_repeat; }

private:
    std::function<void()> m_fn;
    double m_total;
    double m_current = 0;
    int m_repeat;
};

/// An easing over [0, 1].
enum class Transition { Linear, EaseIn, EaseOut, EaseInOut };

/// Moves a value from `from` to `to` over `seconds`, calling `set` on every
/// advance; `onComplete` after the last one.
class Tween : public Animatable {
public:
    Tween(double from, double to, double seconds, std::function<void(double)> set,
          Transition transition = Transition::Linear);
    void advanceTime(double seconds) override;
    void cancel() { finish(); }
    std::function<void()> onComplete;
    /// Delay before the value starts to move.
    double delay = 0;

private:
    double m_from, m_to, m_total, m_current = 0;
    std::function<void(double)> m_set;
    Transition m_transition;
};

/// Advances animatables (clips, particle systems, delayed calls, tweens).
/// Holds them strongly until removed or finished. Objects added during an
/// advance are first advanced at the next one; objects removed during it
/// are not advanced later in it.
class Juggler : public Animatable {
public:
    void add(std::shared_ptr<Animatable> object);
    void remove(const Animatable* object);
    bool contains(const Animatable* object) const;
    /// Removes everything.
    void purge();
    /// Calls `fn` after `delaySeconds` of this juggler's time.
    std::shared_ptr<DelayedCall> delayedCall(std::function<void()> fn, double delaySeconds);
    /// Tweens a value (see Tween) and adds it.
    std::shared_ptr<Tween> tween(double from, double to, double seconds, std::function<void(double)> set,
                                 Transition transition = Transition::Linear);
    void advanceTime(double seconds) override;
    double elapsedTime() const { return m_elapsed; }
    size_t size() const;

private:
    /// Empties a slot; during an advance the object is kept until it ends.
    void release(std::shared_ptr<Animatable>& slot);

    std::vector<std::shared_ptr<Animatable>> m_objects;
    /// Objects that left during the advance now running (see release).
    std::vector<std::shared_ptr<Animatable>> m_released;
    int m_advancing = 0;
    /// The slot advancing now (valid while m_advancing > 0).
    size_t m_cursor = 0;
    /// A slot was emptied (see release) since the list was last compacted.
    bool m_emptySlots = false;
    double m_elapsed = 0;
};

}  // namespace platform::gpu
