#include "Game/Managers/GameDeltaBlobHandler.h"

#include <algorithm>
#include <optional>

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
#include "platform/io/File.h"

namespace qrx {

namespace {
// Deletion is best effort: what stays queued is not applied again (its id
// is in the record's ledger).
void removeDeltas(const std::vector<std::string>& ids) {
    // The record that holds their changes must be on the disk before they
    // go: the start-up holds its writes, and a kill would lose both.
    if (!platform::File::landHeldWrites()) return;
    try {
        GameCorvaneManager::getInstance().removeDeltaBlobs(ids);
    } catch (const std::exception& e) {
        engine::GlobalEngine::error("Delta", std::string("Delta blobs not deleted: ") + e.what());
    }
}

void sendEachOnce(const std::vector<const char*>& events) {
    std::vector<std::string> sent;
    for (const char* e : events)
        if (std::find(sent.begin(), sent.end(), e) == sent.end()) {
            sent.emplace_back(e);
            PlayerManager::send(e);
        }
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

bool GameDeltaBlobHandler::countAccepted(const std::string& id, const std::string& cls, const std::string& item,
                                         int count) {
    if (count > 0 && count <= GameConfig::DELTA_COUNT_CEILING) return true;
    // Left queued and unapplied: a count no purchase or reward can have.
    // Noted in the record, so later fetches and starts pass it by and the
    // refusal is counted once.
    if (auto blob = GameModelManager::loggedInUserBlob()) {
        SaveLedger l = SaveLedger::fromJson(blob->ledger);
        if (l.hasRefused(id)) return false;
        l.noteRefused(id);
        SaveLedger::store(*blob, l);
    }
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
    if (s_purchaseLock || !Global::player) {
        // Not applied: handed on again with the next fetch, not only after a restart.
        std::vector<std::string> ids;
        for (const auto& entry : group) ids.push_back(entry.first);
        GameCorvaneManager::getInstance().forget(ids);
        return;
    }
    s_purchaseLock = true;
    Player& p = *Global::player;
    p.saveModelNow = false;
    // The hub hears of the grants once they are saved, each kind once.
    std::optional<Player::HeldGrants> hold(std::in_place);
    std::vector<std::string> applied;
    for (const auto& [id, m] : group) {
        auto d = std::dynamic_pointer_cast<PurchaseDeltaBlob>(m);
        if (!d) {
            m_processed.push_back(id);
            continue;
        }
        const std::string item = d->itemId.value_or("");
        const int q = d->quantity;
        if (!countAccepted(id, "purchase", item, q)) continue;
        m_processed.push_back(id);
        applied.push_back(id);
        // Bought currency goes the paid way, so the paid part is counted
        // into the next merge like any store purchase.
        if (item == "R01") {
            p.grant(GameConfig::GAME_ITEM_CASH_NAME, q, Player::PAID_SOURCE);
            p.setIsPayer(true);
            StatsTrackingManager::instance().firePurchasePixels("cash", q);
        } else if (item == "R02") {
            p.grant(GameConfig::GAME_ITEM_COIN_NAME, q, Player::PAID_SOURCE);
            p.setIsPayer(true);
            StatsTrackingManager::instance().firePurchasePixels("coin", q);
        } else if (item == "Game_Card_Promo_1") {
            p.grant(GameConfig::GAME_ITEM_COIN_NAME, q, "qbill|free|gamecard");
        } else if (item == "RF3") {
            p.grant(GameConfig::GAME_ITEM_ENERGY_NAME, q, "qbill|free|starter_pack");
        } else if (item == "RF4" || item == "RF5") {
            p.grant(item == "RF4" ? GameConfig::GAME_ITEM_TREASURE1_NAME : GameConfig::GAME_ITEM_TREASURE2_NAME, q,
                    "qbill|free|starter_pack");
        } else {
            engine::GlobalEngine::error("Purchase Delta", "Unknown purchase item ID: " + item);
        }
    }
    noteApplied(applied);
    p.saveModelNow = true;
    p.triggerSave();
    sendEachOnce(hold->take());
    hold.reset();
    s_purchaseLock = false;
}

void GameDeltaBlobHandler::processRewards(const engine::DeltaGroup& group) {
    if (!Global::player) return;
    Player& p = *Global::player;
    p.saveModelNow = false;
    // The hub hears of the grants once they are saved, each kind once.
    std::optional<Player::HeldGrants> hold(std::in_place);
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
        } else if (!countAccepted(id, "reward", name, n)) {
            continue;
        } else {
            p.grant(name, n, "earn|reward", true);
        }
        m_processed.push_back(id);
        applied.push_back(id);
    }
    noteApplied(applied);
    p.saveModelNow = true;
    p.triggerSave();
    sendEachOnce(hold->take());
    hold.reset();
}

}  // namespace qrx
