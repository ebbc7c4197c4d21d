#include "Game/Managers/SavedData.h"

#include "Engine/Init/CorvaneInit.h"
#include "Engine/Model/CorvaneHandler.h"
#include "Engine/Transactions/SocialNetworkHooks.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Models/GameModels.h"
#include "config/Defines.h"
#include "corvane/client/Corvane.h"

namespace qrx {

void SavedData::install() {
    engine::ModelManager::setInstance(std::make_unique<GameModelManager>());
    registerModelClasses();
    engine::CorvaneHandler::s_loggedInUserId = [] { return GameModelManager::loggedInUserId(); };
    // The phone's social layer: the remoting session start loads the blobs under this id.
    engine::SocialNetworkHooks::loggedInUserId = [] { return GameModelManager::loggedInUserId(); };
    // The device files' folder follows the device type, before any blob is read.
    engine::CorvaneInit::s_onClientCreated = [](corvane::ICorvane& c) {
        c.storage().set_devicetype(Defines::deviceType);
    };
}

}  // namespace qrx
