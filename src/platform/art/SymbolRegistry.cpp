/*
 * Maps class names to the factories that build their display objects.
 */
#include "platform/art/SymbolRegistry.h"

namespace platform {

void SymbolRegistry::registerFactory(const std::string& className, Factory f) { m_factories[className] = std::move(f); }

SymbolRegistry::Factory SymbolRegistry::find(const std::string& className) const {
    // Unlike operator[], a miss here adds no empty entry that has() would count.
    auto it = m_factories.find(className);
    return it == m_factories.end() ? nullptr : it->second;
}

}  // namespace platform
