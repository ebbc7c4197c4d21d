#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ProgrammingError.h"
#include "platform/display/InteractiveObject.h"

namespace platform {

/// An ordered child list; index 0 is drawn at the bottom.
///
/// Index errors (an index out of range, a child that is not ours, adding an
/// object to itself or to its own descendant) are programming errors and
/// throw ProgrammingError, as the runtime throws RangeError/ArgumentError.
class DisplayObjectContainer : public InteractiveObject {
public:
    DisplayObjectContainer() = default;
    ~DisplayObjectContainer() override;

    /// Adds (or moves) `child` on top; removes it from its old parent first.
    std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
    std::shared_ptr<DisplayObject> addChildAt(std::shared_ptr<DisplayObject> child, int index);
    template <class T>
    std::shared_ptr<T> add(std::shared_ptr<T> child) {
        addChild(child);
        return child;
    }
    std::shared_ptr<DisplayObject> removeChild(const DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    /// Removes children in [begin, end] (end -1: to the last).
    void removeChildren(int begin = 0, int end = -1);
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(const DisplayObject* child, int index);
    void swapChildren(const DisplayObject* a, const DisplayObject* b);
    void swapChildrenAt(int a, int b);
    /// The first child (bottom up) with this name, or null.
    std::shared_ptr<DisplayObject> getChildByName(const std::string& name) const;
    int numChildren() const { return static_cast<int>(m_children.size()); }
    /// True for this object itself and any descendant.
    bool contains(const DisplayObject* o) const;
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return m_children; }

    /// The named direct child as T, or null when absent or of another type.
    template <class T = DisplayObject>
    std::shared_ptr<T> findChild(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(getChildByName(name));
    }
    /// The named direct child as T; throws ProgrammingError when the art lacks it.
    template <class T = DisplayObject>
    std::shared_ptr<T> requireChild(const std::string& name) const {
        auto c = getChildByName(name);
        if (!c) throw ProgrammingError("missing art child \"" + name + "\" in \"" + this->name() + "\"");
        auto t = std::dynamic_pointer_cast<T>(c);
        if (!t) throw ProgrammingError("art child \"" + name + "\" in \"" + this->name() + "\" has the wrong type");
        return t;
    }

    /// False: pointer events never target the children (the container takes them).
    bool mouseChildren() const { return m_mouseChildren; }
    void setMouseChildren(bool v) { m_mouseChildren = v; }
    bool tabChildren() const { return m_tabChildren; }
    void setTabChildren(bool v) { m_tabChildren = v; }

    DisplayObjectContainer* asContainer() override { return this; }
    const DisplayObjectContainer* asContainer() const override { return this; }
    Rectangle boundsThrough(const Matrix& toTarget, bool withStrokes) const override;
    bool hitTestLocal(double lx, double ly, bool shapeFlag) const override;

private:
    friend class DisplayObject;
    friend std::shared_ptr<DisplayObject> constructArtObject(ConstructionRequest,
                                                             const std::function<std::shared_ptr<DisplayObject>()>&,
                                                             int);
    void checkIndex(int index, int limit) const;
    void insertChild(std::shared_ptr<DisplayObject> child, int index);
    std::shared_ptr<DisplayObject> detachAt(int index);

    std::vector<std::shared_ptr<DisplayObject>> m_children;
    bool m_mouseChildren = true;
    bool m_tabChildren = true;
};

}  // namespace platform
