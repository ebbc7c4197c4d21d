#include "Game/GemBox/TilePool.h"

#include <algorithm>

#include "Game/GemBox/BoardRandom.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/GemBox/TileType.h"
#include "Game/GemBox/tile/Dirt.h"
#include "Game/GemBox/tile/Gem.h"
#include "Game/GemBox/tile/SuperKalith.h"
#include "GameClassFactory.h"
#include "platform/core/Singleton.h"
#include "platform/time/Scheduler.h"

namespace qrx {

namespace {
int64_t cellKey(int col, int row) { return (static_cast<int64_t>(row) << 32) + static_cast<uint32_t>(col); }
void registerReset() {
    static const platform::ProcessResetHook resetHook([] { TilePool::resetProcessState(); });
}
}  // namespace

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
        t->setType(kind);
        return t;
    }
    if (!gem && !s_dirts.empty()) {
        auto t = s_dirts.front();
        s_dirts.erase(s_dirts.begin());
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
            platform::setTimeout(
                [gem, gen] {
                    if (gen != s_generation) return;
                    gem->poolReturnGeneration = -1;
                    if (gem->disposed() || gem->state != TileState::REGENERATING) return;
                    if (std::find(gems.begin(), gems.end(), gem) == gems.end()) gems.push_back(gem);
                },
                100);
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
        platform::setTimeout(
            [dirt, gen] {
                if (gen != s_generation) return;
                dirt->poolReturnGeneration = -1;
                if (dirt->disposed() || dirt->state != TileState::REGENERATING) return;
                if (std::find(s_dirts.begin(), s_dirts.end(), dirt) == s_dirts.end()) s_dirts.push_back(dirt);
            },
            100);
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
