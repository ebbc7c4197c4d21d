/*
 * Builds scene objects out of named components and routes work to them by name: calls, property
 * access, broadcasts and save records. construct() sets the components up, and cleanUp()
 * unregisters them and empties the list. setOuter() has to come before attach(), which does
 * nothing without a container. Once per update() the frame's delta goes out to listeners as an
 * UpdateEvent. A class-wide table of factories, separate from the single objects, makes instances
 * by class name.
 */
#include "Engine/Components/EngineObject.h"

#include <algorithm>

#include "Engine/Components/EngineObjectContainer.h"
#include "Engine/Components/RenderComponent.h"
#include "Engine/Components/StateTags.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Managers/ErrorManager.h"
#include "Engine/Managers/ErrorTypes.h"
#include "Engine/Managers/StatsManager.h"
#include "Engine/Model/BaseModel.h"
#include "Engine/Model/ModelManager.h"
#include "platform/core/ProgrammingError.h"
#include "platform/display/MouseEvent.h"

namespace engine {

namespace {
// The table is created on first use, so registerClass() also works from static initialisers in
// other source files, whatever order they run in.
std::map<std::string, EngineObject::Factory>& classes() {
    static std::map<std::string, EngineObject::Factory> c;
    return c;
}
}  // namespace

// The default for a component that exposes nothing: lookups in it simply miss. It is static
// because callers get a reference.
const ComponentMembers& EngineObjectComponent::members() const {
    static const ComponentMembers none;
    return none;
}

void EngineObjectComponent::registerWith(EngineObject* owner) {
    if (m_owner) ErrorManager::addError("Trying to register an already-registered component!");
    // The owner is set before onAdd() so that the hook can already use it; unregister() mirrors
    // this and clears it only after onRemove().
    m_owner = owner;
    onAdd();
}

void EngineObjectComponent::unregister() {
    if (!m_owner) ErrorManager::addError("Trying to unregister an unregistered component!");
    onRemove();
    m_owner = nullptr;
}

EngineObject::~EngineObject() = default;

// Linking starts only when all components are in the list, so one can look up another that was
// added after it. Initialising comes last and can rely on those links.
void EngineObject::construct() {
    addComponents();
    crosslinkComponents();
    initializeComponents();
}

bool EngineObject::addComponent(std::shared_ptr<EngineObjectComponent> component) {
    if (!component) return false;
    if (component->owner()) {
        ErrorManager::addError("The engine object component " + component->name() + " already has an owner.");
        return false;
    }
    for (const auto& c : m_components)
        if (c->name() == component->name())
            ErrorManager::addError("A engine object component with name " + component->name() +
                                   " already exists on this engine object.");
    // Listed before it is registered, so onAdd() can already find the component by name on its
    // owner.
    m_components.push_back(component);
    component->registerWith(this);
    return true;
}

void EngineObject::removeComponent(EngineObjectComponent* component) {
    if (!component) return;
    if (component->owner() != this) {
        ErrorManager::addError("The engine object component " + component->name() +
                               " is not owned by this engine object.");
        return;
    }
    auto it = std::find_if(m_components.begin(), m_components.end(),
                           [component](const auto& c) { return c.get() == component; });
    if (it == m_components.end()) {
        ErrorManager::addError("The engine object component " + component->name() +
                               " was not found on this engine object.");
        return;
    }
    // The list may hold the last reference, so this copy keeps the component alive through
    // onRemove(). By then it is no longer found by name.
    auto keep = *it;
    m_components.erase(it);
    keep->unregister();
}

void EngineObject::crosslinkComponents() {
    // This walks the live list, so crosslink() must not add or remove components on this object;
    // the same holds for initializeComponent() below.
    for (const auto& c : m_components) c->crosslink();
}

void EngineObject::initializeComponents() {
    for (const auto& c : m_components) c->initializeComponent();
}

// The first match in the order of adding wins.
EngineObjectComponent* EngineObject::lookupComponentByName(const std::string& name) const {
    for (const auto& c : m_components)
        if (c->name() == name) return c.get();
    return nullptr;
}

void EngineObject::broadcastMsg(EngineObjectComponent* sender, const std::string& message, const std::any& data) {
    // A component that joins or leaves while one is told does not change who is told.
    const auto list = m_components;
    // The sender is not skipped: if it is one of this object's components, it receives its own
    // message too.
    for (const auto& c : list) c->handleBroadcastMsg(sender, message, data);
}

// What getFunc() hands out for a missing component, so that the caller can call the result without
// testing it.
EngineObject::Json EngineObject::nullFunc(const std::vector<Json>& /*args*/) {
    GlobalEngine::warning("EngineObject",
                          "Called Null Function - this normally happens if someone tries to call a function on a "
                          "component that doesn't exist");
    return nullptr;
}

// The two misses differ. An unknown component gives nullFunc, which can be called and returns
// null; an unknown function on a known component gives an empty Function, which throws
// std::bad_function_call when called, so test the result first.
EngineObject::Function EngineObject::getFunc(const std::string& componentName, const std::string& functionName) {
    auto* c = lookupComponentByName(componentName);
    if (!c) {
        GlobalEngine::warning("EngineObject", "Tried to access nonexistant " + componentName +
                                                  "'s to call function named " + functionName);
        return &EngineObject::nullFunc;
    }
    const auto& fns = c->members().functions;
    auto it = fns.find(functionName);
    if (it == fns.end()) {
        ErrorManager::addError("EngineObject: Tried to access " + componentName + "'s nonexistant function named " +
                               functionName);
        return nullptr;
    }
    // The returned function may outlive the component. It holds it weakly, so a late call returns
    // null, and lock() keeps the component alive while a call runs.
    std::weak_ptr<EngineObjectComponent> weak = c->shared_from_this();
    auto fn = it->second;
    return [weak, fn](const std::vector<Json>& args) -> Json {
        auto self = weak.lock();
        return self ? fn(*self, args) : Json(nullptr);
    };
}

// The reference's parent part names the component and its last part the reader. The fallback
// covers every miss, a reader that throws and a reader that returns null: with a fallback of 5,
// null becomes 5, but 0 stays 0.
EngineObject::Json EngineObject::getProperty(const PropertyReference& ref, const Json& fallback) const {
    if (!ref.hasPath() || ref.property().empty() || !ref.propertyName()) return fallback;
    auto* c = lookupComponentByName(ref.propertyParent());
    if (!c) return fallback;
    const auto& readers = c->members().readers;
    auto it = readers.find(*ref.propertyName());
    if (it == readers.end()) return fallback;
    Json v;
    try {
        v = it->second(*c);
    } catch (const std::exception&) {
        return fallback;
    }
    return v.is_null() ? fallback : v;
}

// A reference that leads nowhere and a writer that throws a std::exception are both dropped
// silently, so the caller cannot tell whether the value was taken.
void EngineObject::setProperty(const PropertyReference& ref, const Json& value) {
    if (!ref.hasPath() || ref.property().empty() || !ref.propertyName()) return;
    auto* c = lookupComponentByName(ref.propertyParent());
    if (!c) return;
    const auto& writers = c->members().writers;
    auto it = writers.find(*ref.propertyName());
    if (it == writers.end()) return;
    try {
        it->second(*c, value);
    } catch (const std::exception&) {
    }
}

EngineObject::Json EngineObject::callFunction(const FunctionReference& ref, const std::vector<Json>& args) {
    if (!ref.hasPath() || ref.functionPath().empty()) return nullptr;
    auto* c = lookupComponentByName(ref.functionParent());
    if (!c) return nullptr;
    try {
        const auto& fns = c->members().functions;
        auto it = ref.functionName() ? fns.find(*ref.functionName()) : fns.end();
        // Thrown inside the try so that an unknown function is logged and answered with null just
        // like one that fails while running. An unknown component returned null above without a
        // log line.
        if (it == fns.end()) throw std::runtime_error("no function " + ref.functionName().value_or(""));
        return it->second(*c, args);
    } catch (const std::exception& e) {
        GlobalEngine::log("EngineObject",
                          std::string("Error thrown by component function in EngineObject.callFunction: ") + e.what());
        return nullptr;
    }
}

EngineObject::Json EngineObject::queryAllComponentStateTags() const {
    Json tags = Json::object();
    const Json current = Json::object();
    // Providers write into one shared object in the order of adding; components that are not
    // IStateTagProvider are passed over.
    for (const auto& c : m_components)
        if (auto* p = dynamic_cast<IStateTagProvider*>(c.get())) p->provideStateTags(current, tags, "EngineObject");
    return tags;
}

// An id of 0 means none was set. Asking is not free of effects: each failed check is also counted
// in the statistics.
bool EngineObject::hasValidId() const {
    if (m_id != 0) return true;
    StatsManager::getInstance().count("errors", "has_valid_id_is_zero");
    return false;
}

// Keeps what follows the last "::". In "engine::EngineObject" that is found at 6, so the name
// starts at 8 and gives "EngineObject"; a name without "::" is returned whole.
std::string EngineObject::getClassName() const {
    const std::string q = qualifiedClassName();
    const auto at = q.rfind("::");
    return at == std::string::npos ? q : q.substr(at + 2);
}

void EngineObject::setOuter(EngineObjectContainer* container) {
    m_outer = container;
    // The shard selects the clock that update() reads. Setting a null container keeps the old
    // shard.
    if (container) m_shard = container->getRandomShard();
}

void EngineObject::attach() {
    if (!m_outer) return;
    // shared_from_this() throws std::bad_weak_ptr unless a shared_ptr owns the object, as after
    // create().
    m_outer->addObject(shared_from_this());
    m_isAttached = true;
    if (m_renderComp) m_renderComp->attach();
}

// m_outer stays set, so a later attach() returns the object to the same container.
void EngineObject::detach() {
    if (!m_outer) return;
    m_outer->removeObject(this);
    m_isAttached = false;
    if (m_renderComp) m_renderComp->detach();
}

bool EngineObject::isVisible() const { return m_renderComp && m_renderComp->isVisible(); }

// A null component clears the link without calling the hook. To swap render components, clear the
// old one first, since setting a second one throws.
void EngineObject::_internalSetRenderComp(RenderComponent* component) {
    if (m_renderComp && component) throw platform::ProgrammingError("Render component already set.");
    m_renderComp = component;
    if (m_renderComp) onSetRenderComponent();
}

// The engine-wide custom delta wins over the shard's clock. That clock is read from
// GlobalEngine::objectContainer, not from m_outer, and with neither source the frame is skipped.
void EngineObject::update() {
    double delta;
    if (GlobalEngine::objectsUseCustomDelta())
        delta = GlobalEngine::deltaTimeInMilliSeconds();
    else if (GlobalEngine::objectContainer)
        delta = GlobalEngine::objectContainer->getShardDelta(m_shard);
    else
        return;
    // A negative delta skips the frame, while 0 still reaches the listeners.
    if (delta >= 0) onUpdate(delta);
}

void EngineObject::onUpdate(double delta) {
    // The event lives on the stack for this one dispatch; a listener that needs it later has to
    // clone() it.
    UpdateEvent e(UpdateEvent::UPDATE, delta);
    dispatchEvent(e);
}

void EngineObject::addEventListener(const std::string& type, Listener fn, const void* key) {
    m_events[type].push_back(std::make_shared<ListenerEntry>(ListenerEntry{std::move(fn), key}));
}

void EngineObject::removeEventListener(const std::string& type, const void* key) {
    auto it = m_events.find(type);
    if (it == m_events.end()) return;
    auto& list = it->second;
    // Only the first entry with this key goes, so a key added twice needs two removals. Listeners
    // added without a key share null, and removing null takes the oldest of them.
    auto at = std::find_if(list.begin(), list.end(), [key](const auto& e) { return e->key == key; });
    if (at != list.end()) list.erase(at);
}

bool EngineObject::dispatchEvent(platform::Event& e) {
    auto it = m_events.find(e.type());
    if (it == m_events.end()) return false;
    // Last added first, over the length taken now: one added meanwhile lies
    // beyond it, and one that removes itself only moves those already called.
    auto& list = it->second;
    for (size_t i = list.size(); i-- > 0;) {
        // A listener may remove several entries at once. If the last of three removes all three,
        // the loop goes on with i = 1 and i = 0 against a size of 0 and skips both.
        if (i >= list.size()) continue;
        const auto entry = list[i];  // alive while it runs, even once removed
        if (entry->fn) entry->fn(e);
    }
    return true;
}

bool EngineObject::willTrigger(const std::string& /*type*/) const {
    GlobalEngine::error("EngineObject", "willTrigger() function not currently supported");
    return false;
}

void EngineObject::onMouseOver() {
    platform::MouseEvent e(platform::MouseEvent::MOUSE_OVER);
    dispatchEvent(e);
}
void EngineObject::onMouseOut() {
    platform::MouseEvent e(platform::MouseEvent::MOUSE_OUT);
    dispatchEvent(e);
}
void EngineObject::onClick() {
    platform::MouseEvent e(platform::MouseEvent::CLICK);
    dispatchEvent(e);
}

EngineObject::Json EngineObject::getSaveObject() const {
    Json rec = Json::object();
    rec["id"] = m_id;
    rec["className"] = getClassName();
    Json comps = Json::object();
    for (const auto& c : m_components) {
        Json r = c->getSaveObject();
        // Components with nothing to save return null and get no entry, so loadObject() later
        // leaves them untouched.
        if (!r.is_null()) comps[c->name()] = std::move(r);
    }
    rec["components"] = std::move(comps);
    return rec;
}

// Loading is lenient: a record that is not an object is ignored, and an "id" that is not a number
// keeps the current one. Components are matched by name and not created, so they must exist
// beforehand; entries without a matching component are passed over, and "className" is not read.
void EngineObject::loadObject(const Json& record) {
    if (!record.is_object()) return;
    if (auto id = record.find("id"); id != record.end() && id->is_number()) m_id = id->get<double>();
    auto comps = record.find("components");
    if (comps == record.end() || !comps->is_object()) return;
    for (const auto& c : m_components)
        if (auto e = comps->find(c->name()); e != comps->end()) c->loadObject(*e);
}

std::shared_ptr<BaseModel> EngineObject::getModelObject() const {
    // Without a logged-in user the model gets an empty user id.
    auto model =
        std::make_shared<BaseModel>(ErrorManager::loggedInUserId()().value_or(""), ModelManager::DEFAULT_MODEL_NAME);
    model->unserialize(getSaveObject());
    return model;
}

void EngineObject::cleanUp() {
    // The copy keeps the loop valid and the components alive should onRemove() change
    // m_components. Unlike in removeComponent(), they can still be found by name while they
    // unregister.
    const auto list = m_components;
    for (const auto& c : list) c->unregister();
    m_components.clear();
}

void EngineObject::registerClass(const std::string& className, Factory factory) {
    // Registering "Tree" stores the key "Classes.Tree"; a second registration under the same name
    // replaces the first factory.
    classes()["Classes." + className] = std::move(factory);
}
void EngineObject::unregisterClass(const std::string& className) { classes().erase("Classes." + className); }

// The class is looked up before the item name is tested, so an unknown class is reported even when
// no name was given.
std::shared_ptr<EngineObject> EngineObject::getInstance(const std::string& className, const std::string* itemName) {
    auto it = classes().find("Classes." + className);
    if (it == classes().end()) {
        ErrorManager::addError("Type is not found " + className, ErrorTypes::ERROR_REMOTEOBJECT_FAULT);
        return nullptr;
    }
    if (!itemName) return nullptr;
    return it->second(*itemName);
}

}  // namespace engine
