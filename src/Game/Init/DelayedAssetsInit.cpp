/*
 * Runs two start-up phases of asset loading. The first installs a loader made by a replaceable
 * factory and completes when its preloading calls back; the second completes on the postloading
 * callback of EmbeddedArt_mobile.
 */
#include "Game/Init/DelayedAssetsInit.h"

#include "Game/Classes/EmbeddedArt.h"
#include "Game/Utils/DelayedAssetLoader.h"
#include "platform/core/HookReset.h"
#include "platform/core/Singleton.h"

namespace qrx {

platform::Hook<std::shared_ptr<DelayedAssetLoader>()>& DelayedAssetsInit::loaderFactory() {
    static platform::Hook<std::shared_ptr<DelayedAssetLoader>()> h{
        "DelayedAssetsInit.loaderFactory", [] { return std::make_shared<DelayedAssetLoader>(); }};
    static const platform::ProcessResetHook reset([] { platform::unhook(loaderFactory()); });
    return h;
}

DelayedAssetsInit::DelayedAssetsInit() : engine::InitializationAction(ID) {
    addDependency("GameConfigInit");
    addDependency("ModelInit");
    addDependency("RendererInit");
}

void DelayedAssetsInit::execute() {
    // The factory's loader is installed first, so that the getInstance call below finds it in
    // place.
    DelayedAssetLoader::install(loaderFactory()());
    DelayedAssetLoader::getInstance().startPreloading([this] { complete(); });
}

void DelayedAssetsInit_delay::execute() {
    EmbeddedArt_mobile::startPostloading_delay([this] { complete(); });
}

}  // namespace qrx
