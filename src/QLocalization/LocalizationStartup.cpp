#include "QLocalization/LocalizationStartup.h"

#include "QLocalization/QLoc.h"

namespace QLocalization {

LocalizationStartup::LocalizationStartup(std::string url, Hooks hooks, std::shared_ptr<ILocaleFileLoader> loader)
    : m_url(std::move(url)), m_hooks(std::move(hooks)), m_fileLoader(std::move(loader)) {}

void LocalizationStartup::execute() {
    if (m_hooks.startTiming) m_hooks.startTiming();
    m_loader = std::make_unique<ConfigureLocalization>(
        [this](std::shared_ptr<FastLocalizer> localizer) {
            std::shared_ptr<ILocalizer> l = localizer;
            QLoc::setInstance(l);
            if (m_hooks.publish) m_hooks.publish(l);
            if (m_hooks.stopTiming) m_hooks.stopTiming();
            if (m_hooks.complete) m_hooks.complete();
        },
        m_fileLoader);
    platform::Status s = m_loader->execute(m_url);
    if (!s.ok()) {
        // No URL: nothing can be loaded; the game runs with no localizer.
        QLoc::setInstance(nullptr);
        if (m_hooks.publish) m_hooks.publish(nullptr);
        if (m_hooks.stopTiming) m_hooks.stopTiming();
        if (m_hooks.complete) m_hooks.complete();
    }
}

}  // namespace QLocalization
