#include "Game/Init/DelayedAssetsInit.h"

#include "Game/Classes/EmbeddedArt.h"
#include "Game/Utils/DelayedAssetLoader.h"
#include "config/GameClassFactory.h"

namespace qrx {

DelayedAssetsInit::DelayedAssetsInit() : engine::InitializationAction(ID) {
    addDependency("GameConfigInit");
    addDependency("ModelInit");
    addDependency("RendererInit");
}

void DelayedAssetsInit::execute() {
    DelayedAssetLoader::install(
        GameClassFactory::getInstance().createInstanceByName<DelayedAssetLoader>("DelayedAssetLoader"));
    DelayedAssetLoader::getInstance().startPreloading([this] { complete(); });
}

void DelayedAssetsInit_delay::execute() {
    EmbeddedArt_mobile::startPostloading_delay([this] { complete(); });
}

}  // namespace qrx
