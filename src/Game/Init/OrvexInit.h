#pragma once
#include "Engine/Init/InitializationAction.h"
#include "platform/core/Connection.h"

namespace qrx {

/// "SocialNetworkInit": the social-network layer. It installs the class the
/// factory names "OrvexSocialNetwork" in `GlobalEngine::socialNetwork`, asks
/// it for the user and, once told, copies the logged-in user id into
/// `Global::loggedInUserId` and makes the player. With "skipFacebook" (the
/// phone's launch set) it makes the player and installs a plain layer.
class OrvexInit : public engine::InitializationAction {
public:
    static constexpr const char* ID = "SocialNetworkInit";
    explicit OrvexInit(bool skipFacebook);
    void execute() override;

private:
    bool m_skip;
    platform::ScopedConnection m_userDone;
};

}  // namespace qrx
