#pragma once
#include <memory>
#include <string>

#include "Engine/Init/InitializationAction.h"

namespace QLocalization {
class LocalizationStartup;
}

namespace qrx {

/// The "LocalizationInit" start-up action: loads the player's locale file
/// and publishes the localizer to QLoc, Global and GlobalEngine, then
/// completes. A failed load publishes en_US or, failing that, a localizer
/// that shows keys, and completes with the failure, so start-up goes on.
class LocalizationInit : public engine::InitializationAction {
public:
    static constexpr const char* ID = "LocalizationInit";
    /// `url`: the locale file ("de_DE.xml" on the phone); `packageRoot`: the
    /// folder relative URLs are read from.
    LocalizationInit(std::string url, std::string packageRoot);
    ~LocalizationInit() override;
    void execute() override;

private:
    std::string m_url;
    std::string m_packageRoot;
    std::unique_ptr<QLocalization::LocalizationStartup> m_startup;
};

}  // namespace qrx
