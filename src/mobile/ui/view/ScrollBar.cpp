/*
 * Draws a track and a thumb for each enabled axis whose content is larger than the container,
 * taking the sizes last set on the bar and the content position passed to update(). Drawing starts
 * from cleared graphics on every update, and clear() fades the result away.
 */
#include "mobile/ui/view/ScrollBar.h"

#include <memory>

#include "platform/display/DisplayTween.h"
#include "platform/tween/Tween.h"

namespace mobile::ui {

namespace {
/// Thumb start and length along one axis, squeezed at the ends.
void thumb(double content, double C, double W, double p, double& a, double& L) {
    // With C 1000, W 200 and p 10, L is 180 * 200 / 1000 = 36; content at -400 then gives a = 0.5
    // * 144 + 10 = 82. Callers check C > W first, which keeps C - W above zero.
    L = (W - 2 * p) * W / C;
    a = (-content / (C - W)) * (W - 2 * p - L) + p;
    // Content pulled to +80 gives a = -4.4, so the thumb loses 14.4 of its length and starts at
    // 10.
    if (a < p) {
        L -= p - a;
        a = p;
    }
    if (a + L > W - p) L -= a + L - (W - p);
}
}  // namespace

void ScrollBar::update(double contentX, double contentY) {
    auto& g = graphics();
    g.clear();
    const double p = mPadding, W = mContainerWidth, H = mContainerHeight;
    if (mHorizontalScrollEnabled && mContentWidth > W) {
        g.lineStyle(mLineStroke + 2, 0x000000, 0.5);
        g.moveTo(p, H - p);
        g.lineTo(W - p, H - p);
        double a = 0, L = 0;
        thumb(contentX, mContentWidth, W, p, a, L);
        g.lineStyle(mLineStroke, 0xFFFFFF, 1);
        g.moveTo(a, H - p);
        g.lineTo(a + L, H - p);
    }
    if (mVerticalScrollEnabled && mContentHeight > H) {
        g.lineStyle(mLineStroke + 2, 0x000000, 0.5);
        g.moveTo(W - p, p);
        g.lineTo(W - p, H - p);
        double a = 0, L = 0;
        thumb(contentY, mContentHeight, H, p, a, L);
        g.lineStyle(mLineStroke, 0xFFFFFF, 1);
        g.moveTo(W - p, a);
        g.lineTo(W - p, a + L);
    }
}

void ScrollBar::clear() {
    auto self = std::static_pointer_cast<ScrollBar>(shared_from_this());
    std::weak_ptr<ScrollBar> weak = self;
    platform::TweenVars vars;
    vars.onComplete = [weak] {
        if (auto bar = weak.lock()) {
            bar->graphics().clear();
            // update() never sets alpha, so without this the next bars would be drawn invisible.
            bar->setAlpha(1);
        }
    };
    platform::Tween::to(self, 0.5, {{"alpha", 0}}, vars);
}

}  // namespace mobile::ui
