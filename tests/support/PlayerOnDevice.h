#pragma once
// The player on real device files (the data client's device storage, no
// service address): a temporary storage folder, a configuration text and
// the real back-end and model start-up actions (header only).
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "Engine/GlobalEngine.h"
#include "Engine/Init/CorvaneInit.h"
#include "Engine/Init/Deserializers/blobs/BlobContentDeserializer.h"
#include "Game/Classes/Player.h"
#include "Game/Init/GameModelInit.h"
#include "Game/Managers/GameContentManager.h"
#include "Game/Managers/SavedData.h"
#include "Game/Models/PlayerData.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "platform/io/File.h"
#include "platform/time/Scheduler.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"
#include "support/TestWiring.h"

namespace qrxtest {

struct PlayerOnDevice : ProcessReset {
    explicit PlayerOnDevice(const std::string& config) {
        platform::File::setStorageRoot(dir.path());
        engine::GlobalEngine::resetAll();
        qrx::GameConfig().loadConfigWithText(config);
        qrx::SavedData::install(qrxtest::wiringKey());
        qrx::GameModelInit::installPlayerHooks(qrxtest::wiringKey());
        auto cm = engine::ContentManager::create<qrx::GameContentManager>();
        cm->registerModuleDeserializer(std::make_shared<engine::BlobContentDeserializer>());
    }
    virtual ~PlayerOnDevice() {
        qrx::Global::player.reset();
        engine::GlobalEngine::resetAll();
        engine::ContentManager::resetInstance();
        platform::File::setStorageRoot({});
    }
    PlayerOnDevice(const PlayerOnDevice&) = delete;
    PlayerOnDevice& operator=(const PlayerOnDevice&) = delete;

    /// The back-end action and the model action, as the start-up runs them.
    void startUp(const nlohmann::ordered_json& launch = nlohmann::ordered_json{{"corvane", "1"}}) {
        engine::GlobalEngine::parseFlashVars(launch);
        corvaneInit = std::make_shared<engine::CorvaneInit>();
        corvaneInit->execute();
        modelInit = std::make_shared<qrx::GameModelInit>();
        modelInit->execute();
        platform::Scheduler::current().drainLater();
    }
    qrx::Player& player() { return *qrx::Global::player; }
    qrx::PlayerData& record() { return *qrx::Player::record(); }
    /// Moves both clocks on and runs what fell due.
    void frame(int64_t ms) {
        advance(ms);
        engine::GlobalEngine::updateTimers();
        platform::Scheduler::current().drainLater();
    }

    TempDir dir;
    std::shared_ptr<engine::CorvaneInit> corvaneInit;
    std::shared_ptr<qrx::GameModelInit> modelInit;
};

}  // namespace qrxtest
