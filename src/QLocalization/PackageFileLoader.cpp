/*
 * Reads locale files from under m_root and reports the outcome through a callback; a URL that
 * cannot be resolved and a file that cannot be read both arrive there as failed results.
 */
#include <filesystem>

#include "QLocalization/ILocaleFileLoader.h"
#include "platform/core/ConfinedPath.h"
#include "platform/io/File.h"
#include "platform/time/Scheduler.h"

namespace QLocalization {

platform::Result<std::string> PackageFileLoader::resolve(const std::string& url) const {
    // The URL names a file inside the package, never outside it.
    const auto rel = platform::confinedRelativePath(url.substr(0, url.find_first_of("?#")));
    if (!rel || rel->empty())
        return platform::Result<std::string>::fail("not a file of the application package: " + url);
    return (std::filesystem::path(m_root) / *rel).string();
}

void PackageFileLoader::load(const std::string& url, Done done) {
    platform::Result<std::string> result = resolve(url);
    if (result.ok()) {
        auto text = platform::readFileText(result.value());
        result = text ? std::move(text) : platform::Result<std::string>::fail("cannot open " + url);
    }
    // Success and failure take this same path. The lambda owns both values and does not capture
    // the loader; moving the result out makes it good for one run.
    platform::callLater([done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); });
}

}  // namespace QLocalization
