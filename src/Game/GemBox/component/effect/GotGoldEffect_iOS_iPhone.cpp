#include "Game/GemBox/component/effect/GotGoldEffect_iOS_iPhone.h"

#include "Game/GemBox/BoardServices.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/tile/Dirt.h"
#include "config/GameConfig.h"
#include "platform/time/Scheduler.h"

namespace qrx {

void GotGoldEffect_iOS_iPhone::doPlayEffect(const TilePtr& tile, const TilePtr&) {
    GemBoxModel::addGoldDelta(GameConfig::GOLD_OBTAIN_FOR_DIRTGOLD);
    std::shared_ptr<BoardClip> clip = static_cast<Dirt&>(*tile).hiddenDisplay();
    // The text follows the end of the 0.3 s flight to the score bar.
    platform::setTimeout(
        [clip] {
            BoardServices::get().updateScoreBarGoldText(
                std::to_string(static_cast<long long>(GemBoxModel::GoldDelta())), clip.get());
        },
        300);
}

}  // namespace qrx
