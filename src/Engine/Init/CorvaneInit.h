#pragma once
#include "Engine/Init/InitializationAction.h"

namespace engine {

/// The engine's back-end client start-up action ("CorvaneInit"). The
/// saved-data subsystem fills in the client and its handlers; until then it
/// completes at once.
class CorvaneInit : public InitializationAction {
public:
    CorvaneInit() : InitializationAction("CorvaneInit") {}
    void execute() override { complete(); }
};

}  // namespace engine
