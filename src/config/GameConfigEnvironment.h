#pragma once
#include <string>

#include "Engine/GlobalEngine.h"
#include "Engine/Managers/ExperimentManager.h"
#include "config/Defines.h"
#include "config/Global.h"

namespace qrx::config_env {

// What the configuration readers ask of the rest of the process, in one place.

/// The player's variant of an experiment (0 for one the manager does not hold).
inline int variantOf(const std::string& experiment) { return engine::ExperimentManager::currentVariant(experiment); }

/// Deterministic boards: the "Automation" variants are taken.
inline bool staticBoardFlag() { return Global::staticBoardFlag; }

/// "Hardware" or "Software": picks the optional asset lists.
inline std::string gameMode() { return Global::gameMode; }

/// Whether the device is an iOS one (achievement entries marked "android" are skipped there).
inline bool isIOS() { return Defines::getPlatform() == Defines::PLATFORM_IOS; }

/// Whether a launch parameter is present, whatever its value.
inline bool hasLaunchParameter(const std::string& name) { return engine::GlobalEngine::hasFlashVar(name); }

}  // namespace qrx::config_env
