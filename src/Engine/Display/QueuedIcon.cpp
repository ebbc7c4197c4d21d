/*
 * Loads an icon's image, fits it into the button square and shows it as child 0. A click starts a
 * quarter-second tween that shrinks the icon about its centre. When the tween ends, the icon asks
 * the engine's queue to remove it by name.
 */
#include "Engine/Display/QueuedIcon.h"

#include <algorithm>

#include "Engine/Classes/Loader.h"
#include "Engine/Display/DynamicIconQueue.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Managers/LoadingManager.h"
#include "platform/display/Matrix.h"
#include "platform/display/MouseEvent.h"
#include "platform/tween/Tween.h"

namespace engine {

QueuedIcon::QueuedIcon(std::string name, std::string imageUrl)
    : m_name(std::move(name)), m_imageUrl(std::move(imageUrl)) {
    setButtonMode(true);
    setUseHandCursor(true);
    setScaleX(1);
    setScaleY(1);
    m_normalScale = 1;
    m_rollOverScale = 1.1;
    setToolTip(m_description);
    m_iconConns += addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { onClick(); });
    m_buttonLoader = LoadingManager::getInstance().load(GlobalEngine::getAssetUrl(m_imageUrl),
                                                        [this](platform::Event&) { onButtonIconLoaded(); });
}

void QueuedIcon::onClick() { removeIcon(); }

void QueuedIcon::onButtonIconLoaded() {
    if (!m_buttonLoader) return;
    auto content = m_buttonLoader->content();
    if (!content) return;
    const double w = content->width(), h = content->height();
    if (w > 0 && h > 0) {
        // The measured size includes the content's present scale, so multiplying by that scale
        // yields the absolute scale to set. The smaller ratio keeps the proportions: 100 x 200 at
        // scale 1 gives min(0.5, 0.25) = 0.25, shown as 25 x 50.
        const double s = std::min(BUTTON_SIZE * content->scaleX() / w, BUTTON_SIZE * content->scaleY() / h);
        content->setScaleX(s);
        content->setScaleY(s);
    }
    // Replaces the earlier image instead of stacking a second one over it.
    if (numChildren() > 0) removeChildAt(0);
    addChild(content);
}

void QueuedIcon::removeIcon() {
    // Size and position are taken before the tween, because each matrix set below changes them.
    const double w = width(), h = height(), px = x(), py = y();
    auto value = std::make_shared<double>(scaleX());
    // The icon may be dropped with its queue before the shrink ends.
    std::weak_ptr<platform::EventDispatcher> self = weak_from_this();
    platform::TweenVars vars;
    vars.onUpdate = [this, self, value, w, h, px, py] {
        if (self.expired()) return;
        // Moves the centre to the origin, scales, then moves it back. A 50 px icon at (0, 60) with
        // the value at 0.5 is drawn 25 px wide from (12.5, 72.5).
        platform::Matrix m;
        m.translate(-w / 2, -h / 2);
        m.scale(*value, *value);
        m.translate(px + w / 2, py + h / 2);
        setTransformMatrix(m);
    };
    vars.onComplete = [this, self, name = m_name] {
        // Holds the icon until this callback ends, since leaving the queue may release the last
        // other reference.
        auto keep = self.lock();
        if (!keep) return;
        // The identity matrix undoes the zero scale before the icon leaves the queue.
        setTransformMatrix(platform::Matrix());
        if (GlobalEngine::iconQueue) GlobalEngine::iconQueue->removeIconByName(name);
    };
    platform::Tween::to(platform::TweenTarget(value), 0.25,
                        {platform::TweenProp{platform::TweenAccessor::of(value.get()), 0.0}}, std::move(vars));
}

}  // namespace engine
