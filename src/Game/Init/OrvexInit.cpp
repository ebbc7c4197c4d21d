/*
 * Starts the social layer and then its friend lists. OrvexInit puts a layer in
 * GlobalEngine::socialNetwork on every path, and FriendsInit reads that same global, so it has to
 * run afterwards. Both subscribe before they send their request, so an answer given inside the
 * call is not missed, and they complete only when it arrives. A plain layer has nothing to ask, so
 * both then complete at once.
 */
#include "Game/Init/OrvexInit.h"

#include "Game/Init/FriendsInit.h"

#include "Engine/Classes/SocialNetwork.h"
#include "Engine/Events/SocialNetworkEvent.h"
#include "Engine/GlobalEngine.h"
#include "Game/Classes/Player.h"
#include "Game/Managers/Viral/MFSManager.h"
#include "config/ClassRegistry.h"
#include "config/GameClassFactory.h"
#include "config/Global.h"

namespace qrx {

OrvexInit::OrvexInit(bool skipFacebook) : engine::InitializationAction(ID), m_skip(skipFacebook) {}

void OrvexInit::execute() {
    auto makePlayer = [] {
        // A player made earlier is kept, with whatever it already holds.
        if (!Global::player) Global::player = std::make_shared<Player>();
    };
    if (m_skip) {
        makePlayer();
        engine::GlobalEngine::socialNetwork = std::make_shared<engine::SocialNetwork>();
        complete();
        return;
    }
    std::shared_ptr<engine::OrvexSocialNetwork> network;
    auto& factory = GameClassFactory::getInstance();
    const std::string cls = factory.classNameOf("OrvexSocialNetwork");
    // The mapped class name may have no class registered under it; testing first leads to the
    // plain layer below instead of a failed creation.
    if (!cls.empty() && ClassRegistry::instance().has(cls))
        network = factory.createInstanceByName<engine::OrvexSocialNetwork>("OrvexSocialNetwork");
    if (!network) {
        engine::GlobalEngine::warning("OrvexInit", "no social-network layer: a plain one stands in");
        makePlayer();
        engine::GlobalEngine::socialNetwork = std::make_shared<engine::SocialNetwork>();
        complete();
        return;
    }
    engine::GlobalEngine::socialNetwork = network;
    m_userDone =
        network->addEventListener(engine::SocialNetworkEvent::GET_USER_COMPLETE, [this, makePlayer](platform::Event&) {
            m_userDone = platform::ScopedConnection();
            // With no logged-in user the id becomes an empty string, and start-up still goes on.
            if (auto& sn = engine::GlobalEngine::socialNetwork)
                Global::loggedInUserId = sn->getLoggedInUserId().value_or("");
            makePlayer();
            complete();
        });
    network->getUser();
}

}  // namespace qrx

namespace qrx {

void FriendsInit::execute() {
    auto network = std::dynamic_pointer_cast<engine::OrvexSocialNetwork>(engine::GlobalEngine::socialNetwork);
    if (!network) {
        complete();
        return;
    }
    m_done = network->addEventListener(engine::SocialNetworkEvent::GET_APP_FRIENDS_COMPLETE, [this](platform::Event&) {
        m_done = platform::ScopedConnection();
        if (Global::player) {
            if (auto& sn = engine::GlobalEngine::socialNetwork) {
                const auto friends = sn->getFriendUsers();
                const auto ids = sn->getAppFriendsIds();
                // Both pointers refer to locals that end with this block, so they are valid only
                // during these calls.
                Global::player->setFriends(&friends);
                Global::player->setFriendsInAppIds(&ids);
            }
        }
        MFSManager::getInstance().initFriendsData();
        complete();
    });
    network->initFriendList(Global::testMode);
}

}  // namespace qrx
