#include "Game/Managers/SavedData.h"

#include "Engine/GlobalEngine.h"
#include "Engine/Init/CorvaneInit.h"
#include "Engine/Model/CorvaneHandler.h"
#include "Engine/Transactions/SocialNetworkHooks.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Models/GameModels.h"
#include "config/Defines.h"
#include "corvane/client/Auth.h"
#include "corvane/client/Corvane.h"

namespace qrx {

void SavedData::install(const platform::WiringKey& key) {
    engine::ModelManager::setInstance(std::make_unique<GameModelManager>());
    registerModelClasses();
    engine::CorvaneHandler::loggedInUserId().install(key, [] { return GameModelManager::loggedInUserId(); });
    // The phone's social layer: the remoting session start loads the blobs under this id.
    engine::SocialNetworkHooks::loggedInUserId().install(key, [] { return GameModelManager::loggedInUserId(); });
    // The device files' folder follows the device type, before any blob is read.
    engine::CorvaneInit::onClientCreated().install(
        key, [](corvane::ICorvane& c) { c.storage().set_devicetype(Defines::deviceType); });
    // A token never reaches a log line, whichever way it came.
    corvane::Auth::secretSink().install(key,
                                        [](const std::string& token) { engine::GlobalEngine::registerSecret(token); });
}

}  // namespace qrx
