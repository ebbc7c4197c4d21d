#include "Game/Init/GameModelInit.h"

#include <cmath>

#include "Engine/Config.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Init/Deserializers/blobs/BlobContent.h"
#include "Engine/Managers/ContentManager.h"
#include "Engine/Managers/ServiceLocator.h"
#include "Engine/Managers/StatsManager.h"
#include "Engine/Model/IStorageHandler.h"
#include "Engine/Model/ModelManager.h"
#include "Engine/Transactions/Transaction.h"
#include "Game/Achievement/manager/AchievementManager.h"
#include "Game/Classes/DAPI.h"
#include "Game/Classes/Player.h"
#include "Game/Managers/GameCorvaneManager.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Managers/LocalNotificationManager.h"
#include "Game/Managers/PlayerManager.h"
#include "Game/Managers/StatsTrackingManager.h"
#include "Game/Models/GameModels.h"
#include "Game/Models/SaveLedger.h"
#include "Game/Models/UserData.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "corvane/client/Corvane.h"
#include "platform/io/SharedObject.h"
#include "platform/time/Scheduler.h"

namespace qrx {

namespace {
using Json = nlohmann::ordered_json;

std::shared_ptr<engine::BlobContent> userBlobDefinition() {
    auto* cm = engine::ContentManager::getInstance();
    if (!cm) return nullptr;
    try {
        const engine::ContentValue v = cm->getModuleContents(engine::BlobContent::MODULE);
        if (auto t = v.table()) {
            auto it = t->find(engine::ModelManager::DEFAULT_MODEL_NAME);
            if (it != t->end()) return std::dynamic_pointer_cast<engine::BlobContent>(it->second);
        }
    } catch (const std::exception&) {
    }
    return nullptr;
}
/// A best score without a check text gets one ("0" for 0). One whose check
/// text reads back to another number is counted, and both stay as stored.
void checkBestScore(PlayerData& p) {
    const double best = p.maxScore();
    if (!p.maxScoreValidation) {
        p.set("maxScoreValidation", best == 0 ? std::string("0") : DAPI::encryptDataBy3DES(best));
        return;
    }
    const uint32_t back = DAPI::decryptSecureData(p.maxScoreValidation, true);
    if (back == best) return;
    const std::string stored = std::isfinite(best) ? std::to_string(static_cast<int64_t>(best)) : "NaN";
    engine::StatsManager::getInstance().count("security", "maxscore", GameModelManager::loggedInUserId(), stored,
                                              std::to_string(back));
}
}  // namespace

std::vector<std::string> GameModelInit::defaultDependencies() {
    return {"ContentInit", "CorvaneInit", "SocialNetworkInit", "GlobalsInit", "LocalizationInit", "GameConfigInit"};
}

GameModelInit::GameModelInit(std::vector<std::string> dependencies) : InitializationAction(INIT_ID) {
    for (const auto& d : dependencies) addDependency(d);
}

void GameModelInit::registerModels() {
    registerModelClasses();
    engine::ModelClasses::addInitializer("InitializeUserBlob",
                                         [](engine::BaseModel& b) { InitializeUserBlob::initialize(b); });
}

void GameModelInit::installPlayerHooks(const platform::WiringKey& key) {
    registerModels();
    // The notices and push options read the game's player.
    LocalNotificationManager::installPlayer(key);
    GameModelManager::playerEvent().install(key, [](const std::string& type) { PlayerManager::send(type); });
    GameModelManager::triggerSave().install(key, [] {
        if (Global::player)
            Global::player->triggerSave();
        else
            platform::callLater([] { engine::ModelManager::getInstance().saveBlobsNow(); });
    });
    // Every server call's result may carry the last energy check.
    engine::Transaction::gameOnAmfComplete().install(key, [](const Json& r) { GameTransaction::onAmfComplete(r); });
}

bool GameModelInit::skipsTutorial() {
    if (engine::Config::IOS_MODE) return false;
    const auto v = engine::GlobalEngine::getFlashVar("skipFtue");
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() == 1;
    return v.is_string() && (v.get<std::string>() == "1" || v.get<std::string>() == "true");
}

void GameModelInit::execute() {
    registerModels();
    if (!Global::player) Global::player = std::make_shared<Player>();
    if (Global::localDebug) {
        complete();
        Global::player->update();
        GameConfig::setCurrentDirtGenerateRulesForLevel(static_cast<int>(Global::player->level()));
        return;
    }
    if (!engine::ServiceLocator::getInstance().getService<engine::IStorageHandler>()) {
        // Nothing would ever answer the fetch: go on without a blob.
        engine::GlobalEngine::warning("Model", "No storage handler: the player's blob is not loaded");
        complete();
        return;
    }
    engine::ModelManager::getInstance().fetchUserModels({engine::ModelManager::DEFAULT_MODEL_NAME},
                                                        [this](const Json&) { fetchComplete(); });
}

void GameModelInit::fetchComplete() {
    auto blob = GameModelManager::loggedInUserBlob();
    if (blob && engine::GlobalEngine::corvane)
        SaveLedger::migrateOldFiles(*blob, engine::GlobalEngine::corvane->storage());
    // A new player who has paid keeps the record: its starting values again
    // would take the purchase away.
    if (blob && blob->is_new && !SaveLedger::fromJson(blob->ledger).purchases.empty()) blob->setIsNew(false);
    if (blob && blob->is_new) {
        InitializeUserBlob::resetLoggedInUserBlob();
        // The starting values replace the balances those changes were made to.
        SaveLedger::forgetCounted(*blob);
        auto& p = *blob->player;
        if (std::isnan(p.maxScore())) {
            p.setKeyValue("maxScore", 0);
            p.set("maxScoreValidation", "0");
        }
        // Only after the new record's starting balances: a record marked old
        // before them has no energy and no round could be paid.
        // Marked before the dialog art is chosen: the home's, not the tutorial's.
        if (skipsTutorial()) blob->setIsNew(false);
        if (UserData::startAsReturning) {
            blob->setIsNew(false);
            // Past the tutorial, whose award was taken then: no panel waits.
            if (auto tier = AchievementManager::getInstance().slot(AchievementManager::TUTORIAL_FINISH_SLOT))
                p.achievementData[tier->first + "&" + tier->second] = {{"progress", 1}, {"collected", true}};
        }
    }
    if (blob) {
        auto& p = *blob->player;
        checkBestScore(p);
        if (p.level() == 0) p.setKeyValue("level", Global::player->getCurrentXPLevel());
        if (!(p.lastPlayTime != 0) || std::isnan(p.lastPlayTime))
            p.set("lastPlayTime", engine::GlobalEngine::serverTime() / 1000);
        if (p.energyMax > GameConfig::ENERGY_MAX) p.set("energyMax", GameConfig::ENERGY_MAX);
        const double level = p.level();
        if (std::isfinite(level)) GameConfig::setCurrentDirtGenerateRulesForLevel(static_cast<int>(level));
        if (auto oos = platform::SharedObject::getLocal("oosSymbol")) {
            if (oos->data.contains("isOOS") && oos->data["isOOS"] == true) {
                Global::player->recoverLastSesstionSpentItems();
                oos->data["isOOS"] = false;
                oos->flush();
            }
        }
    }
    // The board learns a best of this week that only the record holds (the
    // record came from another device); one whose check text fails does not.
    if (blob) Global::player->updateAndSyncScore(false);
    if (engine::GlobalEngine::hasFlashVar("corvane")) GameCorvaneManager::getInstance().processDeltaBlobs();
    StatsTrackingManager::instance().onStartSession();
    complete();
    // The countdown starts once the blob is repaired.
    Global::player->update();
}

void InitializeUserBlob::initialize(engine::BaseModel& model) {
    auto* blob = dynamic_cast<UserData*>(&model);
    if (!blob) return;
    const double now = engine::GlobalEngine::serverTime();
    // Seconds: milliseconds no longer fit the stored 32-bit field (older
    // records keep the value they were written with).
    blob->setCreationTimestamp(engine::ModelValue::toInt(Json(std::floor(now / 1000))));
    auto& p = *blob->player;
    p.setKeyValue("gold", GameConfig::STARTING_GOLD);
    p.setKeyValue("gold_paid_left", 0);
    p.setKeyValue("cash", GameConfig::STARTING_CASH);
    p.setKeyValue("cash_paid_left", 0);
    p.setKeyValue("level", GameConfig::STARTING_LEVEL);
    p.setKeyValue("xp", GameConfig::STARTING_XP);
    p.setKeyValue("energy", GameConfig::STARTING_ENERGY);
    p.set("energyMax", GameConfig::STARTING_ENERGY_MAX);
    p.set("lastEnergyCheck", now / 1000);
    StatsTrackingManager::instance().onInitializeUserBlob(GameConfig::STARTING_CASH, GameConfig::STARTING_GOLD);
}

void InitializeUserBlob::resetLoggedInUserBlob() {
    engine::GlobalEngine::info("Model", "resetting blob for logged in user!");
    auto blob = GameModelManager::loggedInUserBlob();
    if (!blob) {
        engine::GlobalEngine::error("Model", "ResetBlob: Unable to fetch user blob.");
        return;
    }
    auto def = userBlobDefinition();
    if (!def) {
        engine::GlobalEngine::error("Model", "ResetBlob: Unable to fetch user blob definition from CMS.");
        return;
    }
    const auto* init = engine::ModelClasses::findInitializer(def->clientInit());
    if (!init) {
        engine::GlobalEngine::error("Model", "ResetBlob: could not fetch valid clientInit from user blob definition.");
        return;
    }
    (*init)(*blob);
}

void GameTransaction::onAmfComplete(const Json& result) {
    if (!result.is_object() || !result.contains("energy") || !result["energy"].is_number() ||
        result["energy"].get<double>() < 0)
        return;
    if (auto blob = GameModelManager::loggedInUserBlob())
        blob->player->set("lastEnergyCheck", result.value("lastEnergyCheck", Json()));
}

}  // namespace qrx
