#pragma once
#include "platform/display/Sprite.h"
#include "tavlist/controls/viewport/context/BaseScrollViewportStrategy.h"
#include "tavlist/helper/ITapMediator.h"

namespace tavlist {

/// The parent of a list's rows. Its size is the stored content size (never
/// measured), it takes every press inside that size itself (rows take none),
/// and its bounds for tap tests are the visible window.
class ScrollListHolder : public platform::Sprite, public ISizedContent, public IStageBounds {
public:
    ScrollListHolder();
    double contentWidth() const override { return m_width; }
    double contentHeight() const override { return m_height; }
    void setContentWidth(double v) { m_width = v; }
    void setContentHeight(double v) { m_height = v; }
    double visibleWidth() const { return m_visibleWidth; }
    double visibleHeight() const { return m_visibleHeight; }
    void setVisibleWidth(double v) { m_visibleWidth = v; }
    void setVisibleHeight(double v) { m_visibleHeight = v; }
    platform::Rectangle boundsOnStage() const override;
    bool hitTestContent(double lx, double ly, bool shapeFlag) const override;

private:
    double m_width = 0, m_height = 0, m_visibleWidth = 0, m_visibleHeight = 0;
    mutable platform::Rectangle m_rect;
};

}  // namespace tavlist
