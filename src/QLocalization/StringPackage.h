#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "QLocalization/StringBundle.h"
#include "QLocalization/StringLocale.h"

namespace QLocalization {

/// One locale's texts: its locale and its bundles in file order.
/// Built by a reader, then owned (read only) by the localizer.
class StringPackage {
public:
    StringPackage();

    /// The bundle called `name` (the first of that name), or nullptr.
    /// Hits are cached; misses are not, so a bundle appended later is found.
    StringBundle* get(const std::string& name);
    const StringBundle* get(const std::string& name) const { return const_cast<StringPackage*>(this)->get(name); }

    std::shared_ptr<ILocale> locale;
    /// Held by pointer so that cached lookups survive appends.
    std::vector<std::unique_ptr<StringBundle>> bundles;

    void addBundle(StringBundle b) { bundles.push_back(std::make_unique<StringBundle>(std::move(b))); }

private:
    std::unordered_map<std::string, StringBundle*> m_cache;
};

}  // namespace QLocalization
