/*
 * Gives the game the logged-in user's record and resets parts of it. Each operation fetches the
 * record through loggedInUserBlob, which repairs it on the way, and skips whatever is absent.
 * Changes go through the setters of the record and its player; resetUserBlob and forceSaveUserBlob
 * then ask for a save through a hook whose default writes from a timer.
 */
#include "Game/Managers/GameModelManager.h"

#include <cmath>

#include "Game/Models/SaveLedger.h"
#include "Game/Models/UserData.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "platform/time/Scheduler.h"

namespace qrx {

namespace {
void requestSave() { GameModelManager::triggerSave()(); }
void sendPlayerEvent(const char* type) { GameModelManager::playerEvent()(type); }
}  // namespace

platform::Hook<void()>& GameModelManager::triggerSave() {
    // The default saves from a zero-delay timer, not inside the caller, so setters called after
    // the request in the same turn are still in what is written.
    static platform::Hook<void()> h{
        "GameModelManager.triggerSave",
        [] { platform::setTimeout([] { engine::ModelManager::getInstance().saveBlobsNow(); }, 0); }};
    return h;
}

platform::Hook<void(const std::string&)>& GameModelManager::playerEvent() {
    static platform::Hook<void(const std::string&)> h{"GameModelManager.playerEvent", [](const std::string&) {}};
    return h;
}

std::string GameModelManager::loggedInUserId() {
    return Global::loggedInUserId.empty() ? std::string("0") : Global::loggedInUserId;
}

std::shared_ptr<UserData> GameModelManager::getUserBlob(const std::string& userId) {
    // The cast gives null both when no model is stored and when the stored one is not a UserData,
    // so callers test for null.
    return std::dynamic_pointer_cast<UserData>(ModelManager::getInstance().getModel(userId, DEFAULT_MODEL_NAME));
}

std::shared_ptr<UserData> GameModelManager::loggedInUserBlob() {
    if (Global::localDebug) {
        if (!Global::userData_localDebug) {
            // Built on the first call and kept in Global, so a change made through one call is
            // seen by the next.
            auto u = std::make_shared<UserData>(loggedInUserId(), DEFAULT_MODEL_NAME);
            u->shouldMarkDirty(false);
            u->is_new = false;
            auto p = std::make_shared<PlayerData>(loggedInUserId(), DEFAULT_MODEL_NAME);
            p->shouldMarkDirty(false);
            p->setCash(1000);
            p->setGold(10000);
            p->setEnergy(100);
            p->setEnergyMax(1000);
            p->setXp(2000);
            p->setLevel(10);
            u->player = p;
            Global::userData_localDebug = u;
        }
        return Global::userData_localDebug;
    }
    auto blob = getUserBlob(loggedInUserId());
    // An unreadable experience value is repaired alone; the rest of the
    // player (currencies, items, progress) is kept.
    if (blob && blob->player && std::isnan(blob->player->xp())) blob->player->setXp(0);
    return blob;
}

bool GameModelManager::userIsNew() {
    auto b = loggedInUserBlob();
    return b && b->is_new;
}

bool GameModelManager::keepsOption(const std::string& key) {
    // "music" is kept, "mobile_pn_3" is kept by its prefix, and "mobile_volume" is dropped.
    if (key.compare(0, 6, "mobile") != 0) return true;
    if (key.compare(0, 9, "mobile_pn") == 0 || key.compare(0, 9, "mobile_ln") == 0) return true;
    return key == "mobile_hasloginedFB" || key == "mobile_lastLoginedFB_Time" || key == "mobile_has_android_paid" ||
           key == "mobile_has_paid_pw_slot";
}

void GameModelManager::clearUserOptions() {
    auto b = loggedInUserBlob();
    if (!b || !b->player) return;
    // Collected apart and then set as a whole; options that are not an object end up as an empty
    // one.
    Json kept = Json::object();
    if (b->player->options.is_object())
        for (auto it = b->player->options.begin(); it != b->player->options.end(); ++it)
            if (keepsOption(it.key())) kept[it.key()] = it.value();
    b->player->setOptions(std::move(kept));
}

void GameModelManager::clearFlags() {
    auto b = loggedInUserBlob();
    if (b && b->player) b->player->setFlags(Json::object());
}

void GameModelManager::clearAchievementData() {
    auto b = loggedInUserBlob();
    if (b && b->player) b->player->setAchievementData(Json::object());
}

void GameModelManager::resetUserBlob() {
    Global::recordHasLogin = false;
    if (auto b = loggedInUserBlob()) {
        b->setIsNew(true);
        if (b->player) {
            auto& p = *b->player;
            p.setCash(GameConfig::STARTING_CASH);
            p.setCashPaidLeft(0);
            p.setGold(GameConfig::STARTING_GOLD);
            p.setGoldPaidLeft(0);
            p.setLevel(GameConfig::STARTING_LEVEL);
            p.setXp(GameConfig::STARTING_XP);
            p.setUsableGameItems(Json::object());
        }
        SaveLedger::forgetCounted(*b);
        clearUserOptions();
        clearFlags();
        clearAchievementData();
        // Sent after all the values are back, so a listener that reads the record at once sees the
        // new ones.
        sendPlayerEvent("hudDataChanged");
        sendPlayerEvent("achievementDataChanged");
        requestSave();
    }
    // Set even when there was no record to reset.
    reset = true;
}

void GameModelManager::forceSaveUserBlob() {
    auto b = loggedInUserBlob();
    if (!b) return;
    // The value stays the same; calling the setter is what records a change for the save below.
    b->setSequence(b->sequence);
    requestSave();
}

}  // namespace qrx
