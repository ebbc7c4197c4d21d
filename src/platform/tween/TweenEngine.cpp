/*
 * Advances the top-level animations to the process time and drops them once they end. Adding one
 * starts a Scheduler interval unless a run loop's frame handler is connected, and a tick that
 * leaves the list empty stops it. The root list owns the animations, while the per-target index
 * holds plain pointers used to overwrite or kill tweens by target. Leaving animations only empty
 * their slot, and the next tick's sweep erases it.
 */
#include "platform/tween/TweenEngine.h"

#include <algorithm>

#include "platform/time/Scheduler.h"
#include "platform/tween/Tween.h"

namespace platform {

TweenEngine::~TweenEngine() {
    stopTimer();
    // A handle kept elsewhere can outlive the engine, so its back pointer is cleared before the
    // lists go.
    for (auto& a : m_root)
        if (a) a->m_engine = nullptr;
    m_byTarget.clear();
    m_root.clear();
}

void TweenEngine::add(const std::shared_ptr<Animation>& a) {
    a->m_engine = this;
    m_root.push_back(a);
    // Tweens without a target key stay out of the index, so a null key never matches them.
    if (auto* t = dynamic_cast<Tween*>(a.get()); t && t->targetKey()) {
        m_byTarget[t->targetKey()].push_back(t);
        t->m_registered = true;
    }
    ensureDriven();
}

void TweenEngine::detach(Animation& a) {
    for (auto& p : m_root) {
        if (p.get() != &a) continue;
        a.m_engine = nullptr;
        // The tick walks plain pointers: what leaves during it lives until it ends.
        if (m_ticking)
            m_released.push_back(std::move(p));
        else
            p.reset();
        // The emptied slot stays in place, so the indices of a running tick remain valid.
        m_sweepDue = true;
    }
}

void TweenEngine::forget(Tween& t) {
    if (!t.m_registered) return;
    t.m_registered = false;
    auto it = m_byTarget.find(t.targetKey());
    if (it == m_byTarget.end()) return;
    std::erase(it->second, &t);
    if (it->second.empty()) m_byTarget.erase(it);
}

void TweenEngine::overwrite(Tween& newer) {
    auto it = m_byTarget.find(newer.targetKey());
    if (it == m_byTarget.end()) return;
    auto others = it->second;  // kill() edits the index
    for (Tween* t : others) {
        if (t != &newer && t->isActive() && t->dropOverlapping(newer)) t->kill();
    }
}

void TweenEngine::ensureDriven() {
    // A connected frame handler already ticks; an interval as well would tick twice.
    if (m_frame.connected()) return;
    auto& sched = Scheduler::current();
    if (m_timer && sched.isPending(m_timer)) return;
    m_timer = sched.setInterval([this] { tick(); }, m_frameMs);
}

void TweenEngine::stopTimer() {
    if (m_timer) Scheduler::current().clearTimeout(m_timer);
    m_timer = 0;
}

void TweenEngine::tick() {
    if (m_ticking) return;
    m_ticking = true;
    const int64_t now = getTimer();
    // Animations added by callbacks wait for the next tick.
    const size_t n = m_root.size();
    // Indexed, with the slot read anew each turn, because a callback's add may reallocate the
    // list.
    for (size_t i = 0; i < n; ++i) {
        // The list holds the animation through its callbacks (see detach).
        Animation* a = m_root[i].get();
        if (!a || a->m_done || a->m_killed || a->paused()) continue;
        // Time comes from the start, not from summed steps, so a late tick catches up: started at
        // 1000, now 1250, renders at 0.25 s.
        a->renderAt(static_cast<double>(now - a->m_startMs) / 1000.0);
    }
    // Only an animation that ended or left since the last sweep leaves
    // something to drop (mostly nothing ended).
    if (m_sweepDue) {
        std::erase_if(m_root, [](const std::shared_ptr<Animation>& a) {
            if (a && !a->m_done && !a->m_killed) return false;
            if (a) a->m_engine = nullptr;
            return true;
        });
        m_sweepDue = false;
    }
    m_ticking = false;
    // One by one: a destructor may reach the engine again.
    while (!m_released.empty()) {
        // Moved out before the pop, so the list is consistent when the destructor runs at the end
        // of the turn.
        auto gone = std::move(m_released.back());
        m_released.pop_back();
    }
    if (m_root.empty()) stopTimer();
}

size_t TweenEngine::activeCount() const {
    return static_cast<size_t>(std::count_if(m_root.begin(), m_root.end(), [](const std::shared_ptr<Animation>& a) {
        // Paused animations count too.
        return a && !a->m_done && !a->m_killed;
    }));
}

void TweenEngine::killAll(bool complete) {
    auto all = m_root;
    for (auto& a : all) {
        if (!a) continue;
        if (complete) {
            a->complete();
        } else {
            a->kill();
        }
    }
}

void TweenEngine::killTweensOf(const void* targetKey, bool complete) {
    if (!targetKey) return;
    auto it = m_byTarget.find(targetKey);
    if (it == m_byTarget.end()) return;
    std::vector<std::shared_ptr<Animation>> tweens;
    // Shared pointers keep each tween alive while kills and callbacks change the index.
    for (Tween* t : it->second) tweens.push_back(t->shared_from_this());
    for (auto& t : tweens) {
        if (complete) {
            t->complete();
        } else {
            t->kill();
        }
    }
}

void TweenEngine::pauseAll() {
    for (auto& a : m_root) {
        if (a) a->pause();
    }
}

void TweenEngine::resumeAll() {
    for (auto& a : m_root) {
        if (a) a->resume();
    }
}

}  // namespace platform
