#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Connection.h"
#include "platform/events/EventDispatcher.h"

namespace platform {
class Sprite;
class Event;
}  // namespace platform

namespace mobile::ui {

class ScrollView;
class ScrollBar;

/// Lets the content follow the finger, then glide with friction and spring
/// back to its bounds. A new touch stops a glide; the release speed comes
/// only from the drag that is released.
class ScrollController : public platform::EventDispatcher {
public:
    static constexpr int SCROLL_BAR_SHOW = 0;
    static constexpr int SCROLL_BAR_HIDE = 1;

    ScrollController(ScrollView& container, std::shared_ptr<platform::Sprite> contentView,
                     std::shared_ptr<ScrollBar> scrollBar);
    ~ScrollController() override;

    void enableScroll(bool on);
    int scrollBarStatus() const { return mScrollBarStatus; }
    void setScrollBarStatus(int s) { mScrollBarStatus = s; }
    void scrollToX(double p, std::function<void()> callback = nullptr);
    void scrollToY(double p, std::function<void()> callback = nullptr);

    int32_t speedX() const { return mSpeedX; }
    int32_t speedY() const { return mSpeedY; }
    bool following() const { return mMouseFollow; }
    bool gliding() const { return mFrameConn.connected() && !mMouseFollow; }

private:
    static constexpr int DIRECTION_UP = 0;
    static constexpr int DIRECTION_LEFT = 1;
    static constexpr int DIRECTION_DOWN = 2;
    static constexpr int DIRECTION_RIGHT = 3;
    static constexpr int DIRECTION_UNKNOWN = 999;

    void onAdded();
    void onRemoved();
    void onTouchBegin();
    void onFirstMove(double stageX, double stageY);
    void onTouchEnd(double stageX, double stageY);
    void onFrame();
    void rangeCheckX();
    void rangeCheckY();
    void endScroll();
    void stopStageListening();

    ScrollView& mContainer;
    std::shared_ptr<platform::Sprite> mContentView;
    std::shared_ptr<ScrollBar> mScrollBar;
    int mScrollBarStatus = SCROLL_BAR_SHOW;
    int mDirectionX = DIRECTION_UNKNOWN, mDirectionY = DIRECTION_UNKNOWN;
    int32_t mSpeedX = 0, mSpeedY = 0;
    bool mMouseFollow = false;
    /// This touch moved: only then does its end compute a release speed.
    bool mDragged = false;
    double mCurrentMouseOffsetX = 0, mCurrentMouseOffsetY = 0;
    double mStartX = 0, mStartY = 0, mEndX = 0, mEndY = 0;
    double mStartTime = 0, mEndTime = 0;
    platform::ScopedConnection mAddedConn, mRemovedConn, mBeginConn, mMoveConn, mEndConn, mFrameConn;
};

}  // namespace mobile::ui
