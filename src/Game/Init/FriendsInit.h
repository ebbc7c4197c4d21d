#pragma once
#include "Engine/Init/InitializationAction.h"
#include "platform/core/Connection.h"

namespace qrx {

/// "FriendsInit": the friends of the social-network layer. With an
/// `OrvexSocialNetwork` installed it asks for the friends who play and hands
/// the layer's friends to the player when told; with a plain layer (the
/// phone's launch set) it completes at once and leaves the player alone.
class FriendsInit : public engine::InitializationAction {
public:
    static constexpr const char* ID = "FriendsInit";
    FriendsInit() : engine::InitializationAction(ID) { addDependency("SocialNetworkInit"); }
    void execute() override;

private:
    platform::ScopedConnection m_done;
};

}  // namespace qrx
