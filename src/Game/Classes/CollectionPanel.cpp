/*
 * Flies a copy of a collected item's art from where the item is drawn to a landing point, then
 * reports the arrival by event. Both entry points go through flyToRightPosition() and then call
 * show(), even when no flight could start. The copy sits on the board's UI layer through two
 * chained tweens, and the event goes out when the second completes, so listeners hear of the item
 * after its flight.
 */
#include "Game/Classes/CollectionPanel.h"

#include "Game/Classes/Effects/EffectUtil.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/HudView.h"
#include "Game/Core/BoardClip.h"
#include "config/Defines.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Juggler.h"

namespace qrx {

namespace gpu = platform::gpu;

platform::gpu::Point CollectionPanel::getLandPosition(const std::string&) const { return localToGlobal({0, 0}); }

void CollectionPanel::addCollectable(const std::string& name, const BoardNode* display) {
    const pugi::xml_node info = GameConfig::getTreasureInfoByName(name);
    const std::string texture = info ? info.attribute("textureLarge").as_string() : "";
    // An unknown name and a treasure without large art both end here, with no flight and the panel
    // not shown.
    if (texture.empty()) return;
    flyToRightPosition(texture, display, false);
    show();
}

void CollectionPanel::addKalithXPGem(const BoardNode* display) {
    flyToRightPosition(KALITH_GEM_TEXTURE_NAME, display, true);
    show();
}

double CollectionPanel_iOS_iPhone::kalithHeight() const { return 280 * Defines::Offset_Ratio; }

// Used unconverted as a position on the UI layer, whereas the base class answers a global point.
platform::gpu::Point CollectionPanel_iOS_iPhone::getLandPosition(const std::string&) const {
    return {150 * Defines::Offset_Ratio, 20 * Defines::Offset_Ratio};
}

void CollectionPanel_iOS_iPhone::flyToRightPosition(const std::string& texture, const BoardNode* display,
                                                    bool sizeToDisplay) {
    auto* layer = Global::gameBoard ? Global::gameBoard->uiLayer().get() : nullptr;
    if (!display || !layer) return;
    const bool xp = texture == KALITH_GEM_TEXTURE_NAME;
    auto copy = EmbeddedArt::getGpuAssetInstance(xp ? "SuperKalith_gem_80" : texture);
    if (!copy) return;
    double sx = 0, sy = 0;
    display->localToGlobal(0, 0, sx, sy);
    const gpu::Point start = layer->globalToLocal({sx, sy});
    const double w0 = copy->width(), h0 = copy->height();
    if (sizeToDisplay && w0 > 0 && h0 > 0) {
        // The display's drawn size in scene units: its art at its own scale.
        double dw = w0, dh = h0;
        if (auto* clip = dynamic_cast<const BoardClip*>(display)) {
            if (const auto* frames = EmbeddedArt::getGpuAssetTexture(clip->art()); frames && !frames->empty()) {
                dw = frames->front()->width();
                dh = frames->front()->height();
            }
        }
        // Art 120 wide at scale 0.5 and a copy 80 wide give 120 * 0.5 / 80 = 0.75, so the copy is
        // drawn 60 wide. Scales of the display's ancestors are not counted.
        copy->setScaleX(dw * display->scaleX() / w0);
        copy->setScaleY(dh * display->scaleY() / h0);
    }
    copy->setPosition(start.x, start.y);
    layer->addChild(copy);
    const double w = w0 * copy->scaleX(), h = h0 * copy->scaleY();
    // A copy 60 wide at scale 0.75 shifts left by 60 * 0.25 = 15; at scale 1 the shift is zero.
    const double dx = w * (1 - copy->scaleX());
    double dy = h * (1 - copy->scaleY());
    const double scale = Defines::scaleXY > 0 ? Defines::scaleXY : 1;
    // A start whose bottom edge lies below the normal HUD height rises by a further full unscaled
    // height.
    if ((start.y + h) * scale > HudView::SIZE_NORMAL.y) dy += h0;
    const gpu::Point lift{start.x - dx, start.y - dy};
    const gpu::Point land = getLandPosition("");
    auto self = std::static_pointer_cast<CollectionPanel_iOS_iPhone>(shared_from_this());
    auto& clock = fx::juggler();
    auto leg = [](const std::shared_ptr<gpu::DisplayObject>& o, gpu::Point from, gpu::Point to) {
        return [o, from, to](double t) { o->setPosition(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t); };
    };
    auto first = clock.tween(0, 1, 0.3, leg(copy, start, lift));
    // The weak pointer keeps the flight from prolonging the panel's life; if the panel is gone,
    // the copy is still removed.
    first->onComplete = [copy, lift, land, leg, weak = std::weak_ptr<CollectionPanel_iOS_iPhone>(self), xp, texture] {
        auto second = fx::juggler().tween(0, 1, 0.3, leg(copy, lift, land));
        second->onComplete = [copy, weak, xp, texture] {
            if (auto panel = weak.lock()) {
                CollectionPanelEvent e(xp ? ADD_KALITH_XP_GEM : ADD_COLLECTABLE, xp ? "" : texture, copy);
                panel->dispatchEvent(e);
            }
            // Removed after the dispatch, so handlers get the copy while it is still on the layer.
            copy->removeFromParent();
        };
    };
}

}  // namespace qrx
