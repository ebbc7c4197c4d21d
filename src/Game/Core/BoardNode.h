#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qrx {

class BoardClip;

/// A headless display node: position, visibility, a parent and owned
/// children. The board's rules read and write only this tree; a renderer
/// mirrors it onto the GPU layer, so every rule runs without one.
///
/// What a node draws is written through setters, so renderers can tell what
/// changed: a setter that changes a value, and each change of the child list
/// or the visibility, stamps the node (`changedAt`), its subtree and its
/// ancestors' (`subtreeChangedAt`) with the current change stamp; a move
/// (position, pivot) leaves its own subtree's stamp alone. A renderer takes a
/// new stamp when it draws (`nextChangeStamp`); a subtree whose stamp is
/// below the one its last draw took has not changed since. Stamps only grow,
/// so nothing needs clearing and several renderers can watch one tree.
class BoardNode : public std::enable_shared_from_this<BoardNode> {
public:
    using Ptr = std::shared_ptr<BoardNode>;
    explicit BoardNode(std::string name_ = {}) : m_name(std::move(name_)) {}
    virtual ~BoardNode() = default;
    BoardNode(const BoardNode&) = delete;
    BoardNode& operator=(const BoardNode&) = delete;

    const std::string& name() const { return m_name; }
    /// A clip's name is drawn too: covers and hidden items pivot at their centre.
    void setName(std::string n) {
        if (n == m_name) return;
        m_name = std::move(n);
        markChanged();
    }
    /// Drawn as one cached batch (dirt layer, column sprites).
    bool flatten = false;
    bool touchable = true;

    double x() const { return m_x; }
    double y() const { return m_y; }
    double pivotX() const { return m_pivotX; }
    double pivotY() const { return m_pivotY; }
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }
    /// Position and pivot place the node's origin: they mark the node and
    /// its ancestors' subtrees, not its own (what the subtree draws only moves).
    void setX(double v) { setPlace(m_x, v); }
    void setY(double v) { setPlace(m_y, v); }
    void setPosition(double nx, double ny) {
        setX(nx);
        setY(ny);
    }
    void setPivotX(double v) { setPlace(m_pivotX, v); }
    void setPivotY(double v) { setPlace(m_pivotY, v); }
    void setPivot(double px, double py) {
        setPivotX(px);
        setPivotY(py);
    }
    void setScaleX(double v) { setField(m_scaleX, v); }
    void setScaleY(double v) { setField(m_scaleY, v); }
    /// Both scales.
    void setScale(double s) {
        setScaleX(s);
        setScaleY(s);
    }

    bool visible() const { return m_visible; }
    /// Hooked by tiles (a dirt refreshes its neighbours' lids).
    virtual void setVisible(bool v) {
        if (v == m_visible) return;
        m_visible = v;
        markChanged();
    }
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
    /// `removeChild(old)` then `addChild(c)`; when `old` is the last child,
    /// `c` takes its place in one step (a tile swapping its cover).
    void replaceChild(BoardNode* old, const Ptr& c);
    void removeFromParent();
    /// Removes every child, first child first, disposing each.
    void removeAndDisposeChildren();
    /// Releases the node: children removed and disposed, leaves its parent.
    virtual void disposeNode();

    /// This node's origin (plus a local point) in the root's coordinates.
    void localToGlobal(double lx, double ly, double& gx, double& gy) const;
    void globalToLocal(double gx, double gy, double& lx, double& ly) const;

    /// The stamp of the last change of what this node itself draws (its
    /// place, visibility, child list, or a clip's art, frame, window and
    /// smoothing).
    uint64_t changedAt() const { return m_changedAt; }
    /// The stamp of the last change of what this subtree draws relative to
    /// its origin: any change of a node below it, or of this node but its
    /// position and pivot (which only move the whole subtree).
    uint64_t subtreeChangedAt() const { return m_subtreeChangedAt; }
    /// Starts a new stamp and answers it: changes made from now on carry it
    /// (or a later one), changes made before carry a smaller one.
    static uint64_t nextChangeStamp() { return ++s_changeStamp; }

    /// A node with many children (the board's container) lists the children
    /// that changed or moved, each once, so a renderer can visit those alone
    /// instead of reading every child's record. The list holds every child
    /// stamped `changeListSince()` or later while `changeListKept()`; a change
    /// of the child list, or more changed children than it holds, drops it
    /// until the next restart.
    bool changeListKept() const { return m_listKept; }
    uint64_t changeListSince() const { return m_listSince; }
    const std::vector<BoardNode*>& changedChildren() const { return m_changedChildren; }
    /// Empties the list; from now on changes stamped `since` or later are
    /// listed (when the node has at least MIN_LISTING_CHILDREN children).
    void restartChangeList(uint64_t since) const;
    static constexpr size_t MIN_LISTING_CHILDREN = 8;
    static constexpr size_t MAX_LISTED_CHILDREN = 64;

    /// What a renderer kept of this node's last draw, written by the
    /// renderer `view` alone. Positions are relative to the parent's, so a
    /// parent whose quads are sent again as one range keeps its children's
    /// records true without visiting them.
    struct Kept {
        uint64_t view = 0;
        uint64_t parentLayout = 0;  ///< the parent's layout this record is part of
        uint64_t layout = 0;        ///< this node's layout its children's records are part of
        uint32_t first = 0;         ///< the first quad, counted from the parent's first
        uint32_t count = 0;         ///< quads of the subtree
        uint32_t clips = 0;         ///< clips drawn among them
        double scaleX = 0;          ///< the node's scale in the renderer's space
        double scaleY = 0;
        double stageX = 0;  ///< the node's origin on the stage less the parent's
        double stageY = 0;
    };
    mutable Kept kept;

protected:
    /// Stamps this node and its ancestors with the current change stamp (and
    /// lists it in its parent's change list).
    void markChanged();
    /// Sets a drawn field, marking the node when the value changes.
    template <typename T>
    void setField(T& field, const T& v) {
        if (field == v) return;
        field = v;
        markChanged();
    }
    /// Stamps this node's own change and its ancestors' subtrees: it moved.
    void markMoved();
    void setPlace(double& field, double v) {
        if (field == v) return;
        field = v;
        markMoved();
    }
    /// Set by BoardClip to itself.
    const BoardClip* m_clip = nullptr;

private:
    static inline uint64_t s_changeStamp = 1;
    std::string m_name;
    double m_x = 0;
    double m_y = 0;
    double m_pivotX = 0;
    double m_pivotY = 0;
    double m_scaleX = 1;
    double m_scaleY = 1;
    bool m_visible = true;
    BoardNode* m_parent = nullptr;
    std::vector<Ptr> m_children;
    uint64_t m_changedAt = 0;
    uint64_t m_subtreeChangedAt = 0;
    /// Stamps the ancestors' subtrees, listing each node in its parent's
    /// change list on the way up.
    void markUpwards(uint64_t stamp);
    void listChanged(BoardNode* child);
    void dropChangeList();
    // The change list (written by marks and by renderers' restarts).
    mutable std::vector<BoardNode*> m_changedChildren;
    mutable uint64_t m_listSince = 0;
    mutable bool m_listKept = false;
    mutable bool m_listed = false;  ///< in the parent's change list
};

}  // namespace qrx
