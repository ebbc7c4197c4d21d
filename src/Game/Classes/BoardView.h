#pragma once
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

/// Draws the board's headless node tree on the GPU layer. Each frame (and
/// each draw) it copies its own stage transform onto the tree's root, so
/// the board's rules see stage pixels as their global coordinates (the
/// click checker maps presses through them). Clips take their frames from
/// the scene art by art name.
class BoardView : public platform::gpu::DisplayObject {
public:
    explicit BoardView(std::shared_ptr<BoardNode> root);
    const std::shared_ptr<BoardNode>& root() const { return m_root; }
    /// Copies this view's stage position and scale to the tree's root.
    void syncRoot();
    platform::gpu::Rectangle getBounds(const platform::gpu::DisplayObject* target) const override;
    platform::gpu::DisplayObject* hitTest(const platform::gpu::Point& local, bool forTouch = false) override;
    void render(platform::gpu::Painter& painter) override;
    /// Clips drawn in the last render.
    size_t drawnClips() const { return m_drawn; }

private:
    void draw(platform::gpu::Painter& painter, const BoardNode& node, double ox, double oy, double sx, double sy);
    const std::vector<std::shared_ptr<platform::gpu::Texture>>& frames(const std::string& art);
    std::shared_ptr<BoardNode> m_root;
    std::map<std::string, std::vector<std::shared_ptr<platform::gpu::Texture>>> m_cache;
    size_t m_drawn = 0;
};

}  // namespace qrx
