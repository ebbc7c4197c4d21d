#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/core/Connection.h"
#include "platform/core/ErrorSink.h"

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
        if (m_state->walks > 0)
            m_state->sweep = true;
        else
            m_state->entries.clear();
    }
    size_t numListeners() const {
        const auto& list = m_state->entries;
        return static_cast<size_t>(std::count_if(list.begin(), list.end(), [](const auto& e) { return !e->removed; }));
    }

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
    /// While a fire walks the list (`walks` > 0) a removed entry stays in
    /// place, marked, and the outermost walk's end sweeps it out: the walk
    /// reads the list by place, and every entry outlives its call.
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
        uint64_t nextId = 1;
        int walks = 0;
        bool sweep = false;
        void remove(uint64_t id) {
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                if ((*it)->id != id) continue;
                (*it)->removed = true;
                if (walks > 0)
                    sweep = true;
                else
                    entries.erase(it);
                return;
            }
        }
    };
    struct Walk {
        State& s;
        explicit Walk(State& st) : s(st) { ++s.walks; }
        ~Walk() {
            if (--s.walks > 0 || !s.sweep) return;
            s.sweep = false;
            // The removed entries die after the list is whole again (their
            // listeners' captures may reach this signal as they go).
            std::vector<std::shared_ptr<Entry>> kept;
            for (auto& e : s.entries)
                if (!e->removed) kept.push_back(std::move(e));
            kept.swap(s.entries);
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
    };

    Connection insert(Slot fn, bool once) {
        auto e = std::make_shared<Entry>(Entry{m_state->nextId++, std::move(fn), once, false, nullptr});
        std::weak_ptr<State> ws = m_state;
        uint64_t id = e->id;
        e->disconnector = std::make_shared<std::function<void()>>([ws, id] {
            if (auto s = ws.lock()) s->remove(id);
        });
        m_state->entries.push_back(e);
        return Connection(e->disconnector);
    }

    void fire(const Args&... args) {
        const auto state = m_state;  // the signal may be destroyed by a listener
        // The entries the list holds now, by place: those added meanwhile
        // join at the end and wait for the next fire.
        const size_t n = state->entries.size();
        const Walk walk(*state);
        for (size_t i = 0; i < n; ++i) deliver(*state->entries[i], args...);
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
