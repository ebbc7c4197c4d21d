/*
 * Keeps scene objects in named groups and spreads their updates over rotating shards. Each frame
 * update() picks the shards in turn, refreshes their clocks and then runs the groups, so
 * getShardDelta answers for the frame being run. initialize() sizes the clock vectors; until then
 * joining objects get no shard from here and the clocked shards answer -1. The groups own the
 * objects, while m_allDescendents is a flat list across them, rebuilt on demand when marked dirty.
 */
#include "Engine/Components/EngineObjectContainer.h"

#include <algorithm>
#include <cmath>

#include "Engine/GlobalEngine.h"
#include "Engine/QEngineOptions.h"
#include "Engine/Utils/Utilities.h"

namespace engine {

namespace {
const char* const SECTION = "EngineObjectContainer";
}

void EngineObjectGroup::update() {
    // Held while it updates: an object may leave its group then (the next
    // one then waits a frame).
    for (size_t i = 0; i < m_objects.size(); ++i) {
        const auto o = m_objects[i];
        o->update();
    }
}

// The list is moved aside first, so an object that leaves the group from within its own cleanUp
// finds an empty group and cannot disturb the loop.
void EngineObjectGroup::cleanUp() {
    const auto list = std::move(m_objects);
    m_objects.clear();
    for (const auto& o : list) o->cleanUp();
}

EngineObjectGroup::Json EngineObjectGroup::getSaveObject() const {
    Json objects = Json::array();
    for (const auto& o : m_objects) objects.push_back(o->getSaveObject());
    return Json{{"name", m_name}, {"objects", std::move(objects)}};
}

void EngineObjectGroup::addObject(std::shared_ptr<IEngineObject> object) { m_objects.push_back(std::move(object)); }

// Compares addresses and erases the first match, keeping the order of the rest. Later objects move
// down one place, which is why update() walks by index.
bool EngineObjectGroup::removeObject(const IEngineObject* object) {
    auto it = std::find_if(m_objects.begin(), m_objects.end(), [object](const auto& o) { return o.get() == object; });
    if (it == m_objects.end()) return false;
    m_objects.erase(it);
    return true;
}

// Writes into slots that already exist and stops at the end of `list`, so the caller has to size
// it first. With 3 objects, start 4 and a list of 6, two are written and 2 is returned.
int32_t EngineObjectGroup::concatAllDescendents(std::vector<std::shared_ptr<IEngineObject>>& list,
                                                int32_t start) const {
    int32_t i = start;
    for (const auto& o : m_objects) {
        if (i >= static_cast<int32_t>(list.size())) break;
        list[static_cast<size_t>(i++)] = o;
    }
    return i - start;
}

EngineObjectContainer::EngineObjectContainer() { GlobalEngine::objectContainer = this; }

// A newer container may have taken the global pointer already; it is cleared only while it still
// points here.
EngineObjectContainer::~EngineObjectContainer() {
    if (GlobalEngine::objectContainer == this) GlobalEngine::objectContainer = nullptr;
}

void EngineObjectContainer::initialize() {
    // At least one shard results even from an option of 0 or less; without options there are 16.
    // update() and getShardDelta divide by the current count, so it must stay above zero.
    m_maxNumShards = GlobalEngine::engineOptions ? std::max(1, GlobalEngine::engineOptions->numShards) : 16;
    const double now = GlobalEngine::currentTime();
    m_lastShardTimeVector.assign(static_cast<size_t>(m_maxNumShards), now);
    m_deltaShardTimeVector.assign(static_cast<size_t>(m_maxNumShards), 0.0);
    if (m_currentNumShards > m_maxNumShards) m_currentNumShards = m_maxNumShards;
    m_initialized = true;
    // Objects that took a shard before the clocks existed take one the clocks cover.
    for (const auto& o : getObjects())
        if (auto* eo = dynamic_cast<EngineObject*>(o.get()); eo && eo->shard() >= m_maxNumShards) adoptShard(*o);
}

void EngineObjectContainer::cleanUp() {
    for (const auto& g : m_children) g->cleanUp();
    m_children.clear();
    m_childrenMap.clear();
    // From here on joining objects keep the shard they have, until initialize() builds the clocks
    // again.
    m_initialized = false;
}

void EngineObjectContainer::update() {
    const double now = GlobalEngine::currentTime();
    m_frameDelta = now - m_lastFrameTime;
    m_lastFrameTime = static_cast<int32_t>(now);
    m_currentShard = (m_currentShard + 1) % m_currentNumShards;
    const auto n = static_cast<int32_t>(m_lastShardTimeVector.size());
    // Steps through every shard that shares the turn. With 16 shards, a current count of 2 and
    // turn 1, these are 1, 3, 5 up to 15. The vector's size bounds the loop too, so nothing is
    // touched before initialize().
    for (int32_t i = m_currentShard; i < std::min(m_maxNumShards, n); i += m_currentNumShards) {
        auto& last = m_lastShardTimeVector[static_cast<size_t>(i)];
        // Shard deltas are in seconds: a last turn at 1000 and now at 1032 give 0.032.
        if (last > 0) m_deltaShardTimeVector[static_cast<size_t>(i)] = (now - last) / 1000.0;
        last = now;
    }
    for (size_t i = 0; i < m_children.size(); ++i) {
        // The copied pointer and the index keep the loop valid when a group is added or removed
        // during an update.
        const auto g = m_children[i];
        g->update();
    }
}

void EngineObjectContainer::setNumShards(int32_t count) {
    if (count < 1) {
        GlobalEngine::error(SECTION, "setNumShards: a count below 1 is refused, got " + std::to_string(count));
        return;
    }
    if (count > m_maxNumShards) return;
    m_currentNumShards = count;
    if (m_currentShard > count) m_currentShard = 0;
}

// The clamp covers a draw equal to the upper bound: with 16 shards a 16 becomes 15, the last index
// the clocks have.
int32_t EngineObjectContainer::getRandomShard() const {
    const auto s = static_cast<int32_t>(std::floor(Utilities::randBetween(0, m_maxNumShards)));
    return std::clamp(s, 0, m_maxNumShards - 1);
}

// Shard -1 stands for no sharding and gets the frame's delta. Otherwise -1 as the answer means the
// shard is out of range or not in turn: with a count of 2 and turn 1, shard 5 gets its delta and
// shard 4 gets -1.
double EngineObjectContainer::getShardDelta(int32_t shard) const {
    if (shard == -1) return m_frameDelta;
    if (shard < 0 || shard >= static_cast<int32_t>(m_deltaShardTimeVector.size())) return -1;
    if (shard % m_currentNumShards == m_currentShard) return m_deltaShardTimeVector[static_cast<size_t>(shard)];
    return -1;
}

void EngineObjectContainer::addGroup(std::shared_ptr<IEngineObjectGroup> group) {
    if (!group) return;
    const auto& name = group->name();
    // An entry with a null group is left behind by removeGroup and counts as free, so the name can
    // be used again.
    if (auto it = m_childrenMap.find(name); it != m_childrenMap.end() && it->second) {
        GlobalEngine::error(SECTION, "name: '" + name + "' already taken.  Groups must have distinct names ");
        return;
    }
    m_childrenMap[name] = group;
    m_children.push_back(std::move(group));
    m_allDescendentsDirty = true;
}

// The container may hold the last pointer to the group, so the caller's reference can be dangling
// once this returns.
void EngineObjectContainer::removeGroup(const IEngineObjectGroup& group) {
    auto it = m_childrenMap.find(group.name());
    if (it == m_childrenMap.end() || !it->second) return;
    it->second = nullptr;
    auto at = std::find_if(m_children.begin(), m_children.end(), [&group](const auto& g) { return g.get() == &group; });
    if (at != m_children.end()) m_children.erase(at);
}

// Null both for a name never added and for one whose group was removed. The pointer is borrowed
// from the container.
IEngineObjectGroup* EngineObjectContainer::getObjectGroupByName(const std::string& name) const {
    auto it = m_childrenMap.find(name);
    return it == m_childrenMap.end() ? nullptr : it->second.get();
}

void EngineObjectContainer::adoptShard(IEngineObject& object) const {
    auto* eo = dynamic_cast<EngineObject*>(&object);
    if (eo && m_initialized) eo->setShard(getRandomShard());
}

// An unknown group is logged and the object is not added. Otherwise the shard is set before the
// object joins, and the flat list is extended in place, which spares a rebuild; if it is dirty
// anyway, the next getObjects() replaces it from the groups.
void EngineObjectContainer::addObject(std::shared_ptr<IEngineObject> object, const std::string& groupName) {
    if (!object) return;
    auto* group = getObjectGroupByName(groupName);
    if (!group) {
        GlobalEngine::error(SECTION, "Tried to add an object to nonexisting group named: " + groupName);
        return;
    }
    adoptShard(*object);
    group->addObject(object);
    m_allDescendents.push_back(std::move(object));
}

void EngineObjectContainer::removeObject(const IEngineObject* object, const std::string* groupName) {
    // A name that matches no group is treated like no name: all groups are searched in order until
    // one held the object.
    if (auto* g = groupName ? getObjectGroupByName(*groupName) : nullptr) {
        g->removeObject(object);
    } else {
        for (const auto& c : m_children)
            if (c->removeObject(object)) break;
    }
    auto it = std::find_if(m_allDescendents.begin(), m_allDescendents.end(),
                           [object](const auto& o) { return o.get() == object; });
    if (it != m_allDescendents.end()) m_allDescendents.erase(it);
}

// The reference is to the live list, so adding or removing objects while walking it invalidates
// iterators.
const std::vector<std::shared_ptr<IEngineObject>>& EngineObjectContainer::getObjects() {
    if (m_allDescendentsDirty) {
        int32_t total = 0;
        for (const auto& g : m_children) total += g->numChildren();
        // Sized before filling because the groups only write into existing slots. Groups of 3 and
        // 2 objects give 5 slots, the second group starting at 3.
        m_allDescendents.resize(static_cast<size_t>(total));
        int32_t next = 0;
        for (const auto& g : m_children) next += g->concatAllDescendents(m_allDescendents, next);
        m_allDescendentsDirty = false;
    }
    return m_allDescendents;
}

int32_t EngineObjectContainer::getNumVisibleObjects() {
    int32_t n = 0;
    for (const auto& o : getObjects())
        if (o && o->isVisible()) ++n;
    return n;
}

// A linear search that skips objects not derived from EngineObject; both the id and the type mask
// must match. The result is borrowed, null when nothing fits.
EngineObject* EngineObjectContainer::getObjectById(int32_t id, uint32_t typeMask) {
    for (const auto& o : getObjects()) {
        auto* eo = dynamic_cast<EngineObject*>(o.get());
        if (eo && eo->getId() == id && eo->checkObjectType(typeMask)) return eo;
    }
    return nullptr;
}

// Only records the object, once however often it is asked; it stays in its group until
// removeObject is called.
void EngineObjectContainer::addToDeletionList(std::shared_ptr<IEngineObject> object) {
    if (std::none_of(m_deletionList.begin(), m_deletionList.end(),
                     [&object](const auto& o) { return o.get() == object.get(); }))
        m_deletionList.push_back(std::move(object));
}

void EngineObjectContainer::removeFromDeletionList(const IEngineObject* object) {
    auto it = std::find_if(m_deletionList.begin(), m_deletionList.end(),
                           [object](const auto& o) { return o.get() == object; });
    if (it != m_deletionList.end()) m_deletionList.erase(it);
}

EngineObjectContainer::Json EngineObjectContainer::getSaveObject() const {
    Json objects = Json::array();
    for (const auto& g : m_children) {
        Json r = g->getSaveObject();
        // A group that answers null opts out of the save and leaves no gap in the array.
        if (!r.is_null()) objects.push_back(std::move(r));
    }
    return Json{{"objects", std::move(objects)}};
}

}  // namespace engine
