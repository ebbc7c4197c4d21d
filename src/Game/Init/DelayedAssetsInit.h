#pragma once
#include "Engine/Init/InitializationAction.h"

namespace qrx {

/// "DelayedAssetsInit": makes the factory's delayed asset loader (phone:
/// DelayedAssetLoader_mobile) and completes when it has preloaded.
class DelayedAssetsInit : public engine::InitializationAction {
public:
    static constexpr const char* ID = "DelayedAssetsInit";
    DelayedAssetsInit();
    void execute() override;
};

/// Second phase: the deferred textures (effects; on tall screens also the
/// grid and the second effect set).
class DelayedAssetsInit_delay : public engine::InitializationAction {
public:
    static constexpr const char* ID = "DelayedAssetsInit_delay";
    DelayedAssetsInit_delay() : engine::InitializationAction(ID) {}
    void execute() override;
};

}  // namespace qrx
