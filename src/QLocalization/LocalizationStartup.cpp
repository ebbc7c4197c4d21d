#include "QLocalization/LocalizationStartup.h"

#include "QLocalization/QLoc.h"

namespace QLocalization {

namespace {
// The locale every build ships complete; the fallback when the player's fails.
const char* kFallbackUrl = "en_US.xml";
}  // namespace

LocalizationStartup::LocalizationStartup(std::string url, Hooks hooks, std::shared_ptr<ILocaleFileLoader> loader)
    : m_url(std::move(url)), m_hooks(std::move(hooks)), m_fileLoader(std::move(loader)) {}

void LocalizationStartup::execute() {
    if (m_hooks.startTiming) m_hooks.startTiming();
    m_error.clear();
    load(m_url);
}

void LocalizationStartup::load(const std::string& url) {
    // Each attempt keeps its own loader: a loader must outlive its callback.
    auto& loader = url == m_url ? m_loader : m_fallbackLoader;
    loader = std::make_unique<ConfigureLocalization>(
        [this, url](std::shared_ptr<FastLocalizer> localizer) {
            if (localizer) {
                finish(std::move(localizer));
                return;
            }
            const auto& failed = url == m_url ? m_loader : m_fallbackLoader;
            m_error += (m_error.empty() ? "" : "; ") + failed->lastError();
            if (url != kFallbackUrl && !m_fallbackLoader) {
                load(kFallbackUrl);
                return;
            }
            finish(nullptr);
        },
        m_fileLoader);
    platform::Status s = loader->execute(url);
    if (!s.ok()) {
        m_error = s.error().message;
        finish(nullptr);
    }
}

void LocalizationStartup::finish(std::shared_ptr<FastLocalizer> localizer) {
    // Callers hold on to the published localizer: never publish none. With no
    // file at all, an empty one shows every text as its key.
    if (!localizer) localizer = QLoc::keysOnly();
    std::shared_ptr<ILocalizer> l = localizer;
    QLoc::setInstance(l);
    if (m_hooks.publish) m_hooks.publish(l);
    if (m_hooks.stopTiming) m_hooks.stopTiming();
    if (m_hooks.complete) m_hooks.complete();
}

}  // namespace QLocalization
