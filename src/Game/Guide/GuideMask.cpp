/*
 * Draws the tutorial's dark sheet and manages its life from showing through fading to removal.
 * Each way of showing it adds the sheet to a container, sets its state and paints it; the
 * spotlight appears at once, the whole sheets fade in. The shown flag makes further requests to
 * show it do nothing until the sheet has been detached, which happens when the fade-out ends.
 * Detaching resets the state, so the same object can be shown again.
 */
#include "Game/Guide/GuideMask.h"

#include <cmath>

#include "config/Global.h"
#include "platform/core/ErrorSink.h"
#include "platform/display/DisplayTween.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tween.h"

namespace qrx {

namespace {
// Needs the sheet to be owned by a shared pointer already; shared_from_this throws for an object
// on the stack.
std::shared_ptr<platform::DisplayObject> self(GuideMask* m) {
    return std::static_pointer_cast<platform::DisplayObject>(m->shared_from_this());
}
}  // namespace

void GuideMask::listen() {
    // Keeps a second call from adding another set of four handlers.
    if (listening()) return;
    using platform::MouseEvent;
    for (const char* type : {MouseEvent::CLICK, MouseEvent::MOUSE_MOVE, MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT})
        m_listeners += addEventListener(type, [](platform::Event& e) { e.stopPropagation(); });
}

void GuideMask::clearEventListener() { m_listeners.clear(); }

void GuideMask::displaySpotLight(platform::DisplayObjectContainer* container,
                                 const std::vector<platform::Point>& centers, const std::vector<platform::Point>& sizes,
                                 int style, int mode, double alpha, bool outline) {
    // The shown flag stays set during a fade-out, so a request made then is dropped as well.
    if (m_shown || !container) return;
    if (mode == GuideConstants::MASK_NO_LISTEN) {
        // The topmost child stays above the sheet and reachable.
        const int n = container->numChildren();
        // With four children, at 0 to 3, the sheet goes in at 3 and the former top child moves to
        // 4. In an empty container it takes index 0.
        container->addChildAt(self(this), n > 0 ? n - 1 : 0);
    } else {
        listen();
        container->addChild(self(this));
    }
    m_shown = true;
    m_fading = false;
    // An earlier fade-out left the alpha at 0, and the spotlight has no fade-in to raise it again.
    setAlpha(1);
    m_maskType = MASK_TYPE_SPOTLIGHT;
    m_spotCenters = centers;
    m_spotSizes = sizes;
    m_spotStyle = style;
    m_bgAlpha = alpha;
    m_showOutline = outline;
    // Unequal lists are reported, yet the sheet still appears: redrawMask then skips the holes and
    // paints it whole.
    if (centers.size() != sizes.size())
        platform::ErrorSink::report("GuideMask",
                                    "GuideMask.displaySpotLight, centers.length is not equals to sizes.length");
    // Must come after the sheet has its parent, since the conversion from stage to local
    // coordinates depends on where it sits.
    redrawMask();
}

void GuideMask::displayMask(int /*mode*/, double alpha, bool outline) {
    if (m_shown) return;
    auto* stage = Global::stage;
    if (!stage) return;
    listen();
    auto ui = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(stage->getChildByName("UI"));
    platform::DisplayObjectContainer* parent = ui ? ui.get() : static_cast<platform::DisplayObjectContainer*>(stage);
    parent->addChild(self(this));
    m_shown = true;
    m_maskType = MASK_TYPE_NORMAL;
    m_bgAlpha = alpha;
    m_showOutline = outline;
    redrawMask();
    // Painted at its final opacity first; the fade then runs on the object's alpha from 0 to 1, so
    // a background of 0.5 rises from 0 to 0.5 on screen.
    setAlpha(0);
    platform::Tween::to(self(this), m_tweenTime, {{"alpha", 1.0}});
}

void GuideMask::displayMaskWithParent(platform::DisplayObjectContainer* container, int index, bool listenFlag) {
    if (m_shown || !container) return;
    container->addChild(self(this));
    // An index of -1 leaves the sheet on top, where addChild put it.
    if (index != -1) container->setChildIndex(this, index);
    if (listenFlag) listen();
    m_shown = true;
    m_maskType = MASK_TYPE_NORMAL;
    auto& g = graphics();
    g.clear();
    // The stage's origin in the sheet's own coordinates, so the rectangle starts at the stage's
    // top left corner even when the container is offset.
    platform::Point corner = globalToLocal({0, 0});
    g.beginFill(0x000000, 0.75);
    g.drawRect(corner.x, corner.y, container->width(), container->height());
    g.endFill();
    setAlpha(0);
    platform::Tween::to(self(this), m_tweenTime, {{"alpha", 1.0}});
}

// Clears first and repaints by mask type, so with no type set, as after detaching, the sheet is
// left blank.
void GuideMask::redrawMask() {
    auto& g = graphics();
    g.clear();
    auto* stage = Global::stage;
    const platform::Point corner = globalToLocal({0, 0});
    if (m_maskType == MASK_TYPE_SPOTLIGHT) {
        const double w = stage ? stage->stageWidth() : 0, h = stage ? stage->stageHeight() : 0;
        g.beginFill(0x000000, m_bgAlpha);
        g.drawRect(corner.x, corner.y, w, h);
        // Even-odd: each hole is cut out of the sheet and takes no pointer.
        if (m_spotCenters.size() == m_spotSizes.size()) {
            for (size_t i = 0; i < m_spotCenters.size(); ++i) {
                const platform::Point c = globalToLocal(m_spotCenters[i]);
                const double sw = m_spotSizes[i].x, sh = m_spotSizes[i].y;
                // Holes are given by their centre but drawn from the top left corner: a local
                // centre of (100, 80) with a size of 60 by 40 starts at (70, 60). Centres are
                // converted from stage coordinates; sizes are used as given.
                const double x = c.x - sw / 2, y = c.y - sh / 2;
                if (m_spotStyle == GuideConstants::MASK_STYLE_RECTANGLE)
                    g.drawRoundRect(x, y, sw, sh, 5, 5);
                else
                    g.drawEllipse(x, y, sw, sh);
                if (m_showOutline) {
                    g.lineStyle(5, 0x0D51B2, 1);
                    if (m_spotStyle == GuideConstants::MASK_STYLE_RECTANGLE)
                        g.drawRoundRect(x + 2, y + 2, sw - 4, sh - 4, 5, 5);
                    else
                        g.drawEllipse(x + 2, y + 2, sw - 4, sh - 4);
                }
            }
        }
        g.endFill();
    } else if (m_maskType == MASK_TYPE_NORMAL) {
        // A whole sheet takes its size from its parent, whereas the spotlight takes the stage's.
        // Without a parent the size is 0.
        const auto* p = parent();
        g.beginFill(0x000000, m_bgAlpha);
        g.drawRect(corner.x, corner.y, p ? p->width() : 0, p ? p->height() : 0);
        g.endFill();
    }
}

void GuideMask::detach() {
    if (auto* p = parent()) p->removeChild(this);
    m_listeners.clear();
    m_shown = false;
    m_fading = false;
    m_spotCenters.clear();
    m_spotSizes.clear();
    m_maskType = MASK_TYPE_NONE;
}

// The fading flag stops a repeated call from starting a second fade. Until the fade ends the sheet
// remains attached and its handlers stay in place, so it goes on stopping clicks.
void GuideMask::removeMask() {
    if (!m_shown || !parent() || m_fading) return;
    m_fading = true;
    platform::TweenVars v;
    // The completion handler holds its own reference, because removing the sheet from its parent
    // may release the last other one while detach is still running.
    auto keep = std::static_pointer_cast<GuideMask>(self(this));
    v.onComplete = [keep] { keep->detach(); };
    platform::Tween::to(self(this), m_tweenTime, {{"alpha", 0.0}}, v);
}

}  // namespace qrx
