#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qrx {

class Tile;

/// The tutorial's board helpers.
class FTUEUtil {
public:
    /// The board's tiles of `type` whose row lies in [minRow, maxRow]; with a
    /// hidden type, only dirt tiles that hide exactly that.
    static std::vector<std::shared_ptr<Tile>> getTilesByTileType(const std::string& type, int minRow, int maxRow,
                                                                 const std::optional<std::string>& hiddenType);
};

}  // namespace qrx
