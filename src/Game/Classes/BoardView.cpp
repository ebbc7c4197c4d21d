#include "Game/Classes/BoardView.h"

#include "Game/Classes/SceneArt.h"
#include "Game/Core/BoardClip.h"
#include "Game/Core/BoardNode.h"
#include "platform/gpu/RenderSink.h"
#include "platform/gpu/Texture.h"

namespace qrx {

namespace gpu = platform::gpu;

BoardView::BoardView(std::shared_ptr<BoardNode> root) : m_root(std::move(root)) { setTouchable(false); }

void BoardView::syncRoot() {
    if (!m_root) return;
    const gpu::Matrix m = getTransformationMatrix(nullptr);
    const gpu::Point o = m.transform(0, 0);
    const gpu::Point ux = m.transform(1, 0);
    const gpu::Point uy = m.transform(0, 1);
    m_root->x = o.x;
    m_root->y = o.y;
    m_root->pivotX = m_root->pivotY = 0;
    m_root->scaleX = ux.x - o.x;
    m_root->scaleY = uy.y - o.y;
}

gpu::Rectangle BoardView::getBounds(const gpu::DisplayObject* target) const {
    const gpu::Matrix m = getTransformationMatrix(target);
    const gpu::Point p = m.transform(0, 0);
    return {p.x, p.y, 0, 0};
}

gpu::DisplayObject* BoardView::hitTest(const gpu::Point&, bool) { return nullptr; }

const std::vector<std::shared_ptr<gpu::Texture>>& BoardView::frames(const std::string& art) {
    auto it = m_cache.find(art);
    if (it != m_cache.end()) return it->second;
    return m_cache.emplace(art, SceneArt::getGpuAssetTexture(art)).first->second;
}

void BoardView::render(gpu::Painter& painter) {
    m_drawn = 0;
    if (!m_root) return;
    syncRoot();
    // The root's own transform is this view's; draw its subtree in our space.
    for (const auto& c : m_root->children()) draw(painter, *c, 0, 0, 1, 1);
}

void BoardView::draw(gpu::Painter& painter, const BoardNode& node, double ox, double oy, double sx, double sy) {
    if (!node.visible()) return;
    const double nx = ox + (node.x - node.pivotX * node.scaleX) * sx;
    const double ny = oy + (node.y - node.pivotY * node.scaleY) * sy;
    const double nsx = sx * node.scaleX, nsy = sy * node.scaleY;
    if (const auto* clip = dynamic_cast<const BoardClip*>(&node); clip && !clip->art.empty()) {
        const auto& list = frames(clip->art);
        if (!list.empty()) {
            const auto& tex = list[static_cast<size_t>(clip->currentFrame) % list.size()];
            if (tex && tex->root() && tex->root()->width > 0) {
                const auto& root = *tex->root();
                gpu::Rectangle reg = tex->region();
                double fx = 0, fy = 0;
                if (const auto& f = tex->frame()) {
                    fx = -f->x;
                    fy = -f->y;
                }
                if (clip->hasRect) {
                    reg = {reg.x + clip->rectX, reg.y + clip->rectY, clip->rectW, clip->rectH};
                    fx = fy = 0;
                }
                const gpu::Rectangle uv{reg.x / root.width, reg.y / root.height, reg.width / root.width,
                                        reg.height / root.height};
                painter.drawRect(nx + fx * nsx, ny + fy * nsy, reg.width * nsx, reg.height * nsy, &root, uv, 0xFFFFFF,
                                 clip->smoothing);
                ++m_drawn;
            }
        }
    }
    for (const auto& c : node.children()) draw(painter, *c, nx, ny, nsx, nsy);
}

}  // namespace qrx
