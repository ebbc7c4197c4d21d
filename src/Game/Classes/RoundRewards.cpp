/*
 * Settles what a round costs and what it pays: energy is taken at the start, and at the end the
 * board's counts become coins, experience, treasures and level awards. Data goes from the board
 * through fromBoard into grant, which writes it to the player as one batch and keeps the outcome
 * in a single shared record. The screens then work from that outcome, so grant has to run before
 * announce or lastGrant is of use. A level flag stored with the player keeps an award from being
 * paid twice.
 */
#include "Game/Classes/RoundRewards.h"

#include <algorithm>
#include <cmath>

#include "Engine/Utils/Utilities.h"
#include "Game/Classes/Player.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Managers/PlayerManager.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "platform/core/Singleton.h"

namespace qrx {

namespace {
RoundGrant& latest() {
    static RoundGrant g;
    return g;
}
const platform::ProcessResetHook s_reset{[] { latest() = {}; }};

// Keeps NaN, which the player's accessors return while no record is loaded, out of the sums and
// integer casts below.
double finiteOr0(double v) { return std::isfinite(v) ? v : 0; }

}  // namespace

std::vector<ItemCount> RoundGrant::allLevelItems() const {
    std::vector<ItemCount> out;
    for (const auto& award : levelAwards)
        for (const auto& item : award.items) {
            // Searching a vector, rather than filling a map, keeps the first-seen order: coin 100,
            // then coin 50 and cash 1, come out as coin 150, cash 1.
            auto it = std::find_if(out.begin(), out.end(), [&](const ItemCount& o) { return o.name == item.name; });
            if (it == out.end())
                out.push_back(item);
            else
                it->num += item.num;
        }
    return out;
}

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
    r.coins = GameConfig::BASE_GOLD_FOR_EACH_ROUND + GemBoxModel::GoldDelta();
    for (const auto& [name, n] : GemBoxModel::CollectionDelta)
        if (name == GameConfig::GAME_ITEM_TREASURE1_NAME || name == GameConfig::GAME_ITEM_TREASURE2_NAME)
            r.collected[name] += n;
    return r;
}

std::vector<ItemCount> RoundRewards::grantLevelAwards(int level) {
    auto items = GameConfig::getAwardItemsByLevel(level);
    if (!items || !Global::player) return {};
    Player& p = *Global::player;
    // The flag is one number, so levels must be paid lowest first: once 5 is stored, a call for 4
    // returns nothing. An absent flag is null, not a number, and lets the level pay.
    if (const auto paid = p.getFlag(PAID_FLAG); paid.is_number() && paid.get<double>() >= level) return {};
    const std::string why = "earn|levelUp";
    // The round's announcement (its HUD_DATA_CHANGED) tells the hub of these.
    Player::HeldGrants hold;
    for (const auto& item : *items) p.grant(item.name, item.num, why);
    hold.take();
    p.setFlag(PAID_FLAG, level);
    return *items;
}

RoundGrant RoundRewards::grant(const RoundResult& r) {
    RoundGrant g;
    // Storing the empty grant also replaces the previous round's outcome, so lastGrant does not
    // show old rewards.
    if (!Global::player || !Player::record()) return latest() = g;
    Player& p = *Global::player;
    const double level = p.level();
    // Read before any experience is added, as the level-up loop starts from it. NaN fails the
    // comparison and gives 1.
    g.levelBefore = level >= 1 ? engine::Utilities::toInt32Checked(level).value_or(1) : 1;
    Global::preciousLevel = g.levelBefore;
    g.xpBefore = finiteOr0(p.xp());
    // Fractions are dropped, so 120.7 pays 120. NaN becomes 0, because std::max returns its first
    // argument when the comparison is false.
    g.coins = static_cast<int>(std::max(0.0, std::floor(r.coins)));
    g.xp = std::max(0, r.kaliths);

    // Save requests made by the calls below are dropped while this is false. It must be true again
    // before the closing triggerSave, so no return may be added in between.
    p.saveModelNow = false;
    if (g.coins > 0) p.addGold(g.coins, "earn|game");
    if (g.xp > 0) p.setXp(g.xpBefore + g.xp);
    for (const auto& [name, n] : r.collected)
        if (n > 0) {
            g.treasures[name] = n;
            p.collections.addCollection(name, n, "earn|game");
        }
    p.setLastDepth(r.depth);
    p.setMaxDepth(r.depth);
    if (p.checkLevelUp()) {
        g.levelAfter = static_cast<int>(p.level());
        // Every level passed gives its awards, not only the last one.
        for (int l = g.levelBefore + 1; l <= g.levelAfter; ++l) {
            auto items = grantLevelAwards(l);
            if (!items.empty()) g.levelAwards.push_back({l, std::move(items)});
        }
        // A power-up whose threshold was crossed since the level the round began at.
        const auto* unlock =
            GameConfig::getUnlockPowerUpObject(static_cast<int>(std::clamp(finiteOr0(p.xp()), 0.0, 2147483647.0)));
        // If the starting level required 500 experience, a threshold of 600 counts as newly
        // crossed, while one of 500 does not.
        if (unlock && unlock->lockNumber > GameConfig::getRequiredXP(g.levelBefore)) {
            g.unlockedPowerUp = unlock->type;
            Global::unlockPowerUp = unlock->type;
        }
    } else {
        g.levelAfter = g.levelBefore;
    }
    g.xpAfter = finiteOr0(p.xp());
    if (!GameModelManager::userIsNew()) p.increaseRoundPlayedByOne();
    p.saveModelNow = true;
    p.triggerSave();
    g.granted = true;
    return latest() = g;
}

void RoundRewards::announce(const RoundGrant& g) {
    if (!g.granted) return;
    PlayerManager::send(PlayerEvent::GOLD_CHANGED);
    PlayerManager::send(PlayerEvent::XP_CHANGED);
    if (!g.treasures.empty()) PlayerManager::send(PlayerEvent::TREASURE_CHANGE);
    if (!g.levelAwards.empty()) PlayerManager::send(PlayerEvent::HUD_DATA_CHANGED);
}

const RoundGrant& RoundRewards::lastGrant() { return latest(); }

}  // namespace qrx
