#pragma once
#include <string>
#include <vector>

#include "Engine/Init/InitializationAction.h"
#include "Engine/Model/BaseModel.h"

namespace platform {
class WiringKey;
}

namespace qrx {

class UserData;

/// The game's model start-up action ("ModelInit"): loads the "user" blob,
/// gives a new player the starting values, repairs stored values, gives
/// back what an out-of-sync session spent and starts the player's energy.
class GameModelInit : public engine::InitializationAction {
public:
    static constexpr const char* INIT_ID = "ModelInit";
    /// The action waits for `dependencies` (by default those of the full start-up).
    explicit GameModelInit(std::vector<std::string> dependencies = defaultDependencies());
    static std::vector<std::string> defaultDependencies();
    void execute() override;
    /// Registers the blob's model classes and initialiser by name (idempotent).
    static void registerModels();
    /// With them, hands the model manager the player's save request and
    /// event hub, and the transactions the game's look at every result.
    static void installPlayerHooks(const platform::WiringKey& key);
    /// The browser's launch parameter "skipFtue" (true, 1, "1" or "true"): a
    /// new player lands on the home page, not in the tutorial. The phone's
    /// launch set carries it too and ignores it.
    static bool skipsTutorial();

private:
    void fetchComplete();
};

/// The first-run initialiser that the "user" blob definition names.
class InitializeUserBlob {
public:
    static void initialize(engine::BaseModel& blob);
    /// Runs the initialiser named by the "user" blob definition on the logged-in blob.
    static void resetLoggedInUserBlob();
};

/// The game's hook on server-call results: copies the last energy check.
class GameTransaction {
public:
    static void onAmfComplete(const nlohmann::ordered_json& result);
};

}  // namespace qrx
