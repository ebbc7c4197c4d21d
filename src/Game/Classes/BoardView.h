#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/DisplayObject.h"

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
    /// Clips drawn in the last render.
    size_t drawnClips() const { return m_drawn; }

private:
    /// A node's origin and scale in the view's space.
    struct Place {
        double x, y, sx, sy;
    };
    static Place placeOf(const BoardNode& node, const Place& parent);
    /// Draws a visible node and its visible children.
    void draw(platform::gpu::Painter& painter, const BoardNode& node, const Place& parent);
    void drawClip(platform::gpu::Painter& painter, const BoardClip& clip, const Place& place);
    using Frames = std::vector<std::shared_ptr<platform::gpu::Texture>>;
    const Frames& frames(const std::string& art);
    const Frames& frames(const BoardClip& clip);
    std::shared_ptr<BoardNode> m_tree;
    std::shared_ptr<BoardNode> m_stage;
    std::map<std::string, std::vector<std::shared_ptr<platform::gpu::Texture>>> m_cache;
    size_t m_drawn = 0;
    uint64_t m_id;  // names this view in the clips' caches
    static inline uint64_t s_views = 0;
};

}  // namespace qrx
