#pragma once
#include <memory>
#include <vector>

#include "platform/gpu/DisplayObject.h"

namespace platform::gpu {

/// A node with ordered children (first drawn first). Adding a child that has
/// a parent moves it. "added"/"removed" bubble from the child;
/// "addedToStage"/"removedFromStage" go to every object of the moved subtree.
class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer() { m_drawTracked = true; }
    ~DisplayObjectContainer() override;

    DisplayObject& addChild(std::shared_ptr<DisplayObject> child);
    DisplayObject& addChildAt(std::shared_ptr<DisplayObject> child, int index);
    /// Removes `child` if it is a child; returns it (null otherwise).
    std::shared_ptr<DisplayObject> removeChild(DisplayObject* child, bool dispose = false);
    std::shared_ptr<DisplayObject> removeChildAt(int index, bool dispose = false);
    /// Removes children in [begin, end] (end < 0: to the last).
    void removeChildren(int begin = 0, int end = -1, bool dispose = false);
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    std::shared_ptr<DisplayObject> getChildByName(const std::string& name) const;
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(DisplayObject* child, int index);
    void swapChildren(DisplayObject* a, DisplayObject* b);
    int numChildren() const { return static_cast<int>(m_children.size()); }
    /// True for the container itself and any descendant.
    bool contains(const DisplayObject* o) const;
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return m_children; }

    Rectangle getBounds(const DisplayObject* target) const override;
    /// getBounds(this), kept until something this container holds changes
    /// (a child added, removed or reordered, a descendant moved, resized or
    /// redrawn); its own move keeps it. Not kept over an object that draws
    /// for itself (its changes are not marked).
    Rectangle keptBounds() const;
    DisplayObject* hitTest(const Point& local, bool forTouch = false) override;
    void render(Painter& painter) override;
    void dispose() override;
    DisplayObjectContainer* asContainer() override { return this; }

    /// Sends `e` to every object of this subtree that listens for its type.
    void broadcastEvent(Event& e);

private:
    static void broadcastTo(DisplayObject& o, Event& e);
    /// Flags every object beneath as included in kept bounds; false when one
    /// of them draws for itself.
    bool flagKeptBounds() const;
    std::vector<std::shared_ptr<DisplayObject>> m_children;
    mutable Rectangle m_keptBounds;
};

}  // namespace platform::gpu
