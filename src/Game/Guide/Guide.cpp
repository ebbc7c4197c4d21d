#include "Game/Guide/Guide.h"

#include "Defines.h"
#include "Engine/GlobalEngine.h"
#include "Game/Classes/GameBoard.h"
#include "Game/GemBox/tile/Tile.h"
#include "Game/Guide/GuideMask.h"
#include "Global.h"
#include "platform/core/ErrorSink.h"
#include "platform/display/Stage.h"

namespace qrx {

Guide::~Guide() = default;

void Guide::displaySpotLightOnTiles(const std::vector<std::shared_ptr<Tile>>& tiles, int /*style*/, int mode,
                                    double opacity) {
    if (m_mask) {
        platform::ErrorSink::report("Guide", "Spotlight applied twice!");
        return;
    }
    auto* stage = engine::GlobalEngine::stage;
    if (!stage) return;
    // Each hole is one tile, centred on the tile's cell, in stage pixels.
    std::vector<platform::Rectangle> holes;
    const double size = GameBoard::TileSize * (Defines::scaleXY > 0 ? Defines::scaleXY : 1);
    for (const auto& t : tiles) {
        if (!t || !t->parent()) continue;
        double cx = t->col() * GameBoard::TileSize + GameBoard::TileSize / 2.0;
        double cy = t->row() * GameBoard::TileSize + GameBoard::TileSize / 2.0;
        t->parent()->localToGlobal(cx, cy, cx, cy);
        holes.push_back({cx - size / 2, cy - size / 2, size, size});
    }
    m_mask = std::make_shared<GuideMask>(stage->stageWidth(), stage->stageHeight(), holes, opacity);
    if (mode != GuideConstants::MASK_GAME) m_mask->clearEventListener();
    auto layer = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(stage->getChildByName("UI"));
    if (layer)
        layer->addChild(m_mask);
    else
        stage->addChild(m_mask);
}

void Guide::removeSpotLight() {
    if (m_mask && m_mask->parent()) m_mask->parent()->removeChild(m_mask.get());
    m_mask = nullptr;
}

}  // namespace qrx
