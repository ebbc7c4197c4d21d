/*
 * Runs components from the stage's frame event and switches them on and off by state group.
 * `start` connects `onFrame`, which hands over to `frameStep`: first the update hooks, then the
 * tick hooks, skipping inactive components in both. Components added under the empty name are
 * activated at once and left alone by `setState`; a named group follows the current state. Adding
 * or removing a component also edits the hook lists and drops the cached type lookups.
 */
#include "Game/Core/Entity.h"

#include <algorithm>

#include "Game/Core/StageEvents.h"
#include "platform/core/ErrorSink.h"
#include "platform/time/Scheduler.h"

namespace qrx {

Entity::Entity() : _container(std::make_shared<BoardNode>()) {}

Entity::~Entity() = default;

void Entity::start() {
    if (_started) return;
    _started = true;
    _prevTime = platform::getTimer();
    _frameConn = StageEvents::frame().add([this] { onFrame(); });
    doStart();
}

void Entity::stop() {
    if (!_started) return;
    _started = false;
    _frameConn.disconnect();
    doStop();
}

void Entity::onFrame() {
    if (!_started) return;
    frameStep();
}

void Entity::frameStep() {
    _currentTime = platform::getTimer();
    const int64_t elapsed = _currentTime - _prevTime;
    // The lists as they are now: a component may register or remove others
    // (see Hooks).
    if (const auto updates = _updateComps) {
        for (const auto& [u, c] : *updates) {
            if (!c->actived()) continue;
            IUpdate* hook = u;
            platform::ErrorSink::guard("board update", [&] { hook->update(static_cast<double>(elapsed)); });
        }
    }
    _prevTime = _currentTime;
    _tickTimePassed += static_cast<double>(elapsed);
    int run = 0;
    // Taken after the updates, so a component that an update has just registered already ticks in
    // this frame.
    const auto ticks = _tickComps;
    while (_tickTimePassed >= TICK_MS) {
        // The remainder is carried over. A frame of 40 ms runs 2 ticks and keeps about 6.7 ms; one
        // of 190 ms uses up 11 ticks but runs 5.
        _tickTimePassed -= TICK_MS;
        if (run >= MAX_TICKS) continue;  // surplus ticks are dropped, not replayed
        ++run;
        if (!ticks) continue;
        for (const auto& [t, c] : *ticks) {
            if (!c->actived()) continue;
            ITick* hook = t;
            platform::ErrorSink::guard("board tick", [&] { hook->tick(run); });
        }
    }
}

void Entity::addComponent(std::shared_ptr<Component> c, const std::string& stateName) {
    if (!c) return;
    _comps[stateName].push_back(c);
    // A cached null, or a cached first match, may no longer hold for the new set.
    _byType.clear();
    // Activation comes before the hooks are registered, so components added from `doActive` get
    // their hooks listed ahead of this one's.
    if (stateName.empty() || stateName == _state) c->active(this);
    if (auto* u = dynamic_cast<IUpdate*>(c.get())) {
        const Registered<IUpdate> r{u, c.get()};
        // A component added under two state names is listed once, so it is not updated twice a
        // frame.
        if (!_updateComps || std::find(_updateComps->begin(), _updateComps->end(), r) == _updateComps->end())
            edit(_updateComps, [&](auto& list) { list.push_back(r); });
    }
    if (auto* t = dynamic_cast<ITick*>(c.get())) {
        const Registered<ITick> r{t, c.get()};
        if (!_tickComps || std::find(_tickComps->begin(), _tickComps->end(), r) == _tickComps->end())
            edit(_tickComps, [&](auto& list) { list.push_back(r); });
    }
}

void Entity::removeComponent(Component* c) {
    for (auto& [name, group] : _comps) {
        auto it = std::find_if(group.begin(), group.end(), [c](auto& p) { return p.get() == c; });
        if (it == group.end()) continue;
        // Holds the component alive through `deactive` and the list edits after it leaves its
        // group.
        auto keep = *it;
        group.erase(it);
        _byType.clear();
        keep->deactive();
        const auto mine = [c](const auto& r) { return r.comp == c; };
        if (_updateComps && std::any_of(_updateComps->begin(), _updateComps->end(), mine))
            edit(_updateComps, [&](auto& list) { std::erase_if(list, mine); });
        if (_tickComps && std::any_of(_tickComps->begin(), _tickComps->end(), mine))
            edit(_tickComps, [&](auto& list) { std::erase_if(list, mine); });
        return;
    }
}

std::vector<Component*> Entity::components(const std::string& stateName) const {
    std::vector<Component*> out;
    auto it = _comps.find(stateName);
    if (it != _comps.end())
        for (auto& c : it->second) out.push_back(c.get());
    return out;
}

void Entity::setState(const std::string& s) {
    if (s == _state) return;
    if (!_state.empty()) {
        auto it = _comps.find(_state);
        if (it != _comps.end())
            for (auto& c : it->second) c->deactive();
    }
    // Hooks of the group being left still read the old state; those of the group being entered
    // read the new one.
    _state = s;
    if (!_state.empty()) {
        auto it = _comps.find(_state);
        if (it != _comps.end())
            for (auto& c : it->second) c->active(this);
    }
}

void Entity::dispose() {
    if (_entityDisposed) return;
    _entityDisposed = true;
    stop();
    // Disposed in place: a deactivating component may still look others up.
    for (auto& [name, group] : _comps)
        for (auto& c : group) c->dispose();
    _comps.clear();
    _byType.clear();
    if (_container) {
        _container->removeAndDisposeChildren();
        _container->removeFromParent();
    }
    // These lists hold raw pointers to the components released above, so they go too.
    _updateComps.reset();
    _tickComps.reset();
}

}  // namespace qrx
