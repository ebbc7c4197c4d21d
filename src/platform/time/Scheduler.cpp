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

Scheduler::~Scheduler() {
    // Taken out first: a handler's captures may clear timers as they die.
    const auto timers = std::move(m_timers);
}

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

namespace {
/// The first slot whose key is after `k`.
template <class It, class Key>
It after(It first, It last, const Key& k) {
    return std::upper_bound(first, last, k, [](const Key& key, const auto& slot) { return key < slot.key; });
}
}  // namespace

uint64_t Scheduler::add(Fn fn, int64_t delayMs, int64_t interval, uint64_t heldTurn) {
    const uint64_t id = s_seq++;
    const Key k{getTimer() + delayMs, id};
    // A new timer has the highest seq: it goes after every timer of its due
    // time. Mostly it is due after most of the others: looked for from the back.
    auto pos = m_timers.end();
    while (pos != m_timers.begin() && k < (pos - 1)->key) --pos;
    m_timers.insert(pos, Slot{k, std::make_unique<Item>(Item{id, std::move(fn), interval, heldTurn, m_byId.size()})});
    m_byId.emplace_back(id, k);
    return id;
}

uint64_t Scheduler::setTimeout(Fn fn, int64_t delayMs) {
    if (delayMs < 0) delayMs = 0;
    return add(std::move(fn), delayMs, 0, heldTurnFor(delayMs));
}

uint64_t Scheduler::setInterval(Fn fn, int64_t intervalMs) {
    if (intervalMs < 1) intervalMs = 1;
    return add(std::move(fn), intervalMs, intervalMs, 0);
}

void Scheduler::clearTimeout(uint64_t id) {
    auto it = findId(m_byId, id);
    if (it == m_byId.end()) return;
    const Key k = it->second;
    // Keys are unique: the slot just before the first one after it.
    const auto slot = after(m_timers.begin(), m_timers.end(), k);
    if (slot != m_timers.begin() && !((slot - 1)->key < k)) {
        std::unique_ptr<Item> item = std::move((slot - 1)->item);
        m_timers.erase(slot - 1);
        // An interval clearing itself from its handler: the handler lives on
        // in its item until it returns.
        if (item->running > 0) m_cleared.push_back(std::move(item));
    }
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
        size_t i = 0;
        while (i < m_timers.size() && m_timers[i].key.due <= now &&
               (m_timers[i].key.seq >= seqLimit || m_timers[i].item->heldTurn > m_turn))
            ++i;
        if (i == m_timers.size() || m_timers[i].key.due > now) break;
        Fn fn;                     // a timeout's handler, taken from its item
        Item* interval = nullptr;  // an interval's item, whose handler runs from it
        {
            const auto slot = m_timers.begin() + static_cast<std::ptrdiff_t>(i);
            Item& item = *slot->item;
            if (item.interval > 0) {
                // Re-armed in place (intervals fire every frame); its item
                // holds it while it runs (see clearTimeout).
                interval = &item;
                const Key next{slot->key.due + item.interval, s_seq++};
                item.heldTurn = 0;
                if (auto byId = findId(m_byId, item.id, item.byIdAt); byId != m_byId.end()) {
                    byId->second = next;
                    item.byIdAt = static_cast<size_t>(byId - m_byId.begin());
                }
                // Its key only grows, mostly past a few slots: those between
                // its place and its new one move up by one.
                auto to = slot + 1;
                while (to != m_timers.end() && !(next < to->key)) ++to;
                Slot moved{next, std::move(slot->item)};
                std::move(slot + 1, to, slot);
                *(to - 1) = std::move(moved);
            } else {
                const std::unique_ptr<Item> gone = std::move(slot->item);
                fn = std::move(item.fn);
                if (auto byId = findId(m_byId, item.id, item.byIdAt); byId != m_byId.end()) m_byId.erase(byId);
                m_timers.erase(slot);
            }
        }
        if (interval) {
            ++interval->running;
            ErrorSink::guard("timer", interval->fn);
            if (--interval->running == 0 && !m_cleared.empty())
                std::erase_if(m_cleared, [](const std::unique_ptr<Item>& it) { return it->running == 0; });
        } else {
            ErrorSink::guard("timer", fn);
        }
        drainLater();
        ++fired;
    }
    return fired;
}

int64_t Scheduler::nextDue() const { return m_timers.empty() ? -1 : m_timers.front().key.due; }

int64_t Scheduler::nextFireable() const {
    for (const auto& slot : m_timers) {
        if (slot.item->heldTurn <= m_turn) return slot.key.due;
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
