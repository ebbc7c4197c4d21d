#pragma once
#include "Engine/Init/InitializationAction.h"

namespace engine {

/// The engine's model start-up action ("ModelInit"); the game installs
/// its own (GameModelInit) through the engine options.
class ModelInit : public InitializationAction {
public:
    ModelInit() : InitializationAction("ModelInit") {
        addDependency("ContentInit");
        addDependency("CorvaneInit");
    }
};

}  // namespace engine
