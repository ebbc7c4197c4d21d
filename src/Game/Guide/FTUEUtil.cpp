#include "Game/Guide/FTUEUtil.h"

#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/tile/Dirt.h"

namespace qrx {

std::vector<std::shared_ptr<Tile>> FTUEUtil::getTilesByTileType(const std::string& type, int minRow, int maxRow,
                                                                const std::optional<std::string>& hiddenType) {
    std::vector<std::shared_ptr<Tile>> out;
    for (const auto& t : GemBoxModel::tiles()) {
        if (!t || t->type() != type || t->row() < minRow || t->row() > maxRow) continue;
        if (hiddenType) {
            const auto* dirt = t->isDirt() ? static_cast<const Dirt*>(t.get()) : nullptr;
            if (!dirt || dirt->hiddenType() != *hiddenType) continue;
        }
        out.push_back(t);
    }
    return out;
}

}  // namespace qrx
