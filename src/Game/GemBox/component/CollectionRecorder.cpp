#include "Game/GemBox/component/CollectionRecorder.h"

#include <algorithm>

#include "Game/GemBox/BoardRandom.h"
#include "Game/GemBox/BoardServices.h"
#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/PowerUpDict.h"
#include "Game/GemBox/TilePool.h"
#include "Game/GemBox/TileType.h"
#include "Game/GemBox/tile/Dirt.h"
#include "Game/GemBox/tile/Gem.h"
#include "config/GameConfig.h"
#include "platform/time/Scheduler.h"

namespace qrx {

void CollectionRecorder::doActive() {
    GemBox* box = gemBox();
    if (!box) return;
    m_conns += box->onClickSuccess.add([this, box](const GemBox::TilePtr& tile, const TileListPtr& group) {
        if (!tile || !group || group->expired) return;  // a stale tap collects nothing
        // The kind at the press: a spent scramble bomb has been recoloured since.
        const std::string& colour = group->tappedType;
        const auto& plain = TileType::COMMON_GEMS();
        if (std::find(plain.begin(), plain.end(), colour) == plain.end()) return;
        int count = 0;
        for (auto& t : *group)
            if (t && t->type() == colour) ++count;
        auto& rec = GemBoxModel::gemsCollection[colour];
        if (count > 0) rec._totalCollected += count;
        if (GemBoxModel::isChoicePowerUpByColor(colour)) BoardServices::get().updateGemCollection(colour);
        const int limit = PowerUpDict::getPowerUpLimitByColor(colour);
        if (limit > 0 && rec._totalCollected - rec._latestPowerUpCollected >= limit) {
            rec._latestPowerUpCollected = rec._totalCollected;
            if (auto gem = spawnGemPowerUps(colour)) box->onPowerupSpaw.dispatch(gem);
        }
    });
    m_conns += box->onClickError.add([] {});
}

void CollectionRecorder::doDeactive() { m_conns.clear(); }

std::shared_ptr<Gem> CollectionRecorder::spawnGemPowerUps(const std::string& colour) {
    if (!GemBoxModel::isChoicePowerUpByColor(colour)) return nullptr;
    GemBox* box = gemBox();
    if (!box) return nullptr;
    const std::string powerUp = PowerUpDict::typeColorToPowerUps().at(colour);
    auto& sv = BoardServices::get();
    GemBoxModel::addPowerUpSpawn(powerUp);
    sv.playSound("Meteor_Spawn");
    const int rows = GemBoxModel::ROWS;
    std::shared_ptr<Gem> spawned;
    auto placeNew = [&](int col, int row) {
        auto g = TilePool::fetchGem(powerUp);
        g->setPosition(col * GemBoxModel::TILE_SIZE, row * GemBoxModel::TILE_SIZE);
        g->moveTo(col, row, true);
        box->addGem(g);
        return g;
    };
    auto take = [&](const std::shared_ptr<Tile>& t) {
        if (t->isDirt()) {
            const int c = t->col(), r = t->row();
            TilePool::recycle(t);
            spawned = placeNew(c, r);
        } else {
            t->setType(powerUp);
            spawned = std::static_pointer_cast<Gem>(t);
        }
    };
    if (powerUp != TileType::CROSS_NOVA) {
        int first = 0, last = rows - GameConfig::DirtRowsCount - 1;
        if (powerUp == TileType::FIREBALL) {
            first = std::max(0, rows - 6);
            last = rows - 4;
        }
        std::vector<std::shared_ptr<Tile>> candidates;
        std::vector<std::pair<int, int>> empty;
        for (int r = first; r <= last; ++r)
            for (int c = 0; c < GemBoxModel::COLS; ++c) {
                auto t = GemBoxModel::getTilePtr(c, r);
                if (!t) {
                    if (GemBoxModel::isValidTile(c, r)) empty.emplace_back(c, r);
                    continue;
                }
                if (t->isGem() && !t->isCommonGem()) continue;
                if (auto* d = dynamic_cast<Dirt*>(t.get()); d && (!d->hiddenType().empty() || d->superKalith()))
                    continue;
                candidates.push_back(t);
            }
        if (!candidates.empty()) {
            take(candidates[static_cast<size_t>(
                std::clamp(BoardRandom::RandRangeInt(0, static_cast<int>(candidates.size())), 0,
                           static_cast<int>(candidates.size()) - 1))]);
        } else if (!empty.empty()) {
            auto [c, r] = empty[BoardRandom::runtimeIndex(empty.size())];
            spawned = placeNew(c, r);
        }
    } else {
        auto candidates = GemBoxModel::findTileByType({TileType::DirtNormal});
        if (candidates.empty()) candidates = GemBoxModel::findTileByType(TileType::COMMON_GEMS());
        if (candidates.empty()) candidates = GemBoxModel::findTileByType({TileType::DirtIron, TileType::DirtLavaStone});
        if (!candidates.empty())
            take(candidates[static_cast<size_t>(
                std::clamp(BoardRandom::RandRangeInt(0, static_cast<int>(candidates.size())), 0,
                           static_cast<int>(candidates.size()) - 1))]);
    }
    if (!spawned) return nullptr;
    auto from = sv.getPosOfPowerUpBar(colour);
    box->onForceDropdown.dispatch();
    const std::string back = PowerUpDict::typePowerUpToColors().count(spawned->type())
                                 ? PowerUpDict::typePowerUpToColors().at(spawned->type())
                                 : colour;
    auto centre = GemBoxModel::getTiledCenter(spawned->col(), spawned->row());
    double sx = 0, sy = 0;
    box->container()->localToGlobal(centre.x, centre.y, sx, sy);
    sv.powerUpSpawnEffect(sx, sy, from, "PowerUpSpawn" + back + GameConfig::POWER_UP_EFFECT_SUFFIX, back);
    platform::setTimeout([sx, sy, back] { BoardServices::get().powerUpTriggerEffect(sx, sy, "PowerUpTrigger" + back); },
                         static_cast<int64_t>(GameConfig::POWER_UP_SPAWN_TIME * 1000));
    return spawned;
}

}  // namespace qrx
