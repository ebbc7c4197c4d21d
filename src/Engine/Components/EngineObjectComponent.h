#pragma once
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class EngineObject;
class EngineObjectComponent;

/// Shared message names of the components' broadcasts.
struct ComponentMsg {
    static constexpr const char* STATE_CHANGED = "stateChanged";
    static constexpr const char* ENABLE = "enable";
    static constexpr const char* DISABLE = "disable";
};

/// The members a component class opens to text paths: named readers,
/// writers and functions. A path reaches nothing else.
struct ComponentMembers {
    using Json = nlohmann::ordered_json;
    using Reader = std::function<Json(const EngineObjectComponent&)>;
    using Writer = std::function<void(EngineObjectComponent&, const Json&)>;
    using Function = std::function<Json(EngineObjectComponent&, const std::vector<Json>&)>;
    std::map<std::string, Reader> readers;
    std::map<std::string, Writer> writers;
    std::map<std::string, Function> functions;
};

/// One named part of an EngineObject. Registered with exactly one object
/// from `register` to `unregister`.
class EngineObjectComponent : public std::enable_shared_from_this<EngineObjectComponent> {
public:
    using Json = nlohmann::ordered_json;

    explicit EngineObjectComponent(std::string name = "") : m_name(std::move(name)) {}
    virtual ~EngineObjectComponent() = default;
    EngineObjectComponent(const EngineObjectComponent&) = delete;
    EngineObjectComponent& operator=(const EngineObjectComponent&) = delete;

    virtual void initializeComponent() {}
    virtual void crosslink() {}
    EngineObject* owner() const { return m_owner; }
    virtual void setOwner(EngineObject* o) { m_owner = o; }
    const std::string& name() const { return m_name; }
    virtual void registerWith(EngineObject* owner);
    virtual void unregister();
    /// Null: the component is not saved.
    virtual Json getSaveObject() const { return nullptr; }
    virtual void handleBroadcastMsg(EngineObjectComponent* /*sender*/, const std::string& /*message*/,
                                    const std::any& /*data*/) {}
    virtual void loadObject(const Json& /*record*/) {}
    virtual void onAdd() {}
    virtual void onRemove() {}
    /// The members text paths may reach; the base opens none.
    virtual const ComponentMembers& members() const;

protected:
    EngineObject* m_owner = nullptr;
    std::string m_name;
};

/// Builds a member table for component class C from typed lambdas.
template <class C>
class MemberTable {
public:
    using Json = nlohmann::ordered_json;
    MemberTable& reader(const std::string& name, std::function<Json(const C&)> fn) {
        m_t.readers[name] = [fn](const EngineObjectComponent& c) { return fn(static_cast<const C&>(c)); };
        return *this;
    }
    MemberTable& writer(const std::string& name, std::function<void(C&, const Json&)> fn) {
        m_t.writers[name] = [fn](EngineObjectComponent& c, const Json& v) { fn(static_cast<C&>(c), v); };
        return *this;
    }
    MemberTable& function(const std::string& name, std::function<Json(C&, const std::vector<Json>&)> fn) {
        m_t.functions[name] = [fn](EngineObjectComponent& c, const std::vector<Json>& a) {
            return fn(static_cast<C&>(c), a);
        };
        return *this;
    }
    ComponentMembers build() { return std::move(m_t); }

private:
    ComponentMembers m_t;
};

}  // namespace engine
