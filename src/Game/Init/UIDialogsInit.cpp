/*
 * Loads the dialogs in two phases, each completing from a callback of the UI manager. The first
 * installs the dialog art before it starts the manager; the second applies to the mobile manager
 * only and otherwise completes at once.
 */
#include "Game/Init/UIDialogsInit.h"

#include <memory>

#include "Game/Display/DialogArtSetup.h"
#include "Game/Display/UIManager_mobile.h"
#include "config/Global.h"

namespace qrx {

UIDialogsInit::UIDialogsInit() : engine::InitializationAction("UIDialogsInit") {
    addDependency("ContentInit");
    addDependency("ModelInit");
}

void UIDialogsInit::execute() {
    DialogArtSetup::install(Global::stage, Global::preferredLocale);
    // The callback may come after this action is gone; the weak pointer has then expired and
    // `this` is not touched.
    std::weak_ptr<bool> alive = m_alive;
    UIManager::getInstance().init(Global::preferredLocale, [this, alive] {
        if (!alive.expired()) complete();
    });
}

UIDialogsInit_delay::UIDialogsInit_delay() : engine::InitializationAction("UIDialogsInit_delay") {}

void UIDialogsInit_delay::execute() {
    auto* phone = dynamic_cast<UIManager_mobile*>(&UIManager::getInstance());
    if (!phone) {
        complete();
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    phone->init_delay(Global::preferredLocale, [this, alive] {
        if (!alive.expired()) complete();
    });
}

}  // namespace qrx
