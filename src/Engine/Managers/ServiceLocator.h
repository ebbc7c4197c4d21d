#pragma once
#include <any>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Singleton.h"

namespace engine {

/// Service instances keyed by the interface they implement.
class ServiceLocator : public platform::Singleton<ServiceLocator> {
public:
    ServiceLocator() { initialize(); }
    virtual ~ServiceLocator() = default;

    /// Registers `instance` under interface I, replacing an earlier one. A
    /// null instance registers nothing and is reported.
    template <class I>
    void setService(std::shared_ptr<I> instance) {
        if (!instance) {
            reportWrongType();
            return;
        }
        m_services[std::type_index(typeid(I))] = Entry{typeid(I).name(), instance};
    }
    /// Same, for an instance that must turn out to implement I.
    template <class I, class T>
    void setServiceChecked(std::shared_ptr<T> instance) {
        setService<I>(std::dynamic_pointer_cast<I>(instance));
    }
    template <class I>
    std::shared_ptr<I> getService() const {
        auto it = m_services.find(std::type_index(typeid(I)));
        if (it == m_services.end()) return nullptr;
        return std::any_cast<std::shared_ptr<I>>(it->second.instance);
    }
    /// "interface:instance" per registration.
    std::vector<std::string> getServiceList() const;

protected:
    virtual void initialize() { m_services.clear(); }

private:
    struct Entry {
        std::string name;
        std::any instance;
    };
    static void reportWrongType();
    std::map<std::type_index, Entry> m_services;
};

}  // namespace engine
