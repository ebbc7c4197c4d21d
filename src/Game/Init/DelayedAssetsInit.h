#pragma once
#include <memory>

#include "Engine/Init/InitializationAction.h"
#include "platform/core/Hook.h"

namespace qrx {

class DelayedAssetLoader;

/// "DelayedAssetsInit": makes the delayed asset loader (the wiring pass's
/// factory: the class factory's, on both editions DelayedAssetLoader_mobile)
/// and completes when it has preloaded.
class DelayedAssetsInit : public engine::InitializationAction {
public:
    static constexpr const char* ID = "DelayedAssetsInit";
    /// Made at the action's run, not at wiring: a loader reads the loaded
    /// configuration when it is made. The stand-in makes the base loader.
    static platform::Hook<std::shared_ptr<DelayedAssetLoader>()>& loaderFactory();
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
