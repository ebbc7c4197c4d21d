/*
 * Lets a layout size, fill and place a row without knowing its class. The vertical layout wraps
 * its property changes in lock() and unlock(), then reads rowHeight() to place the next row, so
 * the final height has to be known when unlock() returns.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Graphics.h"
#include "tavlist/model/ListItem.h"

namespace platform {
class DisplayObject;
}

namespace tavlist {

/// A row of a scroll list.
class IScrollListItemRenderer {
public:
    virtual ~IScrollListItemRenderer() = default;
    virtual void lock() = 0;
    virtual void unlock() = 0;
    virtual platform::Graphics& backgroundDisplay() = 0;
    virtual double rowWidth() const = 0;
    virtual double rowHeight() const = 0;
    virtual void setRowWidth(double v) = 0;
    virtual void setRowHeight(double v) = 0;
    virtual bool selected() const = 0;
    virtual void setSelected(bool v) = 0;
    virtual bool useVariableWidth() const = 0;
    virtual void setUseVariableWidth(bool v) = 0;
    virtual bool useVariableHeight() const = 0;
    virtual void setUseVariableHeight(bool v) = 0;
    virtual int32_t orientation() const = 0;
    virtual void setOrientation(int32_t o) = 0;
    virtual const std::string& labelField() const = 0;
    virtual void setLabelField(std::string f) = 0;
    virtual const std::shared_ptr<IListItem>& data() const = 0;
    // Must accept null: the layout passes it for rows beyond the end of the data.
    virtual void setData(std::shared_ptr<IListItem> d) = 0;
    /// The row as a display object (placed by the layout, held by the holder).
    virtual platform::DisplayObject& rowDisplay() = 0;
    // For a parent that shares ownership of the row, which the plain reference cannot give.
    virtual std::shared_ptr<platform::DisplayObject> rowDisplayPtr() = 0;
};

}  // namespace tavlist
