#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/time/Clock.h"

namespace platform {

/// The loop's clock and its timed and deferred calls. One per process
/// (Scheduler::current()); tests install a fresh one with a virtual clock.
///
/// Timeouts fire in due-time order, equal due times in the order they were
/// set. Deferred calls (callLater) run after the handler that queued them
/// returns: the loop drains them after every timer, input event and frame.
class Scheduler {
public:
    using Fn = std::function<void()>;

    explicit Scheduler(std::shared_ptr<Clock> clock);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// The process scheduler; created on first use with a real clock. Asked
    /// on every clock read, so the installed one is a plain pointer away.
    static Scheduler& current() { return s_current ? *s_current : makeCurrent(); }
    /// Replaces the process scheduler (start-up code and tests).
    static void install(std::shared_ptr<Scheduler> s);
    /// A fresh scheduler on a new virtual clock; returns the clock.
    static std::shared_ptr<VirtualClock> installVirtual(int64_t epochStartMs = 1798675200000LL);

    Clock& clock() const { return *m_clock; }
    /// Milliseconds since this scheduler started (the runtime's getTimer()).
    int64_t getTimer() const { return m_clock->nowMs() - m_origin; }

    /// Calls fn once after `delayMs` (>= 0). Returns an id for clearTimeout.
    uint64_t setTimeout(Fn fn, int64_t delayMs);
    /// Calls fn every `intervalMs` until cleared.
    uint64_t setInterval(Fn fn, int64_t intervalMs);
    void clearTimeout(uint64_t id);
    void clearInterval(uint64_t id) { clearTimeout(id); }
    bool isPending(uint64_t id) const;
    /// Whether `id` is pending here and no timer was set or re-armed since:
    /// a timeout set now with the same due time would fire right after it.
    bool isNewest(uint64_t id) const {
        // The last id handed out, so its entry, while pending, is the last one.
        return id + 1 == s_seq && !m_byId.empty() && m_byId.back().first == id;
    }
    size_t pendingCount() const { return m_timers.size(); }

    /// Queues fn to run once the current handler has returned.
    void callLater(Fn fn);
    /// Runs deferred calls (and those they queue) now. Asked after every
    /// timer and frame, mostly with none queued: that check is inline.
    void drainLater() {
        if (!m_later.empty()) drainQueued();
    }

    /// Fires every timer due at or before now; returns how many fired.
    int runDue();
    /// Due time (getTimer() units) of the earliest timer, or -1.
    int64_t nextDue() const;

    /// With a virtual clock: runs deferred calls, then moves time forward by
    /// `ms`, firing each timer at its own due time on the way. A timer set
    /// during it that is already due when set (a zero delay) waits for the
    /// next turn, so one that re-arms itself cannot hold time still. Throws on
    /// a real clock.
    void advance(int64_t ms);

private:
    struct Key {
        int64_t due;
        uint64_t seq;
        bool operator<(const Key& o) const { return due != o.due ? due < o.due : seq < o.seq; }
    };
    struct Item {
        uint64_t id;
        Fn fn;
        int64_t interval;       // 0 for one-shot
        uint64_t heldTurn = 0;  // set due during an advance: not before this turn
        size_t byIdAt = 0;      // where its m_byId entry was last seen (it may since sit nearer the front)
        int running = 0;        // calls of an interval's handler under way (it runs from here)
    };
    /// A pending timer: its key and the item it owns (which keeps its place
    /// in memory across re-arms, so a running interval's handler stays put).
    struct Slot {
        Key key;
        std::unique_ptr<Item> item;
    };
    static Scheduler& makeCurrent();
    void drainQueued();
    int fireDue();
    int64_t nextFireable() const;
    uint64_t heldTurnFor(int64_t delayMs) const { return m_advancing && delayMs <= 0 ? m_turn + 1 : 0; }
    uint64_t add(Fn fn, int64_t delayMs, int64_t interval, uint64_t heldTurn);
    std::shared_ptr<Clock> m_clock;
    /// The clock when it is virtual (advance moves it), else null.
    VirtualClock* m_virtual;
    int64_t m_origin;
    /// Pending timers in key order, earliest first. A dozen or so at a time,
    /// and the frame-long tween interval re-arms every frame to a place near
    /// the front: moving a few slots costs less than a tree's rebalancing.
    std::vector<Slot> m_timers;
    /// Each pending timer's key by id. Ids only grow, so appending keeps the
    /// list sorted: a lookup is a binary search and a timer needs no node.
    std::vector<std::pair<uint64_t, Key>> m_byId;
    static Scheduler* s_current;
    // Ids are unique across schedulers, so a handle from a replaced one never
    // clears a timer of the new one.
    static uint64_t s_seq;
    /// Intervals cleared while their handler runs: kept until it returns.
    std::vector<std::unique_ptr<Item>> m_cleared;
    std::vector<Fn> m_later;
    uint64_t m_turn = 0;  // runDue calls and advances so far
    bool m_advancing = false;
};

/// Shorthands on the process scheduler.
inline int64_t getTimer() { return Scheduler::current().getTimer(); }
inline uint64_t setTimeout(std::function<void()> fn, int64_t ms) {
    return Scheduler::current().setTimeout(std::move(fn), ms);
}
inline void clearTimeout(uint64_t id) { Scheduler::current().clearTimeout(id); }
inline void callLater(std::function<void()> fn) { Scheduler::current().callLater(std::move(fn)); }

}  // namespace platform
