/*
 * Connects to the board's tile-exploded signal while active and passes each non-null tile that
 * typeMatched() accepts to doPlayEffect().
 */
#include "Game/GemBox/component/effect/EffectBase.h"

#include "Game/GemBox/GemBox.h"

namespace qrx {

void EffectBase::doActive() {
    if (GemBox* box = gemBox())
        m_conn = box->onTileExploded.add([this](const TilePtr& tile, const TilePtr& hitter) {
            if (tile && typeMatched(tile, hitter)) doPlayEffect(tile, hitter);
        });
}

void EffectBase::doDeactive() { m_conn.disconnect(); }

}  // namespace qrx
