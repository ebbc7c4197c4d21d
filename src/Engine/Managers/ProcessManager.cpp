/*
 * Turns uneven frame times into fixed ticks plus one call per frame. onFrame measures the scaled
 * time since the last frame and hands it to advance, which runs the ticks owed, then the framed
 * objects, then clears emptied slots. While objects are being called, m_processing makes additions
 * wait in the deferred lists and removals only blank their slot, so the index loops stay valid.
 */
#include "Engine/Managers/ProcessManager.h"

#include <cmath>

#include "Engine/GlobalEngine.h"
#include "platform/core/Singleton.h"

namespace engine {

ProcessManager& ProcessManager::instance() {
    static std::unique_ptr<ProcessManager> s;
    if (!s) s.reset(new ProcessManager());
    // A reset destroys the old manager, so a reference kept from an earlier call dangles; call
    // instance() afresh.
    static const platform::ProcessResetHook resetHook([] { s.reset(new ProcessManager()); });
    return *s;
}

void ProcessManager::activate() {
    if (m_active) return;
    // The negative time makes the next onFrame only record the clock, so the idle period before
    // activation is not played back as ticks.
    m_lastTime = -1;
    m_elapsed = 0;
    m_active = true;
}

template <class O>
void ProcessManager::insert(std::vector<Entry<O>>& list, Entry<O> e) {
    // Before the first live slot of lower priority: equal priorities keep their order.
    for (size_t i = 0; i < list.size(); ++i) {
        // Higher priorities come first: adding 4 to 5, 3, 3 puts it second, while adding another 3
        // puts it last.
        if (list[i].object && list[i].priority < e.priority) {
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), e);
            return;
        }
    }
    list.push_back(e);
}

void ProcessManager::addTickedObject(ITickedObject* object, double priority) {
    if (m_processing) {
        m_deferredTicked.push_back({object, priority});
        return;
    }
    activate();
    insert(m_ticked, Entry<ITickedObject>{object, priority});
}

void ProcessManager::addFramedObject(IFramedObject* object, double priority) {
    if (m_processing) {
        m_deferredFramed.push_back({object, priority});
        return;
    }
    activate();
    insert(m_framed, Entry<IFramedObject>{object, priority});
}

bool ProcessManager::hasTickedObject(const ITickedObject* object) const {
    // The null test keeps a query for null from matching an emptied slot.
    for (auto& e : m_ticked)
        if (e.object && e.object == object) return true;
    for (auto& e : m_deferredTicked)
        if (e.object && e.object == object) return true;
    return false;
}

template <class O>
void ProcessManager::removeFrom(std::vector<Entry<O>>& list, const O* object) {
    if (objectCount() == 1) deactivate();
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].object || list[i].object != object) continue;
        if (m_processing) {
            // The loops in advance skip null, so a removed object gets no further call, even later
            // in the same pass.
            list[i].object = nullptr;
            m_needPurge = true;
        } else {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
        // Only the first match goes; an object added twice needs two removals.
        break;
    }
    if (list.empty()) list = std::vector<Entry<O>>();
}

void ProcessManager::removeTickedObject(const ITickedObject* object) { removeFrom(m_ticked, object); }
void ProcessManager::removeFramedObject(const IFramedObject* object) { removeFrom(m_framed, object); }

void ProcessManager::onFrame() {
    if (!m_active) return;
    const double now = GlobalEngine::currentTime();
    if (m_lastTime >= 0) advance((now - m_lastTime) * m_timeScale);
    m_lastTime = now;
}

void ProcessManager::mergeDeferred() {
    // Must run with m_processing false, or the add calls would put the entries straight back into
    // the deferred lists.
    auto framed = std::move(m_deferredFramed);
    m_deferredFramed.clear();
    for (auto& e : framed) addFramedObject(e.object, e.priority);
    auto ticked = std::move(m_deferredTicked);
    m_deferredTicked.clear();
    for (auto& e : ticked) addTickedObject(e.object, e.priority);
}

void ProcessManager::advance(double d) {
    m_platformTime = static_cast<int64_t>(GlobalEngine::currentTime());
    m_elapsed += d;
    int ticks = 0;
    // A first frame of 40 ms runs two ticks and carries about 6.7 ms over to the next frame.
    while (m_elapsed >= TICK_RATE_MS && ticks < MAX_TICKS_PER_FRAME) {
        mergeDeferred();
        m_processing = true;
        // Index loop: the list keeps its shape while processing.
        for (size_t i = 0; i < m_ticked.size(); ++i)
            if (auto* o = m_ticked[i].object) o->onTick(TICK_RATE);
        m_processing = false;
        m_virtualTime += static_cast<int64_t>(TICK_RATE_MS);
        m_elapsed -= TICK_RATE_MS;
        ++ticks;
    }
    // A stall beyond the cap drops the whole ticks still owed, keeping the fraction.
    if (ticks == MAX_TICKS_PER_FRAME) m_elapsed -= TICK_RATE_MS * std::floor(m_elapsed / TICK_RATE_MS);
    m_processing = true;
    for (size_t i = 0; i < m_framed.size(); ++i)
        if (auto* o = m_framed[i].object) o->onFrame(d / 1000.0);
    m_processing = false;
    if (m_needPurge) purge();
}

void ProcessManager::purge() {
    auto sweep = [](auto& list) {
        // Walking backwards means an erase shifts only slots already checked.
        for (size_t i = list.size(); i-- > 0;)
            if (!list[i].object) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    };
    sweep(m_framed);
    sweep(m_ticked);
    m_needPurge = false;
}

}  // namespace engine
