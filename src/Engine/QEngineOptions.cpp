/*
 * Fills in the default factories for the viewport and five pluggable managers; options not set
 * here stay empty or keep their header values, and nothing is built until a factory is called.
 */
#include "Engine/QEngineOptions.h"

#include "Engine/CrossPromo/CrossPromoManager.h"
#include "Engine/Display/Viewport.h"
#include "Engine/Init/ModelInit.h"
#include "Engine/Managers/EasterEggManager.h"
#include "Engine/Managers/ExperimentManager.h"
#include "Engine/Managers/TelvikManager.h"

namespace engine {

QEngineOptions::QEngineOptions() {
    viewportClass = [] { return std::make_shared<Viewport>(); };
    telvikManagerClass = [](platform::Stage* stage, const std::string& key) {
        return std::make_shared<TelvikManager>(stage, key);
    };
    experimentManager = [] { return std::make_shared<ExperimentManager>(); };
    // Hands out the address of the shared instance, so the caller doesn't own it.
    easterEggManager = [] { return &EasterEggManager::instance(); };
    modelInit = [] { return std::make_shared<ModelInit>(); };
    crossPromo = [] { return std::make_shared<CrossPromoManager>(); };
}

}  // namespace engine
