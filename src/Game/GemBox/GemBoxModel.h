#pragma once
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "Game/Core/BoardClip.h"
#include "Game/Core/kalith_internal.h"
#include "Game/GemBox/GemCollection.h"
#include "Game/GemBox/tile/TileList.h"

namespace qrx {

class Tile;
class Gem;
class Dirt;
class GemBox;

/// The values of the model's own counts and flags, each written once here.
namespace gemboxmodel {
/// What every new board starts from (`init`; also the process reset).
struct RoundStart {
    bool dropdownLocked = false;
    bool regenerateLocked = false;
    double scoreMultiper = 1;
    int drillDownBonus = 0;
    int lastScoreForDrillDown = 0;
    int specialGemBonus = 0;
    int powerUpBonus = 0;
    int kalithGemNumber = 0;
    int superKalithNumber = 0;
    int drillDepth = 0;
    int dirtRowsDestroyed = 0;
    int nextFriendInDirtDepth = -1;
    int lastFriendInDirtDepth = -1;
    int rushModeTimesCount = 0;
    int totalClick = 0;
    bool timesUp = true;
    double score = 0;
    double gold = 0;
    int shakeTime = 0;
};
/// The rest, at load time (the process reset only: a new board keeps them).
struct LoadTime {
    int COLS = 10;
    int ROWS = 12;
    int DIRT_ROWS = 4;
    int TILE_SIZE = 40;
    int rushModeAccumulatePoints = 0;
    int timeLeft = 0;
    int timeTotal = 0;
    double gameStartTime = -1;
    bool pauseGame = false;
    bool quitGameManual = false;
    bool restartGameManual = false;
    bool superFreezeEnabled = false;
    bool superKalithRushEnabled = false;
    bool superLastHurrahEnabled = false;
    bool clickable = false;
    bool timeLocked = false;
    bool timeLockedByFTUE = false;
    bool hasTimeLockTrigger = false;
    int visitStamp = 0;
    int emptyPlayCells = 0;
    int64_t moverClock = 0;
};
}  // namespace gemboxmodel

/// The board's process-wide model: the grid of the current board, the
/// dirt rows, moving tiles, locks, the round's counters and the searches.
/// One board is bound at a time (`init` with it, `dispose` after it).
class GemBoxModel {
    static inline gemboxmodel::RoundStart s_round{};
    static inline gemboxmodel::LoadTime s_load{};

public:
    struct Point {
        double x = 0;
        double y = 0;
    };
    using CollapseMap = std::map<int, std::vector<int>>;

    // Grid geometry, set by the play scene before it creates a board.
    static constexpr int& COLS = s_load.COLS;
    static constexpr int& ROWS = s_load.ROWS;
    static constexpr int& DIRT_ROWS = s_load.DIRT_ROWS;
    static constexpr int& TILE_SIZE = s_load.TILE_SIZE;

    /// (column step, row step): self, up, down, left, right, then the diagonals.
    static constexpr int DIRECTIONS[9][2] = {{0, 0},   {0, -1}, {0, 1},  {-1, 0}, {1, 0},
                                             {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

    // kalith_internal: the grid, row-major, COLS x (ROWS + DIRT_ROWS) cells.
    static inline std::vector<std::shared_ptr<Tile>> _tiles;
    static inline std::map<int, std::vector<std::shared_ptr<Dirt>>> _dirts;

    // Round state.
    /// One place of the falling tiles' list: the tile and when its wait ends.
    struct MoverSlot {
        /// Null once the slot is empty.
        std::shared_ptr<Tile> tile;
        /// The movers' clock at which the tile's wait ends (its
        /// `MoveSpec::wakeAt`) while it is on the list. A slot it left
        /// during a walk has the least value (met and read: the tile steps
        /// from there only when sent on meanwhile), an empty slot the
        /// greatest (passed unread, like a wait).
        int64_t wake = 0;
    };
    /// The falling tiles in the order they step; each knows its slot
    /// (`Tile::moverSlot`). A tile that leaves leaves an empty slot (null);
    /// the slots are closed up in one pass once they are half the list, and
    /// never while a `MoverWalk` runs: read it through `hasMovers`. During a
    /// walk a tile that leaves stays in its slot, dead (its `moverSlot` no
    /// longer names it), until the walk ends. Written only through
    /// `joinMovers`, `leaveMovers` and `clearMovers`.
    static inline std::vector<MoverSlot> movingTiles;
    /// Whether any tile is falling (empty slots not counted).
    static bool hasMovers() { return movingTiles.size() > s_moverHoles; }
    /// Puts a tile (its move set) at the end of `movingTiles` unless it is on
    /// it already, and sets when the move's wait of `delay` ms ends
    /// (`MoveSpec::wakeAt`): that many ms of ticks from the first walk that
    /// meets the tile, this one when a walk runs and still has the tile
    /// ahead, else the next.
    static void joinMovers(const std::shared_ptr<Tile>& tile, int delay);
    /// The falling tiles' clock, ms: each walk of the movers' list moves it
    /// on by a tick at its end. A tile met while its wake is ahead of it
    /// waits (the countdown of a delay in ticks, with nothing to write).
    static int64_t moverClock() { return s_moverClock; }
    /// A walk of the list is over: the clock moves on by a tick.
    static void tickMovers();
    /// Takes a tile off `movingTiles` (nothing when it is not on it); while a
    /// `MoverWalk` runs its slot keeps it until the walk ends.
    static void leaveMovers(Tile* tile);
    /// Takes every tile off `movingTiles`, kept in their slots like `leaveMovers`'.
    static void clearMovers();
    /// A walk over `movingTiles` by slot (`TileMover::tick`): while one runs,
    /// no slot loses its tile and new movers join at the end, so slots
    /// 0..n-1 of a list of n at the walk's start hold what they held then,
    /// and every one of those tiles outlives the outermost walk.
    class MoverWalk {
    public:
        MoverWalk() {
            if (s_moverWalks++ == 0) s_walkEnd = movingTiles.size();
        }
        ~MoverWalk();
        /// The walk meets slot `slot` (moves sent from there count their
        /// waits from this walk for the tiles it has still to meet).
        void at(size_t slot) const { s_walkAt = slot; }
        MoverWalk(const MoverWalk&) = delete;
        MoverWalk& operator=(const MoverWalk&) = delete;
    };
    static inline std::vector<int> lockedCols;
    /// Row locks are counted: a row stays locked until each `lockRow` of it
    /// has had its `unlockRow` (a rush burn and a sweep may hold one row).
    static void lockRow(int row);
    /// Drops one lock of `row`; false when the row held none.
    static bool unlockRow(int row);
    /// Asked for every cell of every column each frame: inline, and a
    /// board without locks answers at once.
    static bool rowLocked(int row) {
        return !s_lockedRows.empty() && std::find(s_lockedRows.begin(), s_lockedRows.end(), row) != s_lockedRows.end();
    }
    /// Every lock held, one entry a lock, in locking order.
    static const std::vector<int>& lockedRows() { return s_lockedRows; }
    static constexpr bool& dropdownLocked = s_round.dropdownLocked;
    static constexpr bool& regenerateLocked = s_round.regenerateLocked;
    static inline std::map<std::string, int> CollectionDelta;
    static inline std::map<std::string, GemCollection> gemsCollection;
    static constexpr double& scoreMultiper = s_round.scoreMultiper;
    static constexpr int& drillDownBonus = s_round.drillDownBonus;
    static constexpr int& lastScoreForDrillDown = s_round.lastScoreForDrillDown;
    static constexpr int& specialGemBonus = s_round.specialGemBonus;
    static constexpr int& powerUpBonus = s_round.powerUpBonus;
    static constexpr int& kalithGemNumber = s_round.kalithGemNumber;
    static constexpr int& superKalithNumber = s_round.superKalithNumber;
    static constexpr int& drillDepth = s_round.drillDepth;
    static constexpr int& dirtRowsDestroyed = s_round.dirtRowsDestroyed;
    static inline std::vector<int> depthOfSuperKaliths;
    static inline std::vector<std::vector<std::string>> generatedDirtNamesByDepth;
    static constexpr int& nextFriendInDirtDepth = s_round.nextFriendInDirtDepth;
    static constexpr int& lastFriendInDirtDepth = s_round.lastFriendInDirtDepth;
    static inline std::vector<std::string> friendUidsWillHelp;
    static inline std::vector<std::string> friendUidsToThank;
    static constexpr int& rushModeAccumulatePoints = s_load.rushModeAccumulatePoints;
    static constexpr int& rushModeTimesCount = s_round.rushModeTimesCount;
    static constexpr int& totalClick = s_round.totalClick;
    static constexpr int& timeLeft = s_load.timeLeft;
    static constexpr int& timeTotal = s_load.timeTotal;
    static constexpr bool& timesUp = s_round.timesUp;
    static constexpr double& gameStartTime = s_load.gameStartTime;
    static constexpr bool& pauseGame = s_load.pauseGame;
    static constexpr bool& quitGameManual = s_load.quitGameManual;
    static constexpr bool& restartGameManual = s_load.restartGameManual;
    static inline std::vector<Point> restrictPos;
    static inline std::vector<std::shared_ptr<BoardClip>> hintClipArray;
    /// Power-ups chosen before the round; unset means none were chosen.
    static inline std::shared_ptr<std::vector<std::string>> choicePowerUps;
    static constexpr bool& superFreezeEnabled = s_load.superFreezeEnabled;
    static constexpr bool& superKalithRushEnabled = s_load.superKalithRushEnabled;
    static constexpr bool& superLastHurrahEnabled = s_load.superLastHurrahEnabled;

    // Counters held in holders of their own.
    static double score() { return s_score; }
    static void setScore(double v) { s_score = v; }
    static void addScore(double v) { s_score += v; }
    static double GoldDelta() { return s_gold; }
    static void setGoldDelta(double v) { s_gold = v; }
    static void addGoldDelta(double v) { s_gold += v; }
    /// Milliseconds of board shake left; a fraction stores as its whole part.
    static int shakeTime() { return s_shakeTime; }
    static void setShakeTime(double ms) { s_shakeTime = static_cast<int>(ms); }

    static void addPowerUpSpawn(const std::string& type) { ++s_spawns[type]; }
    static void addPowerUpUse(const std::string& type) { ++s_uses[type]; }
    static int getPowerUpSpawnCount(const std::string& type);
    static int getPowerUpUseCount(const std::string& type);
    static const std::map<std::string, std::string>& getPowerUpToCounterName();
    static void addFriendsSpawnDepth(int d) { s_friendSpawnDepths.push_back(d); }
    static const std::vector<int>& getFriendsSpawnDepth() { return s_friendSpawnDepths; }

    // Flags.
    /// Reads false while time is frozen; otherwise the stored flag.
    static bool clickable();
    static void setClickable(bool v) { s_clickable = v; }
    static bool timeFreezed();
    static bool isTimeUp();
    static bool timeLocked() { return s_timeLocked; }
    static bool timeLockedByFTUE() { return s_timeLockedByFTUE; }
    static void setTimeLocked(bool value, const std::string& trigger = "default");
    static bool inRegenerating();

    // Grid and geometry.
    static GemBox* gemBox() { return s_gemBox; }
    static const std::vector<std::shared_ptr<Tile>>& tiles() { return _tiles; }
    static const std::map<int, std::vector<std::shared_ptr<Dirt>>>& dirts() { return _dirts; }
    static bool isValidTile(int col, int row) { return col >= 0 && col < COLS && row >= 0 && row < ROWS + DIRT_ROWS; }
    static Tile* getTile(int col, int row) {
        return isValidTile(col, row) ? _tiles[static_cast<size_t>(row * COLS + col)].get() : nullptr;
    }
    static std::shared_ptr<Tile> getTilePtr(int col, int row);
    static Tile* getTileAt(double x, double y);
    static Point getTiledPos(int col, int row);
    static Point getTiledCenter(int col, int row);
    /// Puts the tile into the cell of its own col and row. A cell that holds
    /// another tile is left alone: the call is refused (reported) and false.
    static bool addTile(const std::shared_ptr<Tile>& tile);
    /// The same, handing the pointer over: null when the tile is placed, the
    /// pointer given back when it is refused.
    static std::shared_ptr<Tile> addTileOrReturn(std::shared_ptr<Tile> tile);
    /// Empties the tile's cell only if it holds this very tile; says so.
    static bool removeTile(Tile* tile) { return takeTile(tile) != nullptr; }
    /// `removeTile` handing over the grid's own pointer to the tile (null
    /// when its cell did not hold it): a move carries it to the new cell.
    static std::shared_ptr<Tile> takeTile(Tile* tile);
    /// Empty cells of the play rows (0 to ROWS - 1), kept by every write of
    /// the grid: `init`, `addTile`, `removeTile` and `dispose`.
    static int emptyPlayCells() { return s_emptyPlayCells; }
    /// The same in one column (0 for a column off the grid).
    static int emptyPlayCells(int col) {
        return col >= 0 && col < static_cast<int>(s_emptyInCol.size()) ? s_emptyInCol[static_cast<size_t>(col)] : 0;
    }
    /// True while the tile is alive and its cell holds it (a stale trigger is not).
    static bool isInPlay(const Tile* tile);
    /// Whether a plain gem joins a group a search meets it in (not popping,
    /// at rest and shown on the board).
    static bool joinsGroups(const Gem* gem);
    static std::vector<std::shared_ptr<Tile>> getTilesInCol(int col);
    static std::vector<std::shared_ptr<Gem>> powerUpsInBox();
    static bool isChoicePowerUpByColor(const std::string& colour);

    // Searches.
    /// The 4-connected same-colour group of a plain gem (see the board rules).
    static TileList& findNeighbors(Gem* gem, bool includeDiag, TileList& result, bool recursion = true,
                                   bool excludeNotExplodable = true, bool ignoreRushMode = false, int mark = 0);
    static TileListPtr findNeighbors(Gem* gem);
    static std::vector<std::shared_ptr<Dirt>> findDirtNeighbors(const std::vector<std::shared_ptr<Tile>>& tiles,
                                                                bool explodableOnly = true);
    static std::vector<std::shared_ptr<Tile>> findCross(Gem* gem);
    static std::vector<std::shared_ptr<Tile>> findRect(int col, int row, int radius = 1);
    static std::vector<std::shared_ptr<Tile>> findTileByType(const std::vector<std::string>& types);
    static bool hasFriendOrFriendInDirt();
    static std::shared_ptr<Dirt> getAReadyTileForFID();
    /// Damages (by default kills) one tile; at 0 health recycles and reports it.
    static void explodeOneTile(const std::shared_ptr<Tile>& tile, const std::shared_ptr<Gem>& source = nullptr,
                               int hurt = -1);
    static bool ifNeedDrilldown();
    static int rowsToDrill() { return dirtRowsDestroyed == 3 ? 2 : dirtRowsDestroyed; }
    /// A weighted draw from a roll table's `roll` rows; "" when the weights sum to 0.
    static std::string getRandomNameFromRollTable(pugi::xml_node rollTable);
    /// The COLS names of one depth: roll tables resolved, "1" cells shuffled.
    /// Throws (a configuration fault) when a list is shorter than COLS.
    static std::vector<std::string> getDirtFinalNames(const std::vector<std::string>& data,
                                                      std::vector<std::string>& names);
    static int getNextFriendInDirtDepth();

    /// Binds the board and resets the round state.
    static void init(GemBox* board);
    /// Disposes the tiles still in the grid and releases the board.
    static void dispose();
    /// Load-time values of everything (process reset).
    static void resetProcessState();

private:
    static inline GemBox* s_gemBox = nullptr;
    static constexpr int& s_emptyPlayCells = s_load.emptyPlayCells;
    static inline std::vector<int> s_emptyInCol;  ///< `s_emptyPlayCells` by column
    static constexpr double& s_score = s_round.score;
    static constexpr double& s_gold = s_round.gold;
    static constexpr int& s_shakeTime = s_round.shakeTime;
    static constexpr bool& s_clickable = s_load.clickable;
    static inline std::vector<int> s_lockedRows;
    static constexpr bool& s_timeLocked = s_load.timeLocked;
    static constexpr bool& s_timeLockedByFTUE = s_load.timeLockedByFTUE;
    static inline std::string s_lastTimeLockTrigger;
    static constexpr bool& s_hasTimeLockTrigger = s_load.hasTimeLockTrigger;
    static inline std::map<std::string, int> s_spawns;
    static inline std::map<std::string, int> s_uses;
    static inline std::vector<int> s_friendSpawnDepths;
    static constexpr int& s_visitStamp = s_load.visitStamp;
    static inline std::vector<Gem*> s_stack;
    static inline std::vector<Gem*> s_rushCandidates;
    static inline int s_moverWalks = 0;
    static inline size_t s_moverHoles = 0;               ///< empty slots in `movingTiles`
    static inline size_t s_firstMoverHole = SIZE_MAX;    ///< the first of them
    static inline std::vector<size_t> s_deadMoverSlots;  ///< left during a walk, emptied at its end
    static constexpr int64_t& s_moverClock = s_load.moverClock;
    static inline size_t s_walkAt = 0;   ///< the slot the outermost walk meets
    static inline size_t s_walkEnd = 0;  ///< the list's size at its start
    /// Whether the running walk has still to meet the tile (a slot it held
    /// at the walk's start, past the walk's place).
    static bool aheadInWalk(const Tile* tile);
    template <class P>
    static bool placeTile(P&& tile);
    /// Closes up the empty slots of `movingTiles` once they are half of it.
    static void closeUpMovers();
    /// The search of findNeighbors: calls onMember(cell) for each member
    /// found; with `rush`, other plain gems met go to s_rushCandidates.
    template <class OnMember>
    static void walkGroup(Gem* gem, bool includeDiag, bool excludeNotExplodable, bool rush, int mark,
                          OnMember&& onMember);
};

}  // namespace qrx
