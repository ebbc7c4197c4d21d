/*
 * Fills the globals with a new player and the shared statistics manager, then passes on the friend
 * data, all within one call of execute.
 */
#include "Game/Init/GlobalsInit.h"

#include "Engine/Classes/SocialNetwork.h"
#include "Engine/GlobalEngine.h"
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
    // Replaces any player already there, so it must come before the friends are set below.
    Global::player = std::make_shared<Player>();
    Global::statsTrackingManager = StatsTrackingManager::shared();
    // The new player takes the friends the social layer has loaded by now.
    if (auto& sn = engine::GlobalEngine::socialNetwork) {
        // Both lists are held in locals because the setters take addresses.
        const auto friends = sn->getFriendUsers();
        const auto ids = sn->getAppFriendsIds();
        Global::player->setFriends(&friends);
        Global::player->setFriendsInAppIds(&ids);
    }
    if (Global::mfsManager) Global::mfsManager->initFriendsData();
    complete();
}

}  // namespace qrx
