#include "platform/events/EventDispatcher.h"

#include <algorithm>
#include <atomic>

#include "platform/core/ErrorSink.h"
#include "platform/core/ListSnapshot.h"
#include "platform/core/NestedScratch.h"

namespace platform {

namespace {
/// A dispatch's path and keep-alive lists: kept per nesting level (see
/// NestedScratch), since a frame dispatches thousands of events.
struct DispatchScratch {
    std::vector<std::shared_ptr<EventDispatcher>> keep;  // the path, alive while listeners run
    std::vector<EventDispatcher*> path;
    void clear() {
        keep.clear();
        path.clear();
    }
};

/// Capture-phase listeners of every dispatcher alive. Mostly none: a
/// non-bubbling event then skips the walk up its path that looks for one.
std::atomic<int> g_captureListeners{0};
void countCapture(int delta) { g_captureListeners.fetch_add(delta, std::memory_order_relaxed); }
}  // namespace

EventDispatcher::EventDispatcher() : m_self(std::make_shared<EventDispatcher*>(this)) {}

EventDispatcher::~EventDispatcher() {
    *m_self = nullptr;
    if (m_captureListeners) countCapture(-m_captureListeners);
}

Connection EventDispatcher::addEventListener(const std::string& type, Listener fn, bool useCapture, int priority,
                                             const void* key) {
    auto* found = findList(type);
    auto& list = found ? *found : m_listeners.emplace_back(TypeList{type, {}}).entries;
    if (key) {
        for (auto& e : list) {
            if (!e->removed && e->key == key && e->capture == useCapture) return Connection();
        }
    }
    // Made in place: every pop adds a listener to its clip.
    auto entry = std::make_shared<Entry>(m_nextId++, std::move(fn), priority, useCapture, key, m_self);
    // Stable insert: after every entry of the same or higher priority.
    auto pos = std::find_if(list.begin(), list.end(), [&](const EntryPtr& e) { return e->priority < priority; });
    list.insert(pos, entry);
    if (useCapture) {
        ++m_captureListeners;
        countCapture(1);
    }
    listenerCountChanged(type, 1);

    // Called only while a Connection holds the entry, so the plain pointer is
    // safe (and small enough to need no allocation of its own).
    entry->disconnect = [e = entry.get()] {
        if (auto s = e->owner.lock()) {
            if (*s) (*s)->removeById(e->id);
        }
    };
    return Connection(std::shared_ptr<std::function<void()>>(entry, &entry->disconnect));
}

std::vector<EventDispatcher::EntryPtr>* EventDispatcher::findList(const std::string& type) {
    for (auto& l : m_listeners)
        if (l.type == type) return &l.entries;
    return nullptr;
}

const std::vector<EventDispatcher::EntryPtr>* EventDispatcher::findList(const std::string& type) const {
    return const_cast<EventDispatcher*>(this)->findList(type);
}

void EventDispatcher::removeById(uint64_t id) {
    for (auto& [type, list] : m_listeners) {
        for (auto e = list.begin(); e != list.end(); ++e) {
            if ((*e)->id == id) {
                (*e)->removed = true;
                if ((*e)->capture) {
                    --m_captureListeners;
                    countCapture(-1);
                }
                list.erase(e);
                listenerCountChanged(type, -1);
                return;
            }
        }
    }
}

void EventDispatcher::removeEventListener(const std::string& type, const void* key, bool useCapture) {
    auto* found = findList(type);
    if (!found) return;
    auto& list = *found;
    for (auto e = list.begin(); e != list.end(); ++e) {
        if ((*e)->key == key && (*e)->capture == useCapture) {
            (*e)->removed = true;
            if (useCapture) {
                --m_captureListeners;
                countCapture(-1);
            }
            list.erase(e);
            listenerCountChanged(type, -1);
            return;
        }
    }
}

void EventDispatcher::removeAllEventListeners() {
    auto gone = std::move(m_listeners);
    m_listeners.clear();
    if (m_captureListeners) countCapture(-m_captureListeners);
    m_captureListeners = 0;
    for (auto& [type, list] : gone) {
        for (auto& e : list) e->removed = true;
        if (!list.empty()) listenerCountChanged(type, -static_cast<int>(list.size()));
    }
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    const auto* list = findList(type);
    return list && !list->empty();
}

size_t EventDispatcher::listenerCount(const std::string& type) const {
    const auto* list = findList(type);
    return list ? list->size() : 0;
}

bool EventDispatcher::willTrigger(const std::string& type) const {
    for (const EventDispatcher* d = this; d; d = d->propagationParent()) {
        if (d->hasEventListener(type)) return true;
    }
    return false;
}

bool EventDispatcher::captureListenersAbove() const {
    if (g_captureListeners.load(std::memory_order_relaxed) == 0) return false;
    for (const EventDispatcher* d = propagationParent(); d; d = d->propagationParent())
        if (d->m_captureListeners > 0) return true;
    return false;
}

void EventDispatcher::invoke(Event& e, bool capturePhase) {
    if (const auto* list = findList(e.type())) invokeList(e, *list, capturePhase);
}

void EventDispatcher::invokeList(Event& e, const std::vector<EntryPtr>& list, bool capturePhase) {
    e.m_currentTarget = this;
    // Listeners added now wait for the next dispatch.
    forEachInSnapshot(list, [&](Entry& entry) {
        if (entry.removed || entry.capture != capturePhase) return true;
        // A throwing listener is reported; the others still run.
        ErrorSink::guard("event listener", [&] { entry.fn(e); });
        return !e.m_stopNow;
    });
}

bool EventDispatcher::dispatchEvent(Event& e) {
    e.m_target = this;
    e.m_stop = e.m_stopNow = false;
    e.m_prevented = false;
    // A non-bubbling event meets the objects above its target only in their
    // capture phase. With no capture listener up there, only the target's
    // own listeners can run: nothing else on the path is visited.
    if (!e.bubbles() && !captureListenersAbove()) {
        const auto* list = findList(e.type());
        if (list && !list->empty()) {
            const auto keep = weak_from_this().lock();
            e.m_phase = EventPhase::AtTarget;
            invokeList(e, *list, false);
        }
        e.m_phase = EventPhase::None;
        e.m_currentTarget = nullptr;
        return !e.m_prevented;
    }
    // Nobody on the path listens: no listener can run, so none can be added
    // either; the event ends as a full pass would leave it.
    if (!willTrigger(e.type())) {
        e.m_phase = EventPhase::None;
        e.m_currentTarget = nullptr;
        return true;
    }

    // Keep every object on the path alive while listeners run.
    const NestedScratch<DispatchScratch> scratch;
    auto& keep = scratch->keep;
    auto& path = scratch->path;
    for (EventDispatcher* p = propagationParent(); p; p = p->propagationParent()) {
        path.push_back(p);
        if (auto sp = p->weak_from_this().lock()) keep.push_back(std::move(sp));
    }
    if (auto sp = weak_from_this().lock()) keep.push_back(std::move(sp));

    e.m_phase = EventPhase::Capturing;
    for (auto it = path.rbegin(); it != path.rend() && !e.m_stop; ++it) (*it)->invoke(e, true);

    if (!e.m_stop) {
        e.m_phase = EventPhase::AtTarget;
        invoke(e, false);
    }

    if (e.bubbles()) {
        e.m_phase = EventPhase::Bubbling;
        for (auto it = path.begin(); it != path.end() && !e.m_stop; ++it) (*it)->invoke(e, false);
    }
    e.m_phase = EventPhase::None;
    e.m_currentTarget = nullptr;
    return !e.m_prevented;
}

bool EventDispatcher::dispatchEventType(const std::string& type, bool bubbles) {
    Event e(type, bubbles);
    return dispatchEvent(e);
}

}  // namespace platform
