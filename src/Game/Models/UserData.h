#pragma once
#include <memory>

#include "Engine/Model/BaseModel.h"
#include "Game/Models/InstallometerData.h"
#include "Game/Models/PlayerData.h"

namespace qrx {

/// The root record of the "user" blob.
class UserData : public engine::BaseModel {
public:
    UserData(const std::string& userId, const std::string& blobName)
        : BaseModel(userId, blobName),
          player(std::make_shared<PlayerData>(userId, blobName)),
          installometer(std::make_shared<InstallometerData>(userId, blobName)) {}
    static const engine::ModelClass& modelClass() { return engine::modelClassOf<UserData>("Game.Models::UserData"); }
    const Properties& properties() const override;

    void setIsNew(bool v) { assign(is_new, v, "UserData.is_new"); }
    void setPlayer(std::shared_ptr<PlayerData> p) { assign(player, std::move(p), "UserData.player"); }
    /// Assigning the sequence (even its own value) marks the blob: a forced save.
    void setSequence(int32_t v) { assign(sequence, v, "UserData.sequence"); }
    void setCreationTimestamp(int32_t v) { assign(creationTimestamp, v, "UserData.creationTimestamp"); }
    void setPreferredLocale(std::optional<std::string> v) {
        assign(preferredLocale, std::move(v), "UserData.preferredLocale");
    }
    void setName(std::optional<std::string> v) { assign(name, std::move(v), "UserData.name"); }
    void setLedger(Json v) { assign(ledger, std::move(v), "UserData.ledger"); }

    /// A new record is made as any new player's, then kept from the tutorial
    /// as a returning player's (tests and benchmarks that play past the
    /// tutorial set it; process state).
    static inline bool startAsReturning = false;
    bool is_new = true;
    std::shared_ptr<PlayerData> player;
    int32_t sequence = 0;
    int32_t creationTimestamp = 0;
    std::optional<std::string> preferredLocale;
    Json engineData;
    std::optional<std::string> name;
    int32_t nameExpires = 0;
    int32_t bannedUntil = 0;
    std::optional<std::string> banNotes;
    std::optional<std::string> referringUserId = std::string();
    Json referredUsers = Json::array();
    std::shared_ptr<InstallometerData> installometer;
    /// The device's own saving state (SaveLedger); never part of the server's copy.
    Json ledger;
};

}  // namespace qrx
