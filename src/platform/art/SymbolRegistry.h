#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Singleton.h"

namespace platform {

class DisplayObject;

/// Linkage class names -> C++ classes, process wide. Art builds an object
/// of the class a symbol names; modules register their classes at start-up
/// (registerClasses), never from static initialisers.
class SymbolRegistry : public Singleton<SymbolRegistry> {
public:
    using Factory = std::function<std::shared_ptr<DisplayObject>()>;

    /// Registers (or replaces) `className`.
    void registerFactory(const std::string& className, Factory f);
    template <class T>
    void registerClass(const std::string& className) {
        registerFactory(className, [] { return std::static_pointer_cast<DisplayObject>(std::make_shared<T>()); });
    }
    /// The factory, or null when the class is unknown.
    Factory find(const std::string& className) const;
    bool has(const std::string& className) const { return m_factories.count(className) > 0; }

private:
    std::map<std::string, Factory> m_factories;
};

}  // namespace platform
