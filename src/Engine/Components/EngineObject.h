/*
 * Declares the scene object, the narrow interfaces others see it through, and its frame event.
 * EngineObject serves the container and the save system alike, with one getSaveObject() override
 * for both. Subclasses fill in addComponents() and the other hooks, which the public methods call
 * at fixed points. The object shares ownership of its components, whereas container, render
 * component and command filter are plain pointers it does not own. It should itself be held by a
 * shared_ptr, which attach() relies on.
 */
#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Engine/Components/EngineObjectComponent.h"
#include "Engine/Components/PropertyReference.h"
#include "platform/events/Event.h"

namespace engine {

class EngineObjectContainer;
class RenderComponent;
class BaseModel;

/// What the container needs of a scene object.
class IEngineObject {
public:
    using Json = nlohmann::ordered_json;
    virtual ~IEngineObject() = default;
    virtual void cleanUp() = 0;
    virtual void update() = 0;
    virtual Json getSaveObject() const = 0;
    virtual bool isAttached() const = 0;
    virtual bool isVisible() const = 0;
};

/// Something saved and loaded as a plain record.
class ISavedObject {
public:
    using Json = nlohmann::ordered_json;
    virtual ~ISavedObject() = default;
    virtual Json getSaveObject() const = 0;
    virtual void loadObject(const Json& record) = 0;
};

// Answers whether a named command is allowed, without running it. EngineObject merely stores a
// pointer to one for others to fetch.
class ICommandFilter {
public:
    virtual ~ICommandFilter() = default;
    virtual bool canDoAction(const std::string& command) = 0;
};

// Joins the question and the action. Its canDoAction() has the filter's signature, but the types
// are unrelated, so an ICommand cannot be passed where an ICommandFilter is wanted.
class ICommand {
public:
    virtual ~ICommand() = default;
    virtual bool canDoAction(const std::string& command) = 0;
    virtual void doAction(const std::string& command) = 0;
};

/// The object's per-frame event: the delta its shard (or the fixed step) gave.
class UpdateEvent : public platform::Event {
public:
    static constexpr const char* UPDATE = "onUpdate";
    UpdateEvent(std::string type, double delta, bool bubbles = false, bool cancelable = false)
        : platform::Event(std::move(type), bubbles, cancelable), m_delta(delta) {}
    double delta() const { return m_delta; }
    // Copies as an UpdateEvent, so the delta survives when a listener keeps the event through its
    // base type.
    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<UpdateEvent>(*this); }

private:
    double m_delta;
};

/// A scene object made of named components. Build one with `create<T>()`:
/// the class adds its components, then they are linked and initialised.
class EngineObject : public IEngineObject, public ISavedObject, public std::enable_shared_from_this<EngineObject> {
public:
    using Json = nlohmann::ordered_json;
    using Listener = std::function<void(platform::Event&)>;
    using Function = std::function<Json(const std::vector<Json>&)>;
    using Factory = std::function<std::shared_ptr<EngineObject>(const std::string& itemName)>;

    EngineObject() = default;
    ~EngineObject() override;
    // Not copyable: components point back to a single owner, and a copy would share components
    // that still name the first object.
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    template <class T, class... A>
    static std::shared_ptr<T> create(A&&... args) {
        auto o = std::make_shared<T>(std::forward<A>(args)...);
        // Runs after the constructor because addComponents() is virtual: called from the base
        // constructor it would not reach T's version, and shared_from_this() would not work yet.
        o->construct();
        return o;
    }
    /// addComponents, crosslinkComponents, initializeComponents.
    void construct();

    const std::vector<std::shared_ptr<EngineObjectComponent>>& components() const { return m_components; }
    EngineObjectComponent* lookupComponentByName(const std::string& name) const;
    template <class T>
    T* lookup(const std::string& name) const {
        // Null both when no component has this name and when the one found is not a T.
        return dynamic_cast<T*>(lookupComponentByName(name));
    }
    void broadcastMsg(EngineObjectComponent* sender, const std::string& message, const std::any& data = {});
    Function getFunc(const std::string& componentName, const std::string& functionName);
    Json getProperty(const PropertyReference& ref, const Json& fallback = nullptr) const;
    void setProperty(const PropertyReference& ref, const Json& value);
    Json callFunction(const FunctionReference& ref, const std::vector<Json>& args = {});
    Json queryAllComponentStateTags() const;

    ICommandFilter* commandFilter() const { return m_commandFilter; }
    // The filter is not owned, so it must outlive its use here or be reset to null.
    void setCommandFilter(ICommandFilter* f) { m_commandFilter = f; }
    double getId() const { return m_id; }
    void setId(double id) { m_id = id; }
    bool hasValidId() const;
    std::string getClassName() const;
    int32_t getObjectType() const { return m_objectType; }
    // The type is a set of bits. The default 1 matches the masks 1 and 3 but not 2, and a mask of
    // 0 matches nothing.
    bool checkObjectType(uint32_t mask) const { return (static_cast<uint32_t>(m_objectType) & mask) != 0; }
    int32_t shard() const { return m_shard; }
    EngineObjectContainer* outer() const { return m_outer; }
    void setOuter(EngineObjectContainer* container);
    /// The container gives the object a shard it holds clocks for.
    void setShard(int32_t s) { m_shard = s; }
    void attach();
    void detach();
    bool isAttached() const override { return m_isAttached; }
    bool isVisible() const override;
    RenderComponent* renderComp() const { return m_renderComp; }
    /// Called by the render component itself; throws when one is already set.
    void _internalSetRenderComp(RenderComponent* component);
    void update() override;

    // std::function objects cannot be compared, so `key` stands for the listener when it is
    // removed. It is only compared, not dereferenced.
    void addEventListener(const std::string& type, Listener fn, const void* key = nullptr);
    void removeEventListener(const std::string& type, const void* key);
    bool dispatchEvent(platform::Event& e);
    bool hasEventListener(const std::string& type) const { return m_events.count(type) > 0; }
    bool willTrigger(const std::string& type) const;
    void onMouseOver();
    void onMouseOut();
    void onClick();

    Json getSaveObject() const override;
    void loadObject(const Json& record) override;
    /// A model of the blob "user" for the logged-in player, filled with the save record.
    std::shared_ptr<BaseModel> getModelObject() const;
    void cleanUp() override;

    static void registerClass(const std::string& className, Factory factory);
    static void unregisterClass(const std::string& className);
    /// A new object of the class registered as "Classes." + className; null
    /// without an item name.
    static std::shared_ptr<EngineObject> getInstance(const std::string& className, const std::string* itemName);
    static Json nullFunc(const std::vector<Json>& args);

protected:
    virtual void addComponents() {}
    bool addComponent(std::shared_ptr<EngineObjectComponent> component);
    void removeComponent(EngineObjectComponent* component);
    void crosslinkComponents();
    // An override has to call this version, or the components' own initializeComponent() is not
    // run.
    virtual void initializeComponents();
    virtual void onSetRenderComponent() {}
    // The default sends the UPDATE event; an override that does not call it leaves those listeners
    // without their frames.
    virtual void onUpdate(double delta);
    /// The qualified class name ("engine::EngineObject").
    virtual std::string qualifiedClassName() const { return "engine::EngineObject"; }

    // 0 stands for "no id", see hasValidId().
    double m_id = 0;
    int32_t m_objectType = 1;

private:
    // Held by shared_ptr so that dispatchEvent() can keep an entry alive while its listener
    // removes itself.
    struct ListenerEntry {
        Listener fn;
        const void* key;
    };
    // Not owned; it has to be cleared through _internalSetRenderComp(nullptr) before the component
    // goes away.
    RenderComponent* m_renderComp = nullptr;
    int32_t m_shard = 0;
    EngineObjectContainer* m_outer = nullptr;
    bool m_isAttached = false;
    ICommandFilter* m_commandFilter = nullptr;
    // The order of adding is kept and matters: linking, initialising, broadcasts and saving follow
    // it.
    std::vector<std::shared_ptr<EngineObjectComponent>> m_components;
    std::map<std::string, std::vector<std::shared_ptr<ListenerEntry>>, std::less<>> m_events;
};

}  // namespace engine
