#pragma once
#include <functional>
#include <memory>

#include "platform/display/Sprite.h"

namespace mobile::ui {

/// One data item of a list, held by identity: a renderer shows the item,
/// selection compares items by their address.
using DataItem = std::shared_ptr<void>;

/// A row of a scroll view. Every display object has x, y, alpha, width,
/// height and mouseEnabled; a renderer adds its item and selection mark.
class IItemRenderer : public platform::Sprite {
public:
    /// Writing shows that item.
    virtual const DataItem& data() const = 0;
    virtual void setData(DataItem item) = 0;
    virtual bool isSelected() const = 0;
    virtual void setSelected(bool on) = 0;
    /// Redraws from the current data.
    virtual void refresh() = 0;
    /// Resets before the renderer goes back to a pool.
    virtual void clear() = 0;
};

/// The renderer class of a view: how to make one, and optionally a pool
/// (`obtain` and `recycle`, looked up when they are needed).
struct ItemRendererClass {
    std::function<std::shared_ptr<IItemRenderer>()> construct;
    std::function<std::shared_ptr<IItemRenderer>()> obtain;
    std::function<void(std::shared_ptr<IItemRenderer>)> recycle;
};

}  // namespace mobile::ui
