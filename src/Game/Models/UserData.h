#pragma once
#include <memory>
#include <string>

#include "Engine/Model/BaseModel.h"
#include "Game/Models/PlayerData.h"

namespace qrx {

/// The root model of the blob "user" (as far as the saved-data layer uses it).
class UserData : public engine::BaseModel {
public:
    UserData(const std::string& userId, const std::string& blobName) : BaseModel(userId, blobName) {}
    static const engine::ModelClass& modelClass() { return engine::modelClassOf<UserData>("Game.Models::UserData"); }
    const Properties& properties() const override;

    void setIsNew(bool v) { assign(is_new, v, "UserData.is_new"); }
    void setPlayer(std::shared_ptr<PlayerData> p) { assign(player, std::move(p), "UserData.player"); }
    void setSequence(int32_t v) { assign(sequence, v, "UserData.sequence"); }

    bool is_new = true;
    std::shared_ptr<PlayerData> player;
    int32_t sequence = 0;
};

}  // namespace qrx
