/*
 * Creates the global experiment manager at construction and initialises it when the action runs.
 */
#include "Game/Init/ExperimentsInit.h"

#include "Engine/GlobalEngine.h"
#include "Engine/Managers/ExperimentManager.h"
#include "Engine/QEngineOptions.h"

namespace qrx {

ExperimentsInit::ExperimentsInit() : engine::InitializationAction(ID) {
    auto& opts = engine::GlobalEngine::engineOptions;
    engine::GlobalEngine::experimentManager =
        opts && opts->experimentManager ? opts->experimentManager() : std::make_shared<engine::ExperimentManager>();
}

void ExperimentsInit::execute() {
    // The option's factory may have returned null; the action then completes without an init.
    if (engine::GlobalEngine::experimentManager) engine::GlobalEngine::experimentManager->init();
    complete();
}

}  // namespace qrx
