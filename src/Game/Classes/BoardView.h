#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Game/Core/BoardNode.h"
#include "platform/gpu/DisplayObject.h"
#include "platform/gpu/RenderSink.h"

namespace platform::gpu {
class Texture;
}

namespace qrx {

class BoardNode;
class BoardClip;

/// Draws a headless node tree (the board's container, or the hint rings'
/// layer) on the GPU layer. The tree hangs under a stage node of the view's
/// own: each frame (and each draw) the view copies its stage transform onto
/// that node, so the tree's global coordinates are stage pixels (the click
/// checker maps presses through them) while the tree keeps its own offsets
/// (a drill-down scrolls and shakes the container). Clips take their frames
/// from the scene art by art name.
///
/// The view keeps the quads of its last frame, in tree order, each subtree
/// one contiguous range, relative to the tree's origin on the stage. A
/// subtree that did not change since (the nodes' change stamps say so),
/// drawn at the same scale under the same painter state, sends its range
/// again, moved by how far its origin moved relative to the tree's;
/// anything else is drawn afresh. The whole frame goes to the painter in one
/// batch, moved to the tree's origin (the sink applies the translation).
class BoardView : public platform::gpu::DisplayObject {
public:
    explicit BoardView(std::shared_ptr<BoardNode> tree);
    ~BoardView() override;
    /// The tree drawn (the board's container).
    const std::shared_ptr<BoardNode>& tree() const { return m_tree; }
    /// The node above the tree that carries the view's stage transform.
    const std::shared_ptr<BoardNode>& stageNode() const { return m_stage; }
    /// Copies this view's stage position and scale to the stage node.
    void syncRoot();
    platform::gpu::Rectangle getBounds(const platform::gpu::DisplayObject* target) const override;
    platform::gpu::DisplayObject* hitTest(const platform::gpu::Point& local, bool forTouch = false) override;
    void render(platform::gpu::Painter& painter) override;
    /// Clips drawn in the last render (sent again or drawn afresh).
    size_t drawnClips() const { return m_drawn; }
    /// Quads of the last render sent again from the frame before.
    size_t keptQuads() const { return m_kept; }
    /// Off: every frame is drawn afresh and nothing is kept or reused (the
    /// reference the kept frames are checked against). On by default.
    void setRetained(bool on) { m_retained = on; }
    bool retained() const { return m_retained; }

private:
    /// A node's origin and scale in the view's space.
    struct Place {
        double x, y, sx, sy;
    };
    static Place placeOf(const BoardNode& node, const Place& parent);
    /// Draws a visible node and its visible children straight to `painter`.
    void drawFresh(platform::gpu::Painter& painter, const BoardNode& node, const Place& parent);
    void drawClip(platform::gpu::Painter& painter, const BoardClip& clip, const Place& place);
    /// Where a node's parent is in this frame and was in the last one
    /// (stage origins relative to the tree's).
    struct Parent {
        Place place;
        uint64_t layout = 0;               ///< the parent's layout now
        uint64_t lastLayout = 0;           ///< the layout its children's records refer to (0: none)
        uint32_t first = 0;                ///< the parent's first quad now
        uint32_t lastFirst = 0;            ///< and in the last frame
        platform::gpu::Point stage{};      ///< the parent's stage origin now
        platform::gpu::Point lastStage{};  ///< and in the last frame
    };
    /// Sends a visible node's kept range again when it can, else draws it
    /// afresh (its children in turn kept or drawn).
    void keepOrDraw(const BoardNode& node, const Place& place, const Parent& parent);
    /// Sends a visible node's kept range again, moved, when nothing in it
    /// changed (mostly a falling tile); false when it must be drawn.
    bool keepUnchanged(const BoardNode& node, const Place& place, const Parent& parent);
    /// Draws a node something in which changed: its children kept or drawn.
    void drawChanged(const BoardNode& node, const Place& place, const Parent& parent);
    /// Of a node drawn again under its kept layout: draws its listed
    /// children and sends the rest's ranges again. Answers KEPT_ALL, or the
    /// index of the first child still to visit when a listed child's quads
    /// changed in number (its followers' records no longer hold).
    size_t keepListed(const BoardNode& node, const Parent& self, double dx, double dy);
    static constexpr size_t KEPT_ALL = SIZE_MAX;
    /// Moves the quads of a child that only moved (keepUnchanged() holds for
    /// it) where the last frame had them; its parent is drawn in place.
    void moveInPlace(const BoardNode& node, const Parent& parent);
    /// Writes where the node's range is in this frame, relative to its parent's.
    void finishRecord(BoardNode::Kept& k, uint32_t first, const platform::gpu::Point& origin, const Parent& parent);
    /// Whether a node's record holds but for a move: drawn in the last frame
    /// under the parent's kept layout, at the scale (sx, sy) it has now, and
    /// nothing in it changed since. Its quads are then the same, moved as far
    /// as its origin moved.
    bool keptOnlyMoved(const BoardNode& node, const Parent& parent, double sx, double sy) const;
    /// A place's origin on the stage, relative to the tree's.
    platform::gpu::Point originOf(const Place& place);
    /// Where the node's record puts its origin in the last frame.
    static platform::gpu::Point lastOriginOf(const BoardNode::Kept& k, const Parent& parent) {
        return {parent.lastStage.x + k.stageX, parent.lastStage.y + k.stageY};
    }
    /// Records the node's origin now, relative to its parent's.
    static void placeOrigin(BoardNode::Kept& k, const platform::gpu::Point& origin, const Parent& parent) {
        k.stageX = origin.x - parent.stage.x;
        k.stageY = origin.y - parent.stage.y;
    }
    /// Of drawChanged: its children from `start` on, each sent again when it
    /// neither changed nor moved, else kept or drawn.
    void drawChildren(const BoardNode& node, const Parent& self, size_t start, bool sameScale, double dx, double dy);
    /// Appends last frame's quads [first, end) moved by (dx, dy), joined to
    /// the pending run when it continues it.
    void replay(uint32_t first, uint32_t end, double dx, double dy);
    /// The same for a range that does not continue the pending run as it is.
    [[gnu::noinline]] void startRange(uint32_t first, uint32_t end, double dx, double dy);
    /// Puts the pending run into this frame's quads.
    void sendRun();
    /// Moves this frame's quads [at, end) by (dx, dy).
    void moveQuads(uint32_t at, uint32_t end, double dx, double dy);
    /// Copies last frame's quads [first, first + count) to this frame's end
    /// (after leaving its place), for a run sent from elsewhere.
    [[gnu::noinline]] void copyRun(uint32_t first, uint32_t count);
    /// Stops writing this frame over the last one in place: saves the last
    /// frame's quads not read yet.
    void leavePlace();
    /// Quads of this frame so far, the pending run included.
    uint32_t sentCount() const { return m_sent + (m_run.end - m_run.first); }
    using Frames = std::vector<std::shared_ptr<platform::gpu::Texture>>;
    const Frames& frames(const std::string& art);
    const Frames& frames(const BoardClip& clip);

    /// Collects the quads a fresh draw makes into this frame's list.
    class Collector : public platform::gpu::RenderSink {
    public:
        explicit Collector(BoardView& view) : m_view(view) {}
        void drawQuad(const platform::gpu::DrawQuad& q) override;
        void setClip(const std::optional<platform::gpu::Rectangle>&) override {}

    private:
        BoardView& m_view;
    };
    /// A kept quad's corners as made, and how far it has moved relative to
    /// the tree's origin since (summed in double, so many small moves add no
    /// float rounding).
    struct Made {
        float x[4], y[4];
        double dx = 0, dy = 0;
    };

    std::shared_ptr<BoardNode> m_tree;
    std::shared_ptr<BoardNode> m_stage;
    std::optional<platform::gpu::Matrix> m_synced;  // the transform the stage node was set from
    uint64_t m_syncedMove = 0;                      // latestMoveToStage() when it was worked out
    std::map<std::string, std::vector<std::shared_ptr<platform::gpu::Texture>>> m_cache;
    size_t m_drawn = 0;
    size_t m_kept = 0;
    uint64_t m_id;  // names this view in the clips' caches and the nodes' records
    static inline uint64_t s_views = 0;

    bool m_retained = true;
    Collector m_collector{*this};
    platform::gpu::Painter m_maker{m_collector};  // draws afresh into m_quads
    /// The quads as sent, and as made: the last frame's, written over by
    /// this one (its first `m_sent`). While this frame follows the last
    /// one's order it writes in place, and a kept range where it was costs
    /// no copy; from the first quad out of place on, the rest of the last
    /// frame is read from a saved copy (`m_lastQuads`, `m_lastMade`).
    std::vector<platform::gpu::DrawQuad> m_quads, m_lastQuads;
    std::vector<Made> m_made, m_lastMade;
    uint32_t m_sent = 0;
    bool m_inPlace = true;
    /// Last frame's quads [first, end), to be sent again moved by (dx, dy). A
    /// run where the last frame had it has its parts moved already and no
    /// move of its own.
    struct Run {
        uint32_t first = 0, end = 0;
        double dx = 0, dy = 0;
    };
    Run m_run;
    /// The painter state of the last frame: reused quads need its matrix less
    /// the translation, its alpha, blend and clip.
    platform::gpu::Painter::State m_lastState;
    bool m_haveLast = false;     // a kept frame exists
    uint64_t m_lastStamp = 0;    // the change stamp the last kept frame took
    uint64_t m_stamp = 0;        // the one this frame took
    uint64_t m_layouts = 0;      // counts fresh layouts (frames and fresh nodes)
    uint64_t m_frameLayout = 0;  // this frame's, as the tree root's parent
};

}  // namespace qrx
