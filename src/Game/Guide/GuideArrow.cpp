/*
 * Shows one arrow picture on the stage and later fades it out. make stores the geometry and starts
 * the load, whose completion hands the art to place; place sizes it, picks a parent and, for a
 * limited life, schedules release. The active flag ties these together: once release has cleared
 * it, art that arrives late is not placed. The load and the timer hold weak pointers, so neither
 * keeps a dropped arrow alive.
 */
#include "Game/Guide/GuideArrow.h"

#include "Engine/Classes/Loader.h"
#include "Engine/Managers/LoadingManager.h"
#include "Game/Display/ui/UI.h"
#include "config/Global.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/DisplayTween.h"
#include "platform/display/Sprite.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/tween/Tween.h"

namespace qrx {

std::shared_ptr<GuideArrow> GuideArrow::make(const std::string& url, double x, double y, double width, double height,
                                             int direction, bool /*rotate*/, bool aboveHud, double life) {
    std::shared_ptr<GuideArrow> a(new GuideArrow());
    a->m_locX = x;
    a->m_locY = y;
    a->m_width = width;
    a->m_height = height;
    a->m_direction = direction;
    a->m_aboveHud = aboveHud;
    a->m_life = life;
    // Without an address there is no load, and the arrow stays without a picture until place is
    // called directly.
    if (url.empty()) return a;
    std::weak_ptr<GuideArrow> weak = a;
    try {
        a->m_loader = engine::LoadingManager::getInstance().load(
            url,
            [weak](platform::Event&) {
                auto self = weak.lock();
                if (!self || !self->m_active || !self->m_loader || !self->m_loader->content()) return;
                self->m_loaded = true;
                self->place(self->m_loader->content());
            },
            engine::LoadingManager::PRIORITY_HIGH);
    } catch (const std::exception&) {
        // A refused address: the arrow never shows.
    }
    return a;
}

GuideArrow::~GuideArrow() = default;

void GuideArrow::place(std::shared_ptr<platform::DisplayObject> art) {
    if (!m_active || !art) return;
    m_asset = std::move(art);
    // A width or height of 0 leaves that side of the art at its own size.
    if (m_width != 0) m_asset->setWidth(m_width);
    if (m_height != 0) m_asset->setHeight(m_height);
    // The art is turned only for ARROW_RIGHT, by half a circle; the other directions show it as
    // loaded.
    if (m_direction == ARROW_RIGHT) m_asset->setRotation(180);
    m_asset->setX(m_locX);
    m_asset->setY(m_locY);
    m_asset->setVisible(true);
    platform::DisplayObjectContainer* parent = nullptr;
    if (m_aboveHud && Global::gameGpuLayer)
        parent = Global::gameGpuLayer->nativeOverlay().get();
    else if (Global::ui)
        parent = Global::ui.get();
    // With neither an overlay nor a UI the arrow has art but no parent, so no life timer starts
    // and release has nothing to fade.
    if (!parent) return;
    parent->addChild(m_asset);
    if (m_aboveHud) parent->setChildIndex(m_asset.get(), parent->numChildren() - 1);
    m_container = parent;
    if (m_life != NEVER) {
        std::weak_ptr<GuideArrow> weak = weak_from_this();
        platform::Tween::delayedCall(m_life, [weak] {
            if (auto self = weak.lock()) self->release();
        });
    }
}

void GuideArrow::release() {
    // The life timer and an outside caller may both release the arrow; only the first call has an
    // effect.
    if (!m_active) return;
    m_active = false;
    if (!m_asset || !m_asset->parent()) return;
    // The tween holds the art rather than the arrow, so the fade finishes even if the arrow is
    // destroyed meanwhile. The parent is looked up again at the end because the art may have been
    // removed during the fade.
    auto asset = m_asset;
    platform::TweenVars v;
    v.onComplete = [asset] {
        if (auto* p = asset->parent()) p->removeChild(asset.get());
    };
    platform::Tween::to(asset, m_tweenTime, {{"alpha", 0.0}}, v);
}

platform::Point GuideArrow::getPosition() const {
    // The container is known only after placing; until then the stored point is returned
    // unconverted.
    if (m_container) return m_container->localToGlobal({m_locX, m_locY});
    return {m_locX, m_locY};
}

void GuideArrow::setPosition(double x, double y) {
    m_locX = x;
    m_locY = y;
    if (m_asset) {
        m_asset->setX(x);
        m_asset->setY(y);
    }
}

}  // namespace qrx
