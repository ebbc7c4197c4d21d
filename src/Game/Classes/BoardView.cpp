#include "Game/Classes/BoardView.h"

#include <algorithm>
#include <string_view>

#include "Game/Classes/EmbeddedArt.h"
#include "Game/Core/BoardClip.h"
#include "Game/Core/BoardNode.h"
#include "platform/gpu/RenderSink.h"
#include "platform/gpu/Texture.h"

namespace qrx {

namespace gpu = platform::gpu;

namespace {
/// Tile covers and hidden-item pictures pivot at their centre: the rules
/// place them at the cell centre without knowing the art's size.
bool centred(const BoardClip& clip) {
    const std::string_view name = clip.name();
    return name.starts_with("cover:") || name == "hidden";
}
}  // namespace

BoardView::BoardView(std::shared_ptr<BoardNode> tree)
    : m_tree(std::move(tree)), m_stage(std::make_shared<BoardNode>("stage")), m_id(++s_views) {
    setTouchable(false);
    if (m_tree) m_stage->addChild(m_tree);
}

BoardView::~BoardView() {
    if (m_tree && m_tree->parent() == m_stage.get()) m_stage->removeChild(m_tree.get());
}

void BoardView::syncRoot() {
    const gpu::Matrix m = getTransformationMatrix(nullptr);
    const gpu::Point o = m.transform(0, 0);
    const gpu::Point ux = m.transform(1, 0);
    const gpu::Point uy = m.transform(0, 1);
    m_stage->setPosition(o.x, o.y);
    m_stage->setPivot(0, 0);
    m_stage->setScaleX(ux.x - o.x);
    m_stage->setScaleY(uy.y - o.y);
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
    const EmbeddedArt::Frames* found = EmbeddedArt::getGpuAssetTexture(art);
    return m_cache.emplace(art, found ? *found : EmbeddedArt::Frames{}).first->second;
}

const std::vector<std::shared_ptr<gpu::Texture>>& BoardView::frames(const BoardClip& clip) {
    // Kept on the clip: two number compares instead of a walk of the name
    // map for each of the hundreds of clips a frame draws. A clip's art may
    // change, and a clip may outlive a view, so both are checked.
    auto& c = clip.viewCache;
    if (c.view != m_id || !c.frames || c.artVersion != clip.artVersion()) {
        c.view = m_id;
        c.artVersion = clip.artVersion();
        c.frames = &frames(clip.art());
    }
    return *static_cast<const Frames*>(c.frames);
}

void BoardView::render(gpu::Painter& painter) {
    m_drawn = 0;
    syncRoot();
    // The stage node's transform is this view's; draw the tree in our space.
    if (m_tree && m_tree->parent() == m_stage.get() && m_tree->visible()) draw(painter, *m_tree, {0, 0, 1, 1});
}

BoardView::Place BoardView::placeOf(const BoardNode& node, const Place& parent) {
    return {parent.x + (node.x() - node.pivotX() * node.scaleX()) * parent.sx,
            parent.y + (node.y() - node.pivotY() * node.scaleY()) * parent.sy, parent.sx * node.scaleX(),
            parent.sy * node.scaleY()};
}

void BoardView::draw(gpu::Painter& painter, const BoardNode& node, const Place& parent) {
    const Place place = placeOf(node, parent);
    if (const auto* clip = node.asClip()) drawClip(painter, *clip, place);
    for (const auto& c : node.children()) {
        if (!c->visible()) continue;
        // Most nodes are childless clips (a tile's cover and shadow): drawn
        // here, without a call of draw() each.
        if (c->children().empty()) {
            if (const auto* clip = c->asClip()) drawClip(painter, *clip, placeOf(*c, place));
        } else {
            draw(painter, *c, place);
        }
    }
}

void BoardView::drawClip(gpu::Painter& painter, const BoardClip& clip, const Place& place) {
    if (clip.art().empty()) return;
    const auto& list = frames(clip);
    if (list.empty()) return;
    const gpu::Texture* tex = list[static_cast<size_t>(std::max(0, clip.currentFrame())) % list.size()].get();
    if (!tex || !tex->root() || tex->root()->width <= 0) return;
    const auto& root = *tex->root();
    gpu::Rectangle reg = tex->region();
    double fx = 0, fy = 0;
    double fw = reg.width, fh = reg.height;
    if (const auto& f = tex->frame()) {
        fx = -f->x;
        fy = -f->y;
        fw = f->width;
        fh = f->height;
    }
    if (clip.hasRect()) {
        // A window cut from the texture: never wider than the texture
        // itself, or it would show its atlas neighbours.
        const double x0 = std::clamp(clip.rectX(), 0.0, reg.width);
        const double y0 = std::clamp(clip.rectY(), 0.0, reg.height);
        const double x1 = std::clamp(clip.rectX() + clip.rectW(), 0.0, reg.width);
        const double y1 = std::clamp(clip.rectY() + clip.rectH(), 0.0, reg.height);
        fx = x0 - clip.rectX();
        fy = y0 - clip.rectY();
        reg = {reg.x + x0, reg.y + y0, x1 - x0, y1 - y0};
        if (reg.width <= 0 || reg.height <= 0) return;
    } else if (centred(clip)) {
        fx -= fw / 2;
        fy -= fh / 2;
    }
    const gpu::Rectangle uv{reg.x / root.width, reg.y / root.height, reg.width / root.width, reg.height / root.height};
    painter.drawRect(place.x + fx * place.sx, place.y + fy * place.sy, reg.width * place.sx, reg.height * place.sy,
                     &root, uv, 0xFFFFFF, clip.smoothing());
    ++m_drawn;
}

}  // namespace qrx
