#include "Game/Guide/Guide.h"

#include "Engine/GlobalEngine.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/tile/Tile.h"
#include "Game/Guide/GuideMask.h"
#include "config/Global.h"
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
    const double T = GemBoxModel::TILE_SIZE;
    for (const auto& t : tiles) {
        if (!t || !t->parent()) continue;
        double x0 = t->col() * T, y0 = t->row() * T, x1 = x0 + T, y1 = y0 + T;
        t->parent()->localToGlobal(x0, y0, x0, y0);
        t->parent()->localToGlobal(x1, y1, x1, y1);
        holes.push_back({x0, y0, x1 - x0, y1 - y0});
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
