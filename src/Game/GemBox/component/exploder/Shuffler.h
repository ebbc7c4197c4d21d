#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Game/GemBox/component/exploder/Exploder.h"

namespace qrx {

/// The scramble shuffle: brings gems of one colour next to each dirt and
/// moves every other gem to a random place. Dirts and friend gems never move
/// and no gem changes its colour.
class Shuffler : public Exploder {
public:
    Shuffler() {
        handleTypes = {"ScrambleBomb"};
        explodeTheOriginGem = false;
    }
    /// One shuffle of the whole board.
    void shuffle();

protected:
    void doExplode(const TilePtr& tile, const TileListPtr& group) override;
    /// After each shuffle (the phone reports the use).
    virtual void afterShuffle() {}

private:
    struct Pass {
        std::map<std::string, std::vector<TilePtr>> typeLists;
        std::vector<std::string> typeOrder;
        std::vector<TilePtr> dirtList;
        std::set<int> scanned;
        std::set<const Tile*> claimed;
        std::vector<std::pair<TilePtr, int>> movers;
        std::set<int> destinations;
    };
    void scan(Pass& pass, int col, int row, int budget, std::string colour);
};

}  // namespace qrx
