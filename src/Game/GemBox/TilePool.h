#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qrx {

class Tile;
class Gem;
class Dirt;

/// Process-wide pools of recycled gems and dirts, the gems put aside by a
/// drill-down for their cells, and the colour of new gems.
class TilePool {
public:
    /// Caps of the pools; the play scene sets them before every round.
    static inline int MAX_GEM_LENGTH = 120;
    static inline int MAX_DIRT_LENGTH = 40;
    /// Recycled plain gems ready for reuse, oldest first (taken from the front).
    static inline std::deque<std::shared_ptr<Gem>> gems;

    static void init();
    static void dispose();
    /// A tile of the kind (a random colour or dirt without one), pooled or new.
    static std::shared_ptr<Tile> fetch(const std::string& kind = {}, bool gem = true);
    static std::shared_ptr<Gem> fetchGem(const std::string& kind = {});
    static void recycle(const std::shared_ptr<Tile>& tile);
    static void storeGem(const std::shared_ptr<Gem>& gem);
    static std::shared_ptr<Gem> fetchOldGem(int col, int row);
    /// Colour of a new gem: no "Green" before the board was first ready.
    static const std::string& randomGemColor();

    static const std::vector<std::shared_ptr<Dirt>>& dirtPool() { return s_dirts; }
    static size_t storedGemCount() { return s_stored.size(); }
    static void resetProcessState();

private:
    static std::shared_ptr<Tile> makeNew(const std::string& kind, bool gem);
    /// Puts a recycled tile back in its pool a moment later (one timer for a
    /// run of returns asked in a row).
    static void returnLater(const std::shared_ptr<Tile>& tile);
    /// The return itself: unless the pools were reset since, or the tile was
    /// taken up or disposed meanwhile.
    static void settleReturn(const std::shared_ptr<Tile>& tile, int generation);
    static inline std::vector<std::shared_ptr<Dirt>> s_dirts;
    /// Gems put aside by a drill-down, by cell (row-major index).
    static inline std::map<int64_t, std::shared_ptr<Gem>> s_stored;
    static inline int s_generation = 0;
};

}  // namespace qrx
