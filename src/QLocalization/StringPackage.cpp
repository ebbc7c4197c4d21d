/*
 * Finds bundles by name with a linear search whose hits go into a cache of plain pointers to
 * objects the package owns.
 */
#include "QLocalization/StringPackage.h"

namespace QLocalization {

// Starts with an empty locale, not null, so its code can be set at once.
StringPackage::StringPackage() : locale(std::make_shared<StringLocale>()) {}

StringBundle* StringPackage::get(const std::string& name) {
    auto it = m_cache.find(name);
    if (it != m_cache.end()) return it->second;
    for (auto& b : bundles) {
        if (b->name == name) {
            m_cache.emplace(name, b.get());
            return b.get();
        }
    }
    return nullptr;
}

}  // namespace QLocalization
