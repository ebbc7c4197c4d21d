/*
 * Splits a scroll list into two views: a narrow one through which a layout shows and hides rows
 * and reports changed content, and a wider one that adds the rows, data, scroll state and
 * measures. A layout can thus work against the list without depending on its concrete class.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"
#include "tavlist/controls/list/renderer/IScrollListItemRenderer.h"
#include "tavlist/model/IDisposable.h"
#include "tavlist/skin/ISkin.h"

namespace tavlist {

class IScrollListLayout;

/// What a scroll list offers its layout.
class IScrollListLayoutTarget {
public:
    virtual ~IScrollListLayoutTarget() = default;
    virtual void addRendererToDisplay(IScrollListItemRenderer& renderer) = 0;
    // Need not detach the row: ScrollList just hides it and keeps it as a child for reuse.
    virtual void removeRendererFromDisplay(IScrollListItemRenderer& renderer) = 0;
    virtual void commitContentChange() = 0;
};

/// What a scroll list offers its users and its layout.
class IScrollListContainer : public IScrollListLayoutTarget {
public:
    using Renderers = std::vector<std::shared_ptr<IScrollListItemRenderer>>;
    // Returns a reference, so a missing row cannot be reported as null.
    virtual IScrollListItemRenderer& getRendererAt(uint32_t index) = 0;
    virtual void scrollPositionToIndex(uint32_t index, bool select = false) = 0;
    virtual void refresh() = 0;
    virtual const Renderers& renderers() const = 0;
    virtual int32_t rendererAmount() const = 0;
    virtual const platform::Point& scrollPosition() const = 0;
    virtual const platform::Rectangle& scrollBounds() const = 0;
    virtual int32_t seperatorLength() const = 0;
    virtual int32_t listTopPadding() const = 0;
    virtual const DataProvider& dataProvider() const = 0;
};

}  // namespace tavlist
