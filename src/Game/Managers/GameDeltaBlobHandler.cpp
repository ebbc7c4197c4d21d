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
#include "Game/Managers/GameModelManager.h"
#include "Game/Managers/PlayerManager.h"
#include "Game/Managers/StatsTrackingManager.h"
#include "Game/Models/DeltaBlobs.h"
#include "Game/Models/SaveLedger.h"
#include "Game/Models/UserData.h"
#include "config/GameConfig.h"
#include "config/Global.h"

namespace qrx {

namespace {
// Deletion is best effort: what stays queued is not applied again (its id
// is in the record's ledger).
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
    if (!handler) {
        GameCorvaneManager::getInstance().forget(ids);
        return;
    }
    // These deltas change no record: they are deleted once the friends are
    // accepted; a failed accept hands them back, so the next fetch tries again.
    handler->acceptNeighborRequest(
        friends, [ids](const engine::INeighborHandler::Json& status, const engine::INeighborHandler::Json&) {
            const int code = status.is_object() ? status.value("error", -1) : -1;
            if (code == 0) {
                removeDeltas(ids);
                return;
            }
            GameCorvaneManager::getInstance().forget(ids);
            engine::StatsManager::getInstance().count("errors", "transactions", "OOS", std::to_string(code));
        });
}

bool GameDeltaBlobHandler::countAccepted(const std::string& cls, const std::string& item, int count) {
    if (count > 0 && count <= GameConfig::DELTA_COUNT_CEILING) return true;
    // Left queued and unapplied: a count no purchase or reward can have.
    engine::StatsManager::getInstance().count("errors", "delta", "refused_count", cls + "|" + item);
    engine::GlobalEngine::error("Delta",
                                "Refused a " + cls + " delta of " + item + " with count " + std::to_string(count));
    return false;
}

void GameDeltaBlobHandler::noteApplied(const std::vector<std::string>& ids) {
    auto blob = GameModelManager::loggedInUserBlob();
    if (!blob || ids.empty()) return;
    // In the record, so the save that holds the change also holds its id.
    SaveLedger l = SaveLedger::fromJson(blob->ledger);
    for (const auto& id : ids) l.noteApplied(id);
    SaveLedger::store(*blob, l);
}

void GameDeltaBlobHandler::processPurchases(const engine::DeltaGroup& group) {
    if (s_purchaseLock || !Global::player) return;
    s_purchaseLock = true;
    Player& p = *Global::player;
    p.saveModelNow = false;
    std::vector<const char*> notes;
    std::vector<std::string> applied;
    for (const auto& [id, m] : group) {
        auto d = std::dynamic_pointer_cast<PurchaseDeltaBlob>(m);
        if (!d) {
            m_processed.push_back(id);
            continue;
        }
        const std::string item = d->itemId.value_or("");
        const int q = d->quantity;
        if (!countAccepted("purchase", item, q)) continue;
        m_processed.push_back(id);
        applied.push_back(id);
        const char* note = nullptr;
        // Bought currency goes the paid way, so the paid part is counted
        // into the next merge like any store purchase.
        if (item == "R01") {
            note = p.grant(GameConfig::GAME_ITEM_CASH_NAME, q, Player::PAID_SOURCE);
            p.setIsPayer(true);
            StatsTrackingManager::instance().firePurchasePixels("cash", q);
        } else if (item == "R02") {
            note = p.grant(GameConfig::GAME_ITEM_COIN_NAME, q, Player::PAID_SOURCE);
            p.setIsPayer(true);
            StatsTrackingManager::instance().firePurchasePixels("coin", q);
        } else if (item == "Game_Card_Promo_1") {
            note = p.grant(GameConfig::GAME_ITEM_COIN_NAME, q, "qbill|free|gamecard");
        } else if (item == "RF3") {
            note = p.grant(GameConfig::GAME_ITEM_ENERGY_NAME, q, "qbill|free|starter_pack");
        } else if (item == "RF4" || item == "RF5") {
            note = p.grant(item == "RF4" ? GameConfig::GAME_ITEM_TREASURE1_NAME : GameConfig::GAME_ITEM_TREASURE2_NAME,
                           q, "qbill|free|starter_pack");
        } else {
            engine::GlobalEngine::error("Purchase Delta", "Unknown purchase item ID: " + item);
        }
        if (note) noteOnce(notes, note);
    }
    noteApplied(applied);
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
    std::vector<std::string> applied;
    for (const auto& [id, m] : group) {
        auto d = std::dynamic_pointer_cast<RewardDeltaBlob>(m);
        if (!d) {
            m_processed.push_back(id);
            continue;
        }
        const std::string name = d->itemName.value_or("");
        const int n = d->itemCount;
        if (name == "gift_meter") {
            // One more accepted gift, whatever the count.
            p.setNumOfGiftAcceptedByFriend(p.numOfGiftAcceptedByFriend() + 1);
        } else if (!countAccepted("reward", name, n)) {
            continue;
        } else if (const char* note = p.grant(name, n, "earn|reward", true)) {
            noteOnce(notes, note);
        }
        m_processed.push_back(id);
        applied.push_back(id);
    }
    noteApplied(applied);
    p.saveModelNow = true;
    p.triggerSave();
    for (const char* t : notes) PlayerManager::send(t);
}

}  // namespace qrx
