/*
 * Passes the accepted tap's group size, then the tapped gem, to the board services.
 */
#include "Game/GemBox/component/ClickChecker_iOS_iPhone.h"

#include "Game/GemBox/BoardServices.h"
#include "Game/GemBox/tile/Gem.h"

namespace qrx {

void ClickChecker_iOS_iPhone::afterAccepted(const std::shared_ptr<Gem>& gem, const TileListPtr& group) {
    auto& sv = BoardServices::get();
    // A null group is reported as size 0.
    sv.checkGemMatch(group ? static_cast<int>(group->size()) : 0);
    sv.checkGemMatchOrder(*gem);
}

}  // namespace qrx
