#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/core/Connection.h"
#include "platform/core/ErrorSink.h"
#include "platform/core/ListSnapshot.h"

namespace platform {

/// A typed multicast callback.
///
/// Listeners fire in add order. One removed during a dispatch does not fire
/// later in it; one added during a dispatch fires from the next one.
/// addOnce removes the listener before calling it. A delayed signal queues
/// its dispatches until its owner calls flush() (the board does so once a
/// frame).
template <class... Args>
class Signal {
public:
    using Slot = std::function<void(Args...)>;

    Signal() : m_state(std::make_shared<State>()) {}
    explicit Signal(bool delayed) : Signal() { m_delayed = delayed; }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    Connection add(Slot fn) { return insert(std::move(fn), false); }
    Connection addOnce(Slot fn) { return insert(std::move(fn), true); }
    void remove(Connection& c) { c.disconnect(); }
    void removeAll() {
        for (auto& e : m_state->entries) e->removed = true;
        m_state->entries.clear();
    }
    size_t numListeners() const { return m_state->entries.size(); }

    /// Queued dispatch when delayed; immediate otherwise.
    void dispatch(Args... args) {
        if (m_delayed) {
            m_queue.emplace_back(std::move(args)...);
            return;
        }
        fire(args...);
    }
    /// Immediate dispatch, even on a delayed signal.
    void dispatchNow(Args... args) { fire(args...); }

    bool delayed() const { return m_delayed; }
    void setDelayed(bool d) { m_delayed = d; }
    size_t pending() const { return m_queue.size(); }
    /// Delivers every queued dispatch, including ones queued while flushing.
    void flush() {
        // Index loop: listeners may queue more while we deliver.
        for (size_t i = 0; i < m_queue.size(); ++i) {
            auto args = m_queue[i];
            std::apply([this](auto&... a) { fire(a...); }, args);
        }
        m_queue.clear();
    }
    void clearQueue() { m_queue.clear(); }

private:
    struct Entry {
        uint64_t id;
        Slot fn;
        bool once;
        bool removed = false;
        std::shared_ptr<std::function<void()>> disconnector;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
        uint64_t nextId = 1;
    };

    Connection insert(Slot fn, bool once) {
        auto e = std::make_shared<Entry>(Entry{m_state->nextId++, std::move(fn), once, false, nullptr});
        std::weak_ptr<State> ws = m_state;
        uint64_t id = e->id;
        e->disconnector = std::make_shared<std::function<void()>>([ws, id] {
            if (auto s = ws.lock()) {
                for (auto it = s->entries.begin(); it != s->entries.end(); ++it) {
                    if ((*it)->id == id) {
                        (*it)->removed = true;
                        s->entries.erase(it);
                        return;
                    }
                }
            }
        });
        m_state->entries.push_back(e);
        return Connection(e->disconnector);
    }

    void fire(const Args&... args) {
        auto state = m_state;  // the signal may be destroyed by a listener
        forEachInSnapshot(state->entries, [&](Entry& e) {
            deliver(e, args...);
            return true;
        });
    }
    static void deliver(Entry& e, const Args&... args) {
        if (e.removed) return;
        if (e.once) Connection(e.disconnector).disconnect();
        ErrorSink::guard("signal listener", [&] { e.fn(args...); });
    }

    std::shared_ptr<State> m_state;
    bool m_delayed = false;
    std::vector<std::tuple<std::decay_t<Args>...>> m_queue;
};

}  // namespace platform
