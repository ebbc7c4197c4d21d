#pragma once
#include <functional>
#include <memory>
#include <string>

#include "QLocalization/ConfigureLocalization.h"

namespace QLocalization {

/// The work of the "LocalizationInit" start-up action, kept free of the
/// engine: loads the locale file, then publishes what it got to QLoc and to
/// the registries, in that order, and reports completion. When the file
/// fails, en_US is tried; when that fails too, an empty localizer that shows
/// keys is published. Either way failed() and lastError() say why.
/// The engine's action forwards execute() and its hooks.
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
    /// Why the player's locale was not published ("" after a good load).
    const std::string& lastError() const { return m_error; }
    bool failed() const { return !m_error.empty(); }

private:
    std::string m_url;
    Hooks m_hooks;
    std::shared_ptr<ILocaleFileLoader> m_fileLoader;
    std::unique_ptr<ConfigureLocalization> m_loader;
    std::unique_ptr<ConfigureLocalization> m_fallbackLoader;
    std::string m_error;

    void load(const std::string& url);
    void finish(std::shared_ptr<FastLocalizer> localizer);
};

}  // namespace QLocalization
