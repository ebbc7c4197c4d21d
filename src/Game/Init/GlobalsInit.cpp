#include "Game/Init/GlobalsInit.h"

#include "Game/Classes/Player.h"
#include "Game/Managers/StatsTrackingManager.h"
#include "Game/Managers/Viral/MFSManager.h"
#include "config/Global.h"

namespace qrx {

GlobalsInit::GlobalsInit() : engine::InitializationAction(ID) {
    addDependency("SocialNetworkInit");
    addDependency("ContentInit");
}

void GlobalsInit::execute() {
    Global::player = std::make_shared<Player>();
    Global::statsTrackingManager = StatsTrackingManager::shared();
    if (Global::mfsManager) Global::mfsManager->initFriendsData();
    complete();
}

}  // namespace qrx
