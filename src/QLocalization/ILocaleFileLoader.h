#pragma once
#include <functional>
#include <string>

#include "platform/core/Result.h"

namespace QLocalization {

/// Fetches a locale file's body as text. Completions arrive later on the
/// loop, never inside load() (as the runtime's URL loader does).
class ILocaleFileLoader {
public:
    using Done = std::function<void(platform::Result<std::string>)>;
    virtual ~ILocaleFileLoader() = default;
    virtual void load(const std::string& url, Done done) = 0;
};

/// Reads files of the application package: a relative URL (any query part
/// dropped) is a path under `root`. Other URLs fail as an I/O error.
class PackageFileLoader : public ILocaleFileLoader {
public:
    explicit PackageFileLoader(std::string root) : m_root(std::move(root)) {}
    void load(const std::string& url, Done done) override;
    /// The path a URL names, or an error for a URL outside the package.
    platform::Result<std::string> resolve(const std::string& url) const;

private:
    std::string m_root;
};

}  // namespace QLocalization
