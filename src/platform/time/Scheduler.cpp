#include "platform/time/Scheduler.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/ErrorSink.h"
#include "platform/core/ProgrammingError.h"

namespace platform {

namespace {
std::shared_ptr<Scheduler>& slot() {
    // Never destroyed: timers owned by other statics stop after it at exit.
    static auto* s = new std::shared_ptr<Scheduler>();
    return *s;
}

/// The entry of `id` in a list sorted by id, or the list's end. Entries are
/// appended and erased, never inserted, so one only moves forward: once seen
/// at `seenAt` it is there or before it.
template <class List>
auto findId(List& byId, uint64_t id, size_t seenAt = SIZE_MAX) {
    if (seenAt < byId.size() && byId[seenAt].first == id) return byId.begin() + static_cast<std::ptrdiff_t>(seenAt);
    const auto end = seenAt < byId.size() ? byId.begin() + static_cast<std::ptrdiff_t>(seenAt) : byId.end();
    auto it = std::lower_bound(byId.begin(), end, id, [](const auto& e, uint64_t v) { return e.first < v; });
    return it != end && it->first == id ? it : byId.end();
}
}  // namespace

uint64_t Scheduler::s_seq = 1;

Scheduler* Scheduler::s_current = nullptr;

Scheduler::Scheduler(std::shared_ptr<Clock> clock)
    : m_clock(std::move(clock)), m_virtual(dynamic_cast<VirtualClock*>(m_clock.get())), m_origin(m_clock->nowMs()) {}

Scheduler& Scheduler::makeCurrent() {
    auto& s = slot();
    if (!s) s = std::make_shared<Scheduler>(std::make_shared<RealClock>());
    s_current = s.get();
    return *s;
}

void Scheduler::install(std::shared_ptr<Scheduler> s) {
    slot() = std::move(s);
    s_current = slot().get();
}

std::shared_ptr<VirtualClock> Scheduler::installVirtual(int64_t epochStartMs) {
    auto clock = std::make_shared<VirtualClock>(epochStartMs);
    install(std::make_shared<Scheduler>(clock));
    return clock;
}

uint64_t Scheduler::setTimeout(Fn fn, int64_t delayMs) {
    if (delayMs < 0) delayMs = 0;
    uint64_t id = s_seq++;
    Key k{getTimer() + delayMs, id};
    m_timers.emplace(k, Item{id, std::move(fn), 0, heldTurnFor(delayMs), m_byId.size()});
    m_byId.emplace_back(id, k);
    return id;
}

uint64_t Scheduler::setInterval(Fn fn, int64_t intervalMs) {
    if (intervalMs < 1) intervalMs = 1;
    uint64_t id = s_seq++;
    Key k{getTimer() + intervalMs, id};
    m_timers.emplace(k, Item{id, std::move(fn), intervalMs, 0, m_byId.size()});
    m_byId.emplace_back(id, k);
    return id;
}

void Scheduler::clearTimeout(uint64_t id) {
    auto it = findId(m_byId, id);
    if (it == m_byId.end()) return;
    m_timers.erase(it->second);
    m_byId.erase(it);
}

bool Scheduler::isPending(uint64_t id) const { return findId(m_byId, id) != m_byId.end(); }

void Scheduler::callLater(Fn fn) { m_later.push_back(std::move(fn)); }

void Scheduler::drainQueued() {
    // Calls queued while draining run in this same drain, in order.
    for (size_t i = 0; i < m_later.size(); ++i) {
        Fn fn = std::move(m_later[i]);
        ErrorSink::guard("deferred call", fn);
    }
    m_later.clear();
}

int Scheduler::runDue() {
    ++m_turn;
    return fireDue();
}

int Scheduler::fireDue() {
    int fired = 0;
    const int64_t now = getTimer();
    // Bounded by what was due when we started, so a zero-delay timer set
    // by a handler waits for the next turn instead of spinning.
    const uint64_t seqLimit = s_seq;
    while (true) {
        // Due entries form a prefix; skip the ones set during this run.
        auto it = m_timers.begin();
        while (it != m_timers.end() && it->first.due <= now &&
               (it->first.seq >= seqLimit || it->second.heldTurn > m_turn))
            ++it;
        if (it == m_timers.end() || it->first.due > now) break;
        Fn fn;
        {
            auto node = m_timers.extract(it);
            Item& item = node.mapped();
            if (item.interval > 0) {
                // Re-armed in its own node (intervals fire every frame): the
                // handler runs from a copy, since it may clear its timer.
                fn = item.fn;
                node.key() = Key{node.key().due + item.interval, s_seq++};
                item.heldTurn = 0;
                if (auto byId = findId(m_byId, item.id, item.byIdAt); byId != m_byId.end()) {
                    byId->second = node.key();
                    item.byIdAt = static_cast<size_t>(byId - m_byId.begin());
                }
                m_timers.insert(std::move(node));
            } else {
                fn = std::move(item.fn);
                if (auto byId = findId(m_byId, item.id, item.byIdAt); byId != m_byId.end()) m_byId.erase(byId);
            }
        }
        ErrorSink::guard("timer", fn);
        drainLater();
        ++fired;
    }
    return fired;
}

int64_t Scheduler::nextDue() const { return m_timers.empty() ? -1 : m_timers.begin()->first.due; }

int64_t Scheduler::nextFireable() const {
    for (const auto& [k, item] : m_timers) {
        if (item.heldTurn <= m_turn) return k.due;
    }
    return -1;
}

void Scheduler::advance(int64_t ms) {
    auto* vc = m_virtual;
    if (!vc) throw ProgrammingError("Scheduler::advance needs a virtual clock");
    const int64_t target = getTimer() + ms;
    ++m_turn;
    struct Advancing {
        bool& flag;
        bool was;
        ~Advancing() { flag = was; }
    } advancing{m_advancing, m_advancing};
    m_advancing = true;
    // Moving time is a turn of the loop: deferred calls run first.
    drainLater();
    // Whether a timer due by the target may still fire: not when the next
    // fireable one is due later (or none is left).
    bool mayFire = true;
    while (true) {
        int64_t due = nextFireable();
        if (due < 0 || due > target) {
            mayFire = false;
            break;
        }
        if (due > getTimer()) vc->advance(due - getTimer());
        if (fireDue() == 0) break;
    }
    if (target > getTimer()) vc->advance(target - getTimer());
    if (mayFire) fireDue();
    drainLater();
}

}  // namespace platform
