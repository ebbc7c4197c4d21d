#pragma once
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "platform/signals/Signal.h"

namespace qrx {

/// The one process-wide queue of delayed signal dispatches. Dispatches of
/// every delayed board signal go here in dispatch order; the board flushes
/// it at the end of its frame.
class DelayedQueue {
public:
    static void push(std::function<void()> delivery);
    /// Delivers every queued dispatch in order, also those queued meanwhile.
    static void flush();
    static size_t pending();
    static void clear();
};

/// A board signal: a platform signal that, when marked delayed, queues its
/// dispatches in the shared DelayedQueue so that the order holds across
/// signals. Queued dispatches of a destroyed signal are dropped. Declared
/// with reference arguments (`const T&`), a dispatch still copies what it is
/// given once, and every listener gets a reference to that copy instead of
/// a copy of its own.
template <class... Args>
class BoardSignal : public platform::Signal<Args...> {
public:
    explicit BoardSignal(bool delayed_ = false, std::string name_ = {})
        : platform::Signal<Args...>(delayed_), m_name(std::move(name_)) {}

    void dispatch(std::decay_t<Args>... args) {
        if (!this->delayed()) {
            this->dispatchNow(args...);
            return;
        }
        std::weak_ptr<int> alive = m_alive;
        DelayedQueue::push([this, alive, tup = std::make_tuple(std::move(args)...)]() mutable {
            if (alive.expired()) return;
            std::apply([this](auto&... a) { this->dispatchNow(a...); }, tup);
        });
    }
    const std::string& name() const { return m_name; }

private:
    std::string m_name;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace qrx
