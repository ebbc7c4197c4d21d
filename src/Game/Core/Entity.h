#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Game/Core/BoardNode.h"
#include "Game/Core/Component.h"
#include "Game/Core/ITick.h"
#include "Game/Core/IUpdate.h"
#include "platform/core/Connection.h"

namespace qrx {

class GemBox;

/// Drives a list of components from the stage's frame event: updates with
/// the real elapsed time, then fixed ticks of 1/60 s, at most five a frame.
class Entity {
public:
    /// Length of one tick in ms (1000/60; not the integer 16 the components count).
    static constexpr double TICK_MS = 1000.0 / 60.0;
    static constexpr int MAX_TICKS = 5;

    Entity();
    virtual ~Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    void start();
    void stop();
    /// The frame step; does nothing unless started.
    virtual void onFrame();

    /// The first registered component that is a T (or a subclass), or null.
    template <class T>
    T* getCompByType() const {
        // Asked every tick by some components: each type is searched once
        // per set of components. The answers are few: a look along them by
        // the type's identity object (a type seen through another library
        // may have a copy of it, compared by name only then).
        const std::type_info& key = typeid(T);
        for (const auto& [type, comp] : _byType)
            if (type == &key) return static_cast<T*>(comp);
        for (const auto& [type, comp] : _byType)
            if (*type == key) return static_cast<T*>(comp);
        T* found = nullptr;
        for (auto& [name, group] : _comps) {
            for (auto& c : group)
                if ((found = dynamic_cast<T*>(c.get()))) break;
            if (found) break;
        }
        _byType.emplace_back(&key, found);
        return found;
    }

    /// The components of a state group in registration order (empty when none).
    std::vector<Component*> components(const std::string& stateName = "") const;

    /// This entity as the board, or null (the components ask it often).
    virtual GemBox* asGemBox() { return nullptr; }

    const std::string& state() const { return _state; }
    void setState(const std::string& s);
    /// The display root, owned by the entity.
    const std::shared_ptr<BoardNode>& container() const { return _container; }
    bool started() const { return _started; }
    int64_t currentTime() const { return _currentTime; }
    /// Runtime ms up to which the components have had their elapsed time:
    /// the previous frame, or the start (a stop's span is never counted).
    int64_t prevTime() const { return _prevTime; }
    double tickTimePassed() const { return _tickTimePassed; }
    virtual void dispose();
    bool entityDisposed() const { return _entityDisposed; }

protected:
    virtual void doStart() {}
    virtual void doStop() {}
    void addComponent(std::shared_ptr<Component> c, const std::string& stateName = "");
    void removeComponent(Component* c);
    /// Updates, then up to MAX_TICKS ticks (Entity's part of a frame).
    void frameStep();

private:
    std::string _state;
    std::map<std::string, std::vector<std::shared_ptr<Component>>> _comps;
    /// getCompByType's answers (null included) since `_comps` last changed.
    mutable std::vector<std::pair<const std::type_info*, void*>> _byType;
    // Each with its component, found once at registration: a frame runs them
    // all, several times for the ticks.
    template <class I>
    struct Registered {
        I* hook;
        Component* comp;
        bool operator==(const Registered& o) const { return hook == o.hook; }
    };
    /// A list is replaced whole when a component registers or leaves, so a
    /// frame walks the list it started with (a component may register or
    /// remove others) without copying it: such changes are rare.
    template <class I>
    using Hooks = std::shared_ptr<const std::vector<Registered<I>>>;
    template <class I, class Change>
    static void edit(Hooks<I>& hooks, Change&& change) {
        auto next = hooks ? std::make_shared<std::vector<Registered<I>>>(*hooks)
                          : std::make_shared<std::vector<Registered<I>>>();
        change(*next);
        hooks = std::move(next);
    }
    Hooks<IUpdate> _updateComps;
    Hooks<ITick> _tickComps;
    std::shared_ptr<BoardNode> _container;
    bool _started = false;
    bool _entityDisposed = false;
    int64_t _prevTime = -1;
    int64_t _currentTime = -1;
    double _tickTimePassed = 0;
    platform::ScopedConnection _frameConn;
};

}  // namespace qrx
