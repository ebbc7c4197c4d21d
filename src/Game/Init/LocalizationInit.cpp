#include "Game/Init/LocalizationInit.h"

#include "Engine/GlobalEngine.h"
#include "QLocalization/ILocaleFileLoader.h"
#include "QLocalization/LocalizationStartup.h"
#include "config/Global.h"

namespace qrx {

LocalizationInit::LocalizationInit(std::string url, std::string packageRoot)
    : engine::InitializationAction(ID), m_url(std::move(url)), m_packageRoot(std::move(packageRoot)) {}

LocalizationInit::~LocalizationInit() = default;

void LocalizationInit::execute() {
    QLocalization::LocalizationStartup::Hooks hooks;
    hooks.publish = [](const std::shared_ptr<QLocalization::ILocalizer>& l) {
        Global::localizer = l;
        engine::GlobalEngine::localizer = l;
    };
    hooks.complete = [this] {
        // A failed load has published a stand-in; the failure is still reported.
        if (m_startup && m_startup->failed()) {
            // The loader has reported why; start-up goes on with the keys as texts.
            failReported("locale not loaded: " + m_startup->lastError());
        } else {
            complete();
        }
    };
    m_startup = std::make_unique<QLocalization::LocalizationStartup>(
        m_url, hooks, std::make_shared<QLocalization::PackageFileLoader>(m_packageRoot));
    m_startup->execute();
}

}  // namespace qrx
