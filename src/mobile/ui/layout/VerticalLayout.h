#pragma once
#include "platform/display/DisplayObjectContainer.h"

namespace mobile::ui {

/// Places the children of a container for a viewport of the given size.
class ILayout {
public:
    virtual ~ILayout() = default;
    virtual void layout(platform::DisplayObjectContainer& container, double viewportWidth, double viewportHeight) = 0;
};

/// Children one under the other with a gap; with match-parent every child
/// takes the viewport's width. Heights are never changed, nothing is culled.
class VerticalLayout : public ILayout {
public:
    VerticalLayout(bool matchParent = false, double spacing = 0) : mMatchParent(matchParent), mSpacing(spacing) {}
    void layout(platform::DisplayObjectContainer& container, double viewportWidth, double viewportHeight) override;
    bool mMatchParent;
    double mSpacing;
};

}  // namespace mobile::ui
