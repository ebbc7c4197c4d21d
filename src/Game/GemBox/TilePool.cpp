#include "Game/GemBox/TilePool.h"

#include <algorithm>

#include "Game/GemBox/BoardRandom.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/GemBox/TileType.h"
#include "Game/GemBox/tile/Dirt.h"
#include "Game/GemBox/tile/Gem.h"
#include "Game/GemBox/tile/SuperKalith.h"
#include "config/GameClassFactory.h"
#include "platform/core/Singleton.h"
#include "platform/time/Scheduler.h"

namespace qrx {

namespace {
int64_t cellKey(int col, int row) { return (static_cast<int64_t>(row) << 32) + static_cast<uint32_t>(col); }
void registerReset() {
    static const platform::ProcessResetHook resetHook([] { TilePool::resetProcessState(); });
}

/// Room made for a batch of returns at once: a pop returns its group together,
/// mostly fewer tiles than this.
constexpr size_t RETURN_BATCH_ROOM = 16;
/// A recycled tile joins its pool this long after it left the board.
constexpr int64_t RETURN_DELAY_MS = 100;

/// Returns asked one after another, with no other timer set between them,
/// are due at one moment and would fire one after another: one timer runs
/// them in the order they were asked. Any other timer set meanwhile starts
/// a new batch, so no timer due at the same moment changes its place among
/// them. (A pop of a dozen gems asks a dozen returns in a row.)
struct ReturnBatch {
    uint64_t timer = 0;
    int64_t due = 0;
    int generation = 0;
    std::shared_ptr<std::vector<std::shared_ptr<Tile>>> tiles;
};
ReturnBatch& returnBatch() {
    static ReturnBatch b;
    return b;
}
}  // namespace

void TilePool::returnLater(const std::shared_ptr<Tile>& tile) {
    auto& sched = platform::Scheduler::current();
    auto& batch = returnBatch();
    const int64_t due = sched.getTimer() + RETURN_DELAY_MS;
    if (batch.tiles && batch.due == due && batch.generation == s_generation && sched.isNewest(batch.timer)) {
        batch.tiles->push_back(tile);
        return;
    }
    batch.tiles = std::make_shared<std::vector<std::shared_ptr<Tile>>>();
    batch.tiles->reserve(RETURN_BATCH_ROOM);
    batch.tiles->push_back(tile);
    batch.due = due;
    batch.generation = s_generation;
    batch.timer = sched.setTimeout(
        [tiles = batch.tiles, gen = s_generation] {
            for (const auto& t : *tiles) settleReturn(t, gen);
            tiles->clear();  // the tiles are let go when the timer ends, as their own timers did
        },
        RETURN_DELAY_MS);
}

void TilePool::settleReturn(const std::shared_ptr<Tile>& tile, int gen) {
    if (gen != s_generation) return;
    tile->poolReturnGeneration = -1;
    if (tile->disposed() || tile->state != TileState::REGENERATING || tile->pooledGeneration == gen) return;
    if (tile->isGem()) {
        gems.push_back(std::static_pointer_cast<Gem>(tile));
    } else if (tile->isDirt()) {
        s_dirts.push_back(std::static_pointer_cast<Dirt>(tile));
    } else {
        return;
    }
    tile->pooledGeneration = gen;
}

void TilePool::resetProcessState() {
    gems.clear();
    s_dirts.clear();
    s_stored.clear();
    ++s_generation;
    MAX_GEM_LENGTH = 120;
    MAX_DIRT_LENGTH = 40;
}

void TilePool::init() {
    registerReset();
    gems.clear();
    s_dirts.clear();
    s_stored.clear();
    ++s_generation;
}

void TilePool::dispose() {
    auto g = std::move(gems);
    auto d = std::move(s_dirts);
    gems.clear();
    s_dirts.clear();
    for (auto& t : g) t->dispose();
    for (auto& t : d) t->dispose();
    s_stored.clear();
    ++s_generation;
}

const std::string& TilePool::randomGemColor() {
    const auto& c = TileType::COMMON_GEMS();
    const int n = GemBoxState::readyCount() == 0 ? 4 : 5;
    return c[static_cast<size_t>(std::clamp(BoardRandom::RandRangeInt(0, n), 0, n - 1))];
}

std::shared_ptr<Tile> TilePool::makeNew(const std::string& kind, bool gem) {
    Tile::initCoverPool();
    const ClassRef& cls = GameClassFactory::getInstance().getTrueClassNameByName(gem ? "Gem" : "Dirt");
    std::shared_ptr<Tile> t = cls.create<Tile>();
    t->setType(kind);
    return t;
}

std::shared_ptr<Tile> TilePool::fetch(const std::string& kindIn, bool gem) {
    std::string dirtKind;
    if (kindIn.empty() && !gem) dirtKind = TileType::randomDirt();
    const std::string& kind = !kindIn.empty() ? kindIn : gem ? randomGemColor() : dirtKind;
    if (gem && !gems.empty()) {
        auto t = std::move(gems.front());
        gems.pop_front();
        t->pooledGeneration = -1;
        t->setType(kind);
        return t;
    }
    if (!gem && !s_dirts.empty()) {
        auto t = s_dirts.front();
        s_dirts.erase(s_dirts.begin());
        t->pooledGeneration = -1;
        t->setType(kind);
        return t;
    }
    return makeNew(kind, gem);
}

std::shared_ptr<Gem> TilePool::fetchGem(const std::string& kind) {
    return std::static_pointer_cast<Gem>(fetch(kind, true));
}

void TilePool::recycle(const std::shared_ptr<Tile>& tile) {
    if (!tile) return;
    const int gen = s_generation;
    if (tile->isGem()) {
        auto gem = std::static_pointer_cast<Gem>(tile);
        gem->recycle();
        if (static_cast<int>(gems.size()) < MAX_GEM_LENGTH && gem->isCommonGem()) {
            if (gem->poolReturnGeneration == gen) return;
            gem->poolReturnGeneration = gen;
            returnLater(gem);
        } else {
            std::weak_ptr<Gem> weak = gem;
            platform::setTimeout(
                [weak] {
                    if (auto g = weak.lock())
                        if (g->state == TileState::REGENERATING) g->dispose();
                },
                20000);
        }
        return;
    }
    if (!tile->isDirt()) return;
    auto dirt = std::static_pointer_cast<Dirt>(tile);
    if (auto sk = dirt->superKalith()) {
        // Stays in its cell, hidden and without health, until the square is done.
        dirt->setVisible(false);
        sk->removeDirt(dirt.get());
        return;
    }
    dirt->recycle();
    if (static_cast<int>(s_dirts.size()) < MAX_DIRT_LENGTH) {
        if (dirt->poolReturnGeneration == gen) return;
        dirt->poolReturnGeneration = gen;
        returnLater(dirt);
    } else {
        std::weak_ptr<Dirt> weak = dirt;
        platform::setTimeout(
            [weak] {
                if (auto d = weak.lock())
                    if (d->state == TileState::REGENERATING) d->dispose();
            },
            10);
    }
}

void TilePool::storeGem(const std::shared_ptr<Gem>& gem) {
    if (!gem) return;
    gem->recycle();
    s_stored[cellKey(gem->col(), gem->row())] = gem;
}

std::shared_ptr<Gem> TilePool::fetchOldGem(int col, int row) {
    if (s_stored.empty()) return nullptr;
    auto it = s_stored.find(cellKey(col, row));
    if (it == s_stored.end()) return nullptr;
    auto gem = it->second;
    s_stored.erase(it);
    gem->init();
    return gem;
}

}  // namespace qrx
