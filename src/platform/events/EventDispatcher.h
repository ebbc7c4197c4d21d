#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Connection.h"
#include "platform/events/Event.h"

namespace platform {

/// Dispatches string-typed events to listeners.
///
/// - Higher priority first; equal priorities in the order they were added.
/// - One registration per (key, type, phase): adding again with the same
///   non-null key is ignored, as the runtime ignores a second identical add.
///   Without a key every add is a new listener (closures cannot be compared).
/// - A listener removed during a dispatch does not fire later in it; one
///   added during a dispatch fires from the next dispatch on.
/// - Display objects add capture/target/bubble phases by overriding
///   propagationParent().
class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
public:
    using Listener = std::function<void(Event&)>;

    EventDispatcher();
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    /// Registers `fn`; the handle removes it. `key` identifies the listener
    /// for de-duplication and removeEventListener (usually the owner's `this`).
    Connection addEventListener(const std::string& type, Listener fn, bool useCapture = false, int priority = 0,
                                const void* key = nullptr);
    /// Removes the listener registered with `key` for `type` and phase.
    void removeEventListener(const std::string& type, const void* key, bool useCapture = false);
    /// Removes every listener of every type (dispose).
    void removeAllEventListeners();
    bool hasEventListener(const std::string& type) const;
    /// True when this object or an ancestor listens for `type`.
    bool willTrigger(const std::string& type) const;
    /// Dispatches through the propagation path. Returns false when a
    /// cancelable event had preventDefault() called.
    virtual bool dispatchEvent(Event& e);
    bool dispatchEvent(Event&& e) { return dispatchEvent(e); }
    /// Shorthand: dispatches a plain Event of `type`.
    bool dispatchEventType(const std::string& type, bool bubbles = false);

    size_t listenerCount(const std::string& type) const;

protected:
    /// The next object up the propagation path (the display parent), or null.
    virtual EventDispatcher* propagationParent() const { return nullptr; }
    /// Told after listeners of `type` were added (delta > 0) or removed
    /// (delta < 0); not called while the dispatcher is destroyed.
    virtual void listenerCountChanged(const std::string& /*type*/, int /*delta*/) {}

private:
    struct Entry {
        // A constructor, not an aggregate: make_shared builds it in place.
        Entry(uint64_t id_, Listener fn_, int priority_, bool capture_, const void* key_,
              std::weak_ptr<EventDispatcher*> owner_)
            : id(id_),
              fn(std::move(fn_)),
              priority(priority_),
              capture(capture_),
              key(key_),
              owner(std::move(owner_)) {}
        uint64_t id;
        Listener fn;
        int priority;
        bool capture;
        const void* key;
        bool removed = false;
        std::weak_ptr<EventDispatcher*> owner;
        // What a Connection calls. It lives in the entry and connections
        // watch the entry itself, so it dies with the entry and adding a
        // listener makes no allocations of its own for it.
        std::function<void()> disconnect;
    };
    using EntryPtr = std::shared_ptr<Entry>;
    void invoke(Event& e, bool capturePhase);
    void invokeList(Event& e, const std::vector<EntryPtr>& list, bool capturePhase);
    void removeById(uint64_t id);
    /// True when an object above this one on the propagation path has a
    /// capture listener (of any type).
    bool captureListenersAbove() const;

    /// The listeners of one event type.
    struct TypeList {
        std::string type;
        std::vector<EntryPtr> entries;
    };
    /// The list of `type`, or null. A dispatcher hears a type or two: a look
    /// along them is cheaper than a tree's. A list stays once made (empty),
    /// so a dispatch's reference to it is never left dangling by an add of
    /// the same type; an add of a new type may move the lists, but a
    /// dispatch reads its list only before the first listener runs.
    std::vector<EntryPtr>* findList(const std::string& type);
    const std::vector<EntryPtr>* findList(const std::string& type) const;
    std::vector<TypeList> m_listeners;
    /// Capture-phase entries of every type: a non-bubbling event whose path
    /// holds none reaches only its target's listeners.
    int m_captureListeners = 0;
    uint64_t m_nextId = 1;
    // Shared with every Connection so handles outlive us safely.
    std::shared_ptr<EventDispatcher*> m_self;
};

}  // namespace platform
