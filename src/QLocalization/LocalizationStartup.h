#pragma once
#include <functional>
#include <memory>
#include <string>

#include "QLocalization/ConfigureLocalization.h"

namespace QLocalization {

/// The work of the "LocalizationInit" start-up action, kept free of the
/// engine: loads the locale file, then publishes what it got (none after a
/// failed load) to QLoc and to the registries, in that order, and reports
/// completion. The engine's action forwards execute() and its hooks.
class LocalizationStartup {
public:
    struct Hooks {
        /// Sets Global.localizer and GlobalEngine.localizer, in that order.
        std::function<void(const std::shared_ptr<ILocalizer>&)> publish;
        /// Raises the action's completion.
        std::function<void()> complete;
        /// Start and stop of the "LOCALE_INIT" timing, when a tracker exists.
        std::function<void()> startTiming;
        std::function<void()> stopTiming;
    };

    LocalizationStartup(std::string url, Hooks hooks, std::shared_ptr<ILocaleFileLoader> loader = nullptr);
    void execute();
    /// Why no localizer was published ("" after a good load).
    std::string lastError() const { return m_loader ? m_loader->lastError() : std::string(); }

private:
    std::string m_url;
    Hooks m_hooks;
    std::shared_ptr<ILocaleFileLoader> m_fileLoader;
    std::unique_ptr<ConfigureLocalization> m_loader;
};

}  // namespace QLocalization
