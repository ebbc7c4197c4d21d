#pragma once
#include "Engine/Init/InitializationAction.h"

namespace qrx {

/// "FriendsInit": the friends of the social-network layer. Without a layer
/// (the phone with its built-in parameters installs the plain network) it
/// completes at once and leaves the player's friends alone; the social
/// subsystem replaces this row when it brings the layer.
class FriendsInit : public engine::InitializationAction {
public:
    static constexpr const char* ID = "FriendsInit";
    FriendsInit() : engine::InitializationAction(ID) { addDependency("SocialNetworkInit"); }
    void execute() override { complete(); }
};

}  // namespace qrx
