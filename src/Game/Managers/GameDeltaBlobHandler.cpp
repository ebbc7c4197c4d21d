#include "Game/Managers/GameDeltaBlobHandler.h"

#include <algorithm>

#include "Engine/GlobalEngine.h"
#include "Engine/Managers/ServiceLocator.h"
#include "Engine/Managers/StatsManager.h"
#include "Engine/Model/INeighborHandler.h"
#include "Engine/Model/ModelManager.h"
#include "Game/Classes/Player.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/Managers/GameCorvaneManager.h"
#include "Game/Managers/PlayerManager.h"
#include "Game/Managers/StatsTrackingManager.h"
#include "Game/Models/DeltaBlobs.h"
#include "config/Global.h"

namespace qrx {

namespace {
// Deletion is best effort: what stays queued is not applied again (the
// data-client manager remembers what it handed on).
void removeDeltas(const std::vector<std::string>& ids) {
    try {
        GameCorvaneManager::getInstance().removeDeltaBlobs(ids);
    } catch (const std::exception& e) {
        engine::GlobalEngine::error("Delta", std::string("Delta blobs not deleted: ") + e.what());
    }
}

void noteOnce(std::vector<const char*>& notes, const char* type) {
    if (std::find(notes.begin(), notes.end(), type) == notes.end()) notes.push_back(type);
}
}  // namespace

GameDeltaBlobHandler::GameDeltaBlobHandler() {
    registerProcessorFuncFor(NeighborDeltaBlob::modelClass(), [this](const auto& g) { processNeighbors(g); });
    registerProcessorFuncFor(PurchaseDeltaBlob::modelClass(), [this](const auto& g) { processPurchases(g); });
    registerProcessorFuncFor(RewardDeltaBlob::modelClass(), [this](const auto& g) { processRewards(g); });
}

void GameDeltaBlobHandler::processBlobs(const engine::DeltaGroups& groups) {
    m_processed.clear();
    engine::DeltaGroups known;
    for (const auto& [name, group] : groups) {
        if (getProcessorFuncFor(name))
            known[name] = group;
        else
            engine::GlobalEngine::error("Delta", "Don't know how to handle delta blob with class name: `" + name + "`");
    }
    DeltaBlobHandler::processBlobs(known);
    if (m_processed.empty()) return;
    auto ids = m_processed;
    engine::ModelManager::getInstance().saveBlobsNow([this, ids](bool success, const std::string&, int) {
        if (success) removeDeltas(ids);
        m_processed.clear();
    });
}

void GameDeltaBlobHandler::processNeighbors(const engine::DeltaGroup& group) {
    std::vector<std::string> friends, ids;
    for (const auto& [id, m] : group) {
        ids.push_back(id);
        if (auto n = std::dynamic_pointer_cast<NeighborDeltaBlob>(m); n && n->friendQid)
            friends.push_back(*n->friendQid);
    }
    auto handler = engine::ServiceLocator::getInstance().getService<engine::INeighborHandler>();
    if (!handler) return;
    // These deltas change no record: they are deleted once the friends are
    // accepted, so a failed accept is tried again with the next fetch.
    handler->acceptNeighborRequest(
        friends, [ids](const engine::INeighborHandler::Json& status, const engine::INeighborHandler::Json&) {
            const int code = status.is_object() ? status.value("error", -1) : -1;
            if (code == 0) {
                removeDeltas(ids);
                return;
            }
            engine::StatsManager::getInstance().count("errors", "transactions", "OOS", std::to_string(code));
        });
}

void GameDeltaBlobHandler::processPurchases(const engine::DeltaGroup& group) {
    if (s_purchaseLock || !Global::player) return;
    s_purchaseLock = true;
    Player& p = *Global::player;
    p.saveModelNow = false;
    std::vector<const char*> notes;
    for (const auto& [id, m] : group) {
        auto d = std::dynamic_pointer_cast<PurchaseDeltaBlob>(m);
        m_processed.push_back(id);
        if (!d) continue;
        const std::string item = d->itemId.value_or("");
        const int q = d->quantity;
        // Bought currency goes the paid way, so the paid part is counted
        // into the next merge like any store purchase.
        if (item == "R01") {
            p.addCash(q, Player::PAID_SOURCE);
            p.setIsPayer(true);
            StatsTrackingManager::instance().firePurchasePixels("cash", q);
            noteOnce(notes, PlayerEvent::CASH_CHANGED);
        } else if (item == "R02") {
            p.addGold(q, Player::PAID_SOURCE);
            p.setIsPayer(true);
            StatsTrackingManager::instance().firePurchasePixels("coin", q);
            noteOnce(notes, PlayerEvent::GOLD_CHANGED);
        } else if (item == "Game_Card_Promo_1") {
            p.addGold(q, "qbill|free|gamecard");
            noteOnce(notes, PlayerEvent::GOLD_CHANGED);
        } else if (item == "RF3") {
            p.addEnergy(q, "qbill|free|starter_pack");
            noteOnce(notes, PlayerEvent::ENERGY_CHANGED);
        } else if (item == "RF4" || item == "RF5") {
            p.collections.addCollection(item == "RF4" ? "treasure1" : "treasure2", q, "qbill|free|starter_pack");
            noteOnce(notes, PlayerEvent::TREASURE_CHANGE);
        } else {
            engine::GlobalEngine::error("Purchase Delta", "Unknown purchase item ID: " + item);
        }
    }
    p.saveModelNow = true;
    p.triggerSave();
    for (const char* n : notes) PlayerManager::send(n);
    s_purchaseLock = false;
}

void GameDeltaBlobHandler::processRewards(const engine::DeltaGroup& group) {
    if (!Global::player) return;
    Player& p = *Global::player;
    p.saveModelNow = false;
    std::vector<const char*> notes;
    for (const auto& [id, m] : group) {
        m_processed.push_back(id);
        auto d = std::dynamic_pointer_cast<RewardDeltaBlob>(m);
        if (!d) continue;
        const std::string name = d->itemName.value_or("");
        const int n = d->itemCount;
        if (name == "energy") {
            p.addEnergy(n, "earn|reward", true);
            noteOnce(notes, PlayerEvent::ENERGY_CHANGED);
        } else if (name == "treasure1" || name == "treasure2") {
            p.collections.addCollection(name, n, "earn|reward");
            noteOnce(notes, PlayerEvent::TREASURE_CHANGE);
        } else if (name == "coin") {
            p.addGold(n, "earn|reward");
            noteOnce(notes, PlayerEvent::GOLD_CHANGED);
        } else if (name == "gift_meter") {
            p.setNumOfGiftAcceptedByFriend(p.numOfGiftAcceptedByFriend() + 1);
        }
    }
    p.saveModelNow = true;
    p.triggerSave();
    for (const char* t : notes) PlayerManager::send(t);
}

}  // namespace qrx
