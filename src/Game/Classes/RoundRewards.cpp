#include "Game/Classes/RoundRewards.h"

#include <cmath>

#include "Game/Classes/Player.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Managers/PlayerManager.h"
#include "GameConfig.h"
#include "Global.h"

namespace qrx {

bool RoundRewards::startRound() {
    if (!Global::player || !Player::record()) return false;
    Player& p = *Global::player;
    const int cost = GameConfig::ENERGY_SPENT_FOR_SINGLE_ROUND;
    if (!p.canAffordEnergyCost(cost)) return false;
    p.loseEnergy(cost, "play");
    p.addSesstionSpentItem(GameConfig::GAME_ITEM_ENERGY_NAME, cost);
    PlayerManager::send(PlayerEvent::HUD_DATA_CHANGED);
    return true;
}

RoundResult RoundRewards::fromBoard() {
    RoundResult r;
    r.score = GemBoxModel::score();
    r.depth = GemBoxModel::drillDepth;
    r.kaliths = GemBoxModel::kalithGemNumber;
    r.coins = GemBoxModel::GoldDelta();
    for (const auto& [name, n] : GemBoxModel::CollectionDelta)
        if (name == GameConfig::GAME_ITEM_TREASURE1_NAME || name == GameConfig::GAME_ITEM_TREASURE2_NAME)
            r.collected[name] += n;
    return r;
}

void RoundRewards::grant(const RoundResult& r) {
    if (!Global::player || !Player::record()) return;
    Player& p = *Global::player;
    const double level = p.level();
    Global::preciousLevel = std::isfinite(level) ? static_cast<int>(level) : 1;
    p.saveModelNow = false;
    if (r.coins > 0) p.addGold(std::floor(r.coins), "earn|game");
    if (r.kaliths > 0) p.setXp((std::isfinite(p.xp()) ? p.xp() : 0) + r.kaliths);
    for (const auto& [name, n] : r.collected)
        if (n > 0) p.collections.addCollection(name, n, "earn|game");
    p.setLastDepth(r.depth);
    p.setMaxDepth(r.depth);
    p.checkLevelUp();
    if (!GameModelManager::userIsNew()) p.increaseRoundPlayedByOne();
    p.saveModelNow = true;
    p.triggerSave();
    PlayerManager::send(PlayerEvent::GOLD_CHANGED);
    PlayerManager::send(PlayerEvent::XP_CHANGED);
    if (!r.collected.empty()) PlayerManager::send(PlayerEvent::TREASURE_CHANGE);
}

}  // namespace qrx
