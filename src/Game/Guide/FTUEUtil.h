#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qrx {

class Dirt;
class Gem;
class Tile;

/// The tutorial's board searches and changes: a playable group (three or
/// more touching gems of one colour) in an area or next to given tiles with
/// its hint circles, recolouring so that one comes into being, the dirts
/// above the line and the tiles of a type. Class-wide functions over the
/// round's board model.
class FTUEUtil {
public:
    using Tiles = std::vector<std::shared_ptr<Tile>>;
    static constexpr int PLAYABLE = 3;

    /// The gem's group by a depth-first fill (self, up, down, left, right);
    /// a gem that is not plain is a group of itself alone.
    static Tiles findClickableMatches(Tile* gem, bool explodableOnly = true, Tiles* result = nullptr);
    /// Hints the first qualifying group (or a power-up of `gemType`), scanned
    /// from the bottom row up, left to right; 0 as right column or bottom row
    /// means the far edge.
    static bool hintClicks(int leftCol = 0, int rightCol = 0, int topRow = 0, int bottomRow = 0,
                           bool nextToDirt = false, bool anyState = false, const std::string& gemType = "",
                           bool reshow = false);
    /// Hints the first playable group touching one of `tiles` (each tile, then its four sides).
    static bool hintClicksAroundTiles(const Tiles& tiles, int leftCol = 0, int rightCol = 0, int topRow = 0,
                                      int bottomRow = 0, bool anyState = false);
    /// Finds the first tile of `targetType` (or dirt hiding it), top row
    /// first, with a playable group beside it; hints that group.
    static std::shared_ptr<Tile> hintClicksAroundTile(int leftCol = 0, int rightCol = 0, int topRow = 0,
                                                      int bottomRow = 0, bool anyState = false,
                                                      const std::string& targetType = "");
    /// Paints a plus of up to five plain gems around a random cell of
    /// [topRow, bottomRow) x [leftCol, rightCol) with `tileType`.
    static void changeGemsToSameColorInArea(const std::string& tileType, int leftCol = 0, int rightCol = 0,
                                            int topRow = 0, int bottomRow = 0);
    /// Repaints gems next to the dirts so that a group forms (two passes).
    static void changeGemsToSameColorOnDirts(int count, const std::vector<std::shared_ptr<Dirt>>& dirts);
    /// The dirts of the top two rows of the dirt band, the upper row first.
    static std::vector<std::shared_ptr<Dirt>> getDirtsAbove();
    /// The board's tiles of `type` whose row lies in [minRow, maxRow]; with a
    /// hidden type, only dirt tiles that hide exactly that.
    static Tiles getTilesByTileType(const std::string& type, int minRow, int maxRow,
                                    const std::optional<std::string>& hiddenType = std::nullopt);
    /// Takes every hint circle off the screen.
    static void hideClickHints();
    static int getLimitRange(int value, int low, int high);
    /// Whether recolouring may give this type to a gem: a plain colour or a power-up.
    static bool isPaintableType(const std::string& type);
};

}  // namespace qrx
