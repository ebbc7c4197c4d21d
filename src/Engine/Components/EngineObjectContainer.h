#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Engine/Components/EngineObject.h"

namespace engine {

/// What the container requires of a named group of objects.
class IEngineObjectGroup {
public:
    using Json = nlohmann::ordered_json;
    virtual ~IEngineObjectGroup() = default;
    virtual const std::string& name() const = 0;
    virtual void update() = 0;
    virtual void cleanUp() = 0;
    virtual Json getSaveObject() const = 0;
    virtual void addObject(std::shared_ptr<IEngineObject> object) = 0;
    virtual bool removeObject(const IEngineObject* object) = 0;
    virtual int32_t numChildren() const = 0;
    /// Writes the group's objects into `list` from `start` on; answers how many.
    virtual int32_t concatAllDescendents(std::vector<std::shared_ptr<IEngineObject>>& list, int32_t start) const = 0;
};

/// A plain group: its objects in the order they joined, each updated every
/// frame (the object itself skips frames its shard is not in turn).
class EngineObjectGroup : public IEngineObjectGroup {
public:
    explicit EngineObjectGroup(std::string name) : m_name(std::move(name)) {}
    const std::string& name() const override { return m_name; }
    void update() override;
    void cleanUp() override;
    /// {"name", "objects": [the objects' records]}.
    Json getSaveObject() const override;
    void addObject(std::shared_ptr<IEngineObject> object) override;
    bool removeObject(const IEngineObject* object) override;
    int32_t numChildren() const override { return static_cast<int32_t>(m_objects.size()); }
    int32_t concatAllDescendents(std::vector<std::shared_ptr<IEngineObject>>& list, int32_t start) const override;
    const std::vector<std::shared_ptr<IEngineObject>>& objects() const { return m_objects; }

private:
    std::string m_name;
    std::vector<std::shared_ptr<IEngineObject>> m_objects;
};

/// Holds the scene's objects in named groups and updates them in rotating
/// shards: each frame only the shards in turn update, each with the time
/// since its own last turn. The new container becomes the engine's one.
class EngineObjectContainer : public ISavedObject {
public:
    static constexpr const char* DEFAULT_GROUP_NAME = "default";

    EngineObjectContainer();
    ~EngineObjectContainer() override;
    EngineObjectContainer(const EngineObjectContainer&) = delete;
    EngineObjectContainer& operator=(const EngineObjectContainer&) = delete;

    void initialize();
    void cleanUp();
    void update();
    /// Refuses counts below 1 and above the number of shards.
    void setNumShards(int32_t count);
    int32_t numShards() const { return m_currentNumShards; }
    int32_t maxNumShards() const { return m_maxNumShards; }
    bool initialized() const { return m_initialized; }
    int32_t getRandomShard() const;
    double getShardDelta(int32_t shard) const;

    void addGroup(std::shared_ptr<IEngineObjectGroup> group);
    void removeGroup(const IEngineObjectGroup& group);
    IEngineObjectGroup* getObjectGroupByName(const std::string& name) const;
    const std::vector<std::shared_ptr<IEngineObjectGroup>>& groups() const { return m_children; }

    void addObject(std::shared_ptr<IEngineObject> object, const std::string& groupName = DEFAULT_GROUP_NAME);
    /// Without a group name every group is asked until one held it.
    void removeObject(const IEngineObject* object, const std::string* groupName = nullptr);
    const std::vector<std::shared_ptr<IEngineObject>>& getObjects();
    void setObjectsDirty() { m_allDescendentsDirty = true; }
    int32_t getNumObjects() { return static_cast<int32_t>(getObjects().size()); }
    int32_t getNumVisibleObjects();
    EngineObject* getObjectById(int32_t id, uint32_t typeMask = 0xFFFFFF);
    void addToDeletionList(std::shared_ptr<IEngineObject> object);
    void removeFromDeletionList(const IEngineObject* object);
    const std::vector<std::shared_ptr<IEngineObject>>& deletionList() const { return m_deletionList; }

    Json getSaveObject() const override;
    void loadObject(const Json& /*record*/) override {}

private:
    /// The shard an object joining now must have: one the clocks cover.
    void adoptShard(IEngineObject& object) const;

    bool m_allDescendentsDirty = true;
    int32_t m_currentShard = 0;
    int32_t m_currentNumShards = 2;
    int32_t m_maxNumShards = 16;
    std::vector<double> m_lastShardTimeVector;
    std::vector<double> m_deltaShardTimeVector;
    double m_frameDelta = 0;
    int32_t m_lastFrameTime = 0;
    bool m_initialized = false;
    std::vector<std::shared_ptr<IEngineObjectGroup>> m_children;
    std::map<std::string, std::shared_ptr<IEngineObjectGroup>> m_childrenMap;
    std::vector<std::shared_ptr<IEngineObject>> m_allDescendents;
    std::vector<std::shared_ptr<IEngineObject>> m_deletionList;
};

}  // namespace engine
