#pragma once
#include "platform/display/Shape.h"

namespace mobile::ui {

/// The thin bars along the bottom and right edges: a dark track and a
/// white thumb that a content pulled past an end squeezes.
class ScrollBar : public platform::Shape {
public:
    bool horizontalScrollEnabled() const { return mHorizontalScrollEnabled; }
    void setHorizontalScrollEnabled(bool on) { mHorizontalScrollEnabled = on; }
    bool verticalScrollEnabled() const { return mVerticalScrollEnabled; }
    void setVerticalScrollEnabled(bool on) { mVerticalScrollEnabled = on; }
    double containerWidth() const { return mContainerWidth; }
    double containerHeight() const { return mContainerHeight; }
    double contentWidth() const { return mContentWidth; }
    double contentHeight() const { return mContentHeight; }
    void setContainerWidth(double v) { mContainerWidth = v; }
    void setContainerHeight(double v) { mContainerHeight = v; }
    void setContentWidth(double v) { mContentWidth = v; }
    void setContentHeight(double v) { mContentHeight = v; }

    void update(double contentX, double contentY);
    /// Fades out in 0.5 s, then clears and comes back to full alpha.
    void clear();

private:
    bool mHorizontalScrollEnabled = true;
    bool mVerticalScrollEnabled = true;
    double mContainerWidth = 0, mContainerHeight = 0, mContentWidth = 0, mContentHeight = 0;
    double mPadding = 10;
    double mLineStroke = 10;
};

}  // namespace mobile::ui
