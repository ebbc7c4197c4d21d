#pragma once
#include "Engine/Init/InitializationAction.h"
#include "platform/core/Connection.h"

namespace qrx {

/// "FriendsInit": the friends of the social-network layer. With an
/// `OrvexSocialNetwork` installed it asks for the friends (from the page in
/// test mode, else from the game server) and, when the friends who play are
/// known, hands them to the player and builds the selector manager's groups;
/// with a plain layer (the phone's launch set) it completes at once.
class FriendsInit : public engine::InitializationAction {
public:
    static constexpr const char* ID = "FriendsInit";
    FriendsInit() : engine::InitializationAction(ID) { addDependency("SocialNetworkInit"); }
    void execute() override;

private:
    platform::ScopedConnection m_done;
};

}  // namespace qrx
