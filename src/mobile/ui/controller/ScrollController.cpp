/*
 * Scrolls a content sprite inside its container by touch. A touch on the content arms listeners on
 * the stage, the first move starts the drag, and a frame handler then keeps the content under the
 * pointer. On release the average drag speed becomes a glide that the same frame handler slows
 * down step by step, while the range checks stop it at the edges and tween the content back.
 * mMouseFollow tells the frame handler whether it is dragging or gliding, and endScroll() closes
 * the cycle that SCROLL_START opened.
 */
#include "mobile/ui/controller/ScrollController.h"

#include <cmath>
#include <cstdlib>

#include "mobile/ui/events/ScrollEvent.h"
#include "mobile/ui/view/ScrollBar.h"
#include "mobile/ui/view/ScrollView.h"
#include "platform/display/DisplayTween.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/Tween.h"

namespace mobile::ui {

namespace {
double clockMs() { return static_cast<double>(platform::Scheduler::current().getTimer()); }

/// Average movement per 20 ms, cut toward zero; none for an empty time.
int32_t releaseSpeed(double distance, double elapsedMs) {
    // 120 units in 100 ms is 120 / 5 = 24 per step. An elapsed time of zero gives infinity or NaN,
    // both returned as 0. The clamp comes before the cast because converting a double outside the
    // int32_t range is undefined.
    const double v = distance / (elapsedMs / 20.0);
    if (!std::isfinite(v)) return 0;
    return static_cast<int32_t>(std::clamp(std::trunc(v), -1e9, 1e9));
}
}  // namespace

ScrollController::ScrollController(ScrollView& container, std::shared_ptr<platform::Sprite> contentView,
                                   std::shared_ptr<ScrollBar> scrollBar)
    : mContainer(container), mContentView(std::move(contentView)), mScrollBar(std::move(scrollBar)) {
    mAddedConn = mContentView->addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event& e) {
        if (e.target() == mContentView.get()) onAdded();
    });
    mRemovedConn = mContentView->addEventListener(platform::Event::REMOVED_FROM_STAGE, [this](platform::Event& e) {
        if (e.target() == mContentView.get()) onRemoved();
    });
}

ScrollController::~ScrollController() = default;

void ScrollController::enableScroll(bool on) { mContentView->setMouseEnabled(on); }

void ScrollController::onAdded() {
    mBeginConn =
        mContentView->addEventListener(platform::TouchEvent::TOUCH_BEGIN, [this](platform::Event&) { onTouchBegin(); });
}

void ScrollController::onRemoved() {
    mBeginConn.disconnect();
    mFrameConn.disconnect();
    stopStageListening();
}

void ScrollController::stopStageListening() {
    mMoveConn.disconnect();
    mEndConn.disconnect();
}

void ScrollController::onTouchBegin() {
    auto* stage = mContentView->stage();
    if (!stage) return;
    // A finger on a gliding list holds it: the glide ends at the next frame.
    mSpeedX = 0;
    mSpeedY = 0;
    mDragged = false;
    // Listening on the stage rather than the content lets the drag go on, and end, when the finger
    // leaves the content.
    mMoveConn = stage->addEventListener(platform::TouchEvent::TOUCH_MOVE, [this](platform::Event& e) {
        auto* t = e.as<platform::TouchEvent>();
        onFirstMove(t ? t->stageX : 0, t ? t->stageY : 0);
    });
    mEndConn = stage->addEventListener(platform::TouchEvent::TOUCH_END, [this](platform::Event& e) {
        auto* t = e.as<platform::TouchEvent>();
        onTouchEnd(t ? t->stageX : 0, t ? t->stageY : 0);
    });
}

void ScrollController::onFirstMove(double stageX, double stageY) {
    // Only the first move of a touch counts; the frames read the pointer after it.
    mMoveConn.disconnect();
    // The finger takes the content over from a spring-back or a scroll-to.
    platform::Tween::killTweensOf(mContentView);
    // Children get no touches while the content scrolls, so a drag does not press them;
    // endScroll() turns them back on.
    mContentView->setMouseChildren(false);
    const auto p = mContainer.globalToLocal({stageX, stageY});
    mStartX = p.x;
    mStartY = p.y;
    // Position and time both count from the first move, not from the touch, so holding the finger
    // still beforehand does not lower the release speed.
    mStartTime = clockMs();
    const auto inContent = mContentView->parent()->globalToLocal({stageX, stageY});
    // The offset is measured in the parent's coordinates, as the content's own position is, so the
    // content does not jump to the finger. With the content at -100 and the finger at 40 the
    // offset is 140; a pointer at 50 then puts the content at -90.
    mCurrentMouseOffsetX = inContent.x - mContentView->x();
    mCurrentMouseOffsetY = inContent.y - mContentView->y();
    mMouseFollow = true;
    mDragged = true;
    // A glide caught by this touch may still have its frame handler; a second one would move the
    // content twice per frame.
    if (!mFrameConn.connected())
        mFrameConn =
            mContentView->addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { onFrame(); });
    ScrollEvent e(ScrollEvent::SCROLL_START);
    dispatchEvent(e);
}

void ScrollController::onTouchEnd(double stageX, double stageY) {
    stopStageListening();
    if (!mDragged) return;  // a tap: no speed of its own, nothing from an earlier drag
    mDragged = false;
    const auto p = mContainer.globalToLocal({stageX, stageY});
    mEndX = p.x;
    mEndY = p.y;
    mEndTime = clockMs();
    const double elapsed = mEndTime - mStartTime;
    mDirectionX = mEndX <= mStartX ? DIRECTION_LEFT : DIRECTION_RIGHT;
    mDirectionY = mEndY <= mStartY ? DIRECTION_UP : DIRECTION_DOWN;
    mSpeedX = releaseSpeed(mEndX - mStartX, elapsed);
    mSpeedY = releaseSpeed(mEndY - mStartY, elapsed);
    mCurrentMouseOffsetX = 0;
    mCurrentMouseOffsetY = 0;
    mMouseFollow = false;
    rangeCheckX();
    rangeCheckY();
}

void ScrollController::onFrame() {
    if (mMouseFollow) {
        auto* parent = mContentView->parent();
        if (!parent) return;
        const double px = parent->mouseX(), py = parent->mouseY();
        if (mContainer.horizontalScrollEnabled()) mContentView->setX(px - mCurrentMouseOffsetX);
        if (mContainer.verticalScrollEnabled()) mContentView->setY(py - mCurrentMouseOffsetY);
        if (mScrollBarStatus == SCROLL_BAR_SHOW) mScrollBar->update(mContentView->x(), mContentView->y());
        return;
    }
    if (std::abs(mSpeedX) < 4) mSpeedX = 0;
    if (std::abs(mSpeedY) < 4) mSpeedY = 0;
    if (mSpeedX == 0 && mSpeedY == 0) {
        endScroll();
        return;
    }
    if (mContainer.horizontalScrollEnabled()) mContentView->setX(mContentView->x() + mSpeedX);
    if (mContainer.verticalScrollEnabled()) mContentView->setY(mContentView->y() + mSpeedY);
    rangeCheckX();
    rangeCheckY();
    // Each frame takes one unit off the speed: a release at -6 moves the content by 6, 5 and 4,
    // then -3 falls under the limit of 4 and the axis stops. An axis already at rest gets 1 or -1
    // here, which that same limit clears before the next move.
    mSpeedX += mDirectionX == DIRECTION_LEFT ? 1 : -1;
    mSpeedY += mDirectionY == DIRECTION_UP ? 1 : -1;
    if (mScrollBarStatus == SCROLL_BAR_SHOW) mScrollBar->update(mContentView->x(), mContentView->y());
}

void ScrollController::endScroll() {
    if (mScrollBarStatus == SCROLL_BAR_SHOW) mScrollBar->clear();
    mContentView->setMouseChildren(true);
    mFrameConn.disconnect();
    ScrollEvent e(ScrollEvent::SCROLL_END);
    dispatchEvent(e);
}

void ScrollController::rangeCheckX() {
    const double C = mContainer.contentWidth(), W = mContainer.width(), x = mContentView->x();
    // Content that fits is pinned at 0. Otherwise x may run from W - C to 0: with C = 500 and W =
    // 300, a position of -250 springs back to -200 and one of 20 to 0. Touching either edge
    // exactly also ends the glide.
    if (C <= W) {
        mSpeedX = 0;
        mContentView->setX(0);
    } else if (x + C <= W) {
        mSpeedX = 0;
        platform::Tween::to(mContentView, 0.5, {{"x", W - C}});
    } else if (x >= 0) {
        mSpeedX = 0;
        platform::Tween::to(mContentView, 0.5, {{"x", 0}});
    }
}

void ScrollController::rangeCheckY() {
    const double C = mContainer.contentHeight(), H = mContainer.height(), y = mContentView->y();
    if (C <= H) {
        mSpeedY = 0;
        mContentView->setY(0);
    } else if (y + C <= H) {
        mSpeedY = 0;
        platform::Tween::to(mContentView, 0.5, {{"y", H - C}});
    } else if (y >= 0) {
        mSpeedY = 0;
        platform::Tween::to(mContentView, 0.5, {{"y", 0}});
    }
}

// p is the distance scrolled into the content, so the content's x becomes -p; it is not limited to
// the scroll range here. When the content is already there, the callback runs at once, before this
// call returns.
void ScrollController::scrollToX(double p, std::function<void()> callback) {
    if (mContentView->x() == -p) {
        if (callback) callback();
        return;
    }
    platform::TweenVars vars;
    vars.onComplete = std::move(callback);
    platform::Tween::to(mContentView, 1.0, {{"x", -p}}, vars);
}

void ScrollController::scrollToY(double p, std::function<void()> callback) {
    if (mContentView->y() == -p) {
        if (callback) callback();
        return;
    }
    platform::TweenVars vars;
    vars.onComplete = std::move(callback);
    platform::Tween::to(mContentView, 1.0, {{"y", -p}}, vars);
}

}  // namespace mobile::ui
