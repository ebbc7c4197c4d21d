#include "platform/gpu/Juggler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ErrorSink.h"

namespace platform::gpu {

DelayedCall::DelayedCall(std::function<void()> fn, double delaySeconds, int repeatCount)
    : m_fn(std::move(fn)), m_total(std::max(0.0001, delaySeconds)), m_repeat(repeatCount) {}

void DelayedCall::advanceTime(double seconds) {
    if (isFinished()) return;
    m_current += seconds;
    // A long step fires every due repetition, each once.
    // Frame times are sums of rounded steps: allow for the rounding.
    while (!isFinished() && m_current + 1e-9 >= m_total) {
        m_current -= m_total;
        if (m_repeat == 1) {
            finish();
            m_current = m_total;
        } else if (m_repeat > 1) {
            --m_repeat;
        }
        auto fn = m_fn;  // the call may cancel us
        ErrorSink::guard("delayed call", fn);
    }
}

Tween::Tween(double from, double to, double seconds, std::function<void(double)> set, Transition transition)
    : m_from(from), m_to(to), m_total(std::max(0.0, seconds)), m_set(std::move(set)), m_transition(transition) {}

void Tween::advanceTime(double seconds) {
    if (isFinished() || seconds < 0) return;
    if (delay > 0) {
        const double used = std::min(delay, seconds);
        delay -= used;
        seconds -= used;
        if (delay > 0) return;
    }
    m_current = std::min(m_total, m_current + seconds);
    double r = m_total <= 0 ? 1 : m_current / m_total;
    switch (m_transition) {
        case Transition::Linear:
            break;
        case Transition::EaseIn:
            r = r * r;
            break;
        case Transition::EaseOut:
            r = 1 - (1 - r) * (1 - r);
            break;
        case Transition::EaseInOut:
            r = r < 0.5 ? 2 * r * r : 1 - 2 * (1 - r) * (1 - r);
            break;
    }
    if (m_set) m_set(m_from + (m_to - m_from) * r);
    if (m_current >= m_total) {
        finish();
        if (onComplete) ErrorSink::guard("tween complete", onComplete);
    }
}

void Juggler::add(std::shared_ptr<Animatable> object) {
    if (!object || object.get() == this || contains(object.get())) return;
    m_objects.push_back(std::move(object));
}

void Juggler::remove(const Animatable* object) {
    // Null the slot; advanceTime compacts. Keeps iteration indices stable.
    // Mostly the object advancing now removes itself (a clip at its end).
    if (m_advancing > 0 && m_cursor < m_objects.size() && m_objects[m_cursor].get() == object) {
        release(m_objects[m_cursor]);
        return;
    }
    // An object is held once at most (see add).
    for (auto& o : m_objects)
        if (o.get() == object) {
            release(o);
            return;
        }
}

void Juggler::release(std::shared_ptr<Animatable>& slot) {
    // The advance walks plain pointers: what leaves during it lives until
    // the advance ends (the object advancing may remove itself).
    if (m_advancing > 0)
        m_released.push_back(std::move(slot));
    else
        slot.reset();
    m_emptySlots = true;
}

bool Juggler::contains(const Animatable* object) const {
    return object && std::any_of(m_objects.begin(), m_objects.end(), [&](auto& o) { return o.get() == object; });
}

void Juggler::purge() {
    for (auto& o : m_objects) release(o);
}

size_t Juggler::size() const {
    return static_cast<size_t>(std::count_if(m_objects.begin(), m_objects.end(), [](auto& o) { return o != nullptr; }));
}

std::shared_ptr<DelayedCall> Juggler::delayedCall(std::function<void()> fn, double delaySeconds) {
    auto c = std::make_shared<DelayedCall>(std::move(fn), delaySeconds);
    add(c);
    return c;
}

std::shared_ptr<Tween> Juggler::tween(double from, double to, double seconds, std::function<void(double)> set,
                                      Transition transition) {
    auto t = std::make_shared<Tween>(from, to, seconds, std::move(set), transition);
    add(t);
    return t;
}

void Juggler::advanceTime(double seconds) {
    m_elapsed += seconds;
    const size_t n = m_objects.size();  // added during the advance: next time
    struct Advancing {
        Juggler& juggler;
        explicit Advancing(Juggler& j) : juggler(j) { ++juggler.m_advancing; }
        ~Advancing() {
            if (--juggler.m_advancing > 0) return;
            // One by one: a destructor may touch the juggler again.
            while (!juggler.m_released.empty()) {
                auto gone = std::move(juggler.m_released.back());
                juggler.m_released.pop_back();
            }
        }
    } advancing(*this);
    const size_t outer = m_cursor;  // a nested advance (an object advancing us) comes back to it
    for (size_t i = 0; i < n; ++i) {
        Animatable* o = m_objects[i].get();
        if (!o) continue;
        m_cursor = i;
        if (!o->isFinished()) o->advanceTime(seconds);
        // An object is held once at most: still in its slot, it is in no other.
        if (o->isFinished()) {
            if (m_objects[i].get() == o)
                release(m_objects[i]);
            else
                remove(o);
        }
    }
    m_cursor = outer;
    // Most advances end nothing: the list has no empty slot to drop.
    if (m_emptySlots) {
        std::erase(m_objects, nullptr);
        m_emptySlots = false;
    }
}

}  // namespace platform::gpu
