#pragma once
#include <memory>
#include <string>
#include <vector>

namespace qrx {

class BoardClip;

/// A headless display node: position, visibility, a parent and owned
/// children. The board's rules read and write only this tree; a renderer
/// mirrors it onto the GPU layer, so every rule runs without one.
class BoardNode : public std::enable_shared_from_this<BoardNode> {
public:
    using Ptr = std::shared_ptr<BoardNode>;
    explicit BoardNode(std::string name_ = {}) : name(std::move(name_)) {}
    virtual ~BoardNode() = default;
    BoardNode(const BoardNode&) = delete;
    BoardNode& operator=(const BoardNode&) = delete;

    std::string name;
    double x = 0;
    double y = 0;
    double pivotX = 0;
    double pivotY = 0;
    double scaleX = 1;
    double scaleY = 1;
    /// Drawn as one cached batch (dirt layer, column sprites).
    bool flatten = false;
    bool touchable = true;

    bool visible() const { return m_visible; }
    /// Hooked by tiles (a dirt refreshes its neighbours' lids).
    virtual void setVisible(bool v) { m_visible = v; }
    /// This node as a clip, or null (asked of every node each drawn frame,
    /// hence a field rather than a virtual call).
    const BoardClip* asClip() const { return m_clip; }

    /// The display parent, non-owning; null when off the display list.
    BoardNode* parent() const { return m_parent; }
    const std::vector<Ptr>& children() const { return m_children; }
    size_t numChildren() const { return m_children.size(); }
    BoardNode* getChildAt(size_t i) const { return i < m_children.size() ? m_children[i].get() : nullptr; }
    BoardNode* getChildByName(const std::string& n) const;
    int getChildIndex(const BoardNode* c) const;

    /// Appends (or moves to the top when already a child); leaves a previous parent.
    void addChild(const Ptr& c);
    void addChildAt(const Ptr& c, size_t index);
    void removeChild(BoardNode* c);
    void removeFromParent();
    /// Removes every child, first child first, disposing each.
    void removeAndDisposeChildren();
    /// Releases the node: children removed and disposed, leaves its parent.
    virtual void disposeNode();

    /// This node's origin (plus a local point) in the root's coordinates.
    void localToGlobal(double lx, double ly, double& gx, double& gy) const;
    void globalToLocal(double gx, double gy, double& lx, double& ly) const;

protected:
    /// Set by BoardClip to itself.
    const BoardClip* m_clip = nullptr;

private:
    bool m_visible = true;
    BoardNode* m_parent = nullptr;
    std::vector<Ptr> m_children;
};

}  // namespace qrx
