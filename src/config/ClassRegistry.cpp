#include "config/ClassRegistry.h"

#include "platform/core/Singleton.h"

namespace qrx {

ClassRegistry& ClassRegistry::instance() {
    static ClassRegistry* const r = new ClassRegistry();  // kept to the end: static destructors may still ask
    static const platform::ProcessResetHook resetHook([] { r->clear(); });
    return *r;
}

const ClassRef& ClassRegistry::get(const std::string& name) const {
    auto it = m_classes.find(name);
    if (it == m_classes.end()) throw platform::ProgrammingError("class not registered in this build: " + name);
    return it->second;
}

}  // namespace qrx
