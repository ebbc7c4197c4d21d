#include "Game/Classes/BoardView.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "Game/Classes/EmbeddedArt.h"
#include "Game/Core/BoardClip.h"
#include "Game/Core/BoardNode.h"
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

uint32_t count32(size_t n) { return static_cast<uint32_t>(n); }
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
    // Asked every frame: mostly nothing above moved since the last time.
    const uint64_t moved = latestMoveToStage();
    if (m_synced && moved == m_syncedMove) return;
    m_syncedMove = moved;
    const gpu::Matrix m = getTransformationMatrix(nullptr);
    // The stage node holds what this matrix gives.
    if (m_synced && m == *m_synced) return;
    m_synced = m;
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
    m_kept = 0;
    syncRoot();
    // The stage node's transform is this view's; draw the tree in our space.
    const bool shown = m_tree && m_tree->parent() == m_stage.get() && m_tree->visible();
    if (!m_retained) {
        if (shown) drawFresh(painter, *m_tree, {0, 0, 1, 1});
        return;
    }
    // Kept quads are relative to the tree's origin on the stage and go out
    // moved to where it is now: they serve again under a painter that at
    // most moved (a shake, a scroll of the scene), not one that scaled,
    // turned, faded, blended or clipped differently.
    const gpu::Painter::State& state = painter.state();
    const gpu::Matrix& m = state.matrix;
    const gpu::Matrix& lm = m_lastState.matrix;
    const bool reuse = m_haveLast && m.a == lm.a && m.b == lm.b && m.c == lm.c && m.d == lm.d &&
                       state.alpha == m_lastState.alpha && state.blend == m_lastState.blend &&
                       state.clip == m_lastState.clip;
    // Changes from now on are after this frame.
    const uint64_t stamp = BoardNode::nextChangeStamp();
    m_stamp = stamp;
    const Place at = shown ? placeOf(*m_tree, {0, 0, 1, 1}) : Place{0, 0, 1, 1};
    const gpu::Point offset = shown ? m.transform(at.x, at.y) : gpu::Point{0, 0};
    // Nothing in the tree changed and it keeps its scale (the hint rings'
    // view mostly, or a board keeping still): the last frame as it is,
    // which the walk would send as one run; every record holds.
    bool still = false;
    if (shown && reuse) {
        const BoardNode::Kept& k = m_tree->kept;
        still = m_tree->subtreeChangedAt() < m_lastStamp && k.view == m_id && k.parentLayout == m_frameLayout &&
                k.scaleX == at.sx && k.scaleY == at.sy;
    }
    if (still) {
        m_kept = m_sent;
        m_drawn = m_tree->kept.clips;
    } else {
        // This frame is written over the last one: in place while it follows
        // the last frame's order, from a copy of the rest once it leaves it.
        m_sent = 0;
        m_inPlace = true;
        const uint64_t lastFrameLayout = m_frameLayout;
        m_frameLayout = ++m_layouts;
        // Quads are made relative to the tree's origin: the painter's matrix
        // without its translation, and the tree at (0, 0). Moving the tree (the
        // drill's scroll, the shake) or the view then moves no kept quad.
        m_maker.state() = state;
        m_maker.state().matrix.tx = 0;
        m_maker.state().matrix.ty = 0;
        if (shown) {
            // The tree's parent is the frame itself, at the tree's origin.
            const Parent frame{
                .place = {0, 0, 1, 1}, .layout = m_frameLayout, .lastLayout = reuse ? lastFrameLayout : 0};
            keepOrDraw(*m_tree, {0, 0, at.sx, at.sy}, frame);
            sendRun();
        }
        m_quads.resize(m_sent);
        m_made.resize(m_sent);
    }
    m_lastState = state;
    m_lastStamp = stamp;
    m_haveLast = true;
    if (m_sent > 0) painter.drawQuadsMoved(m_quads.data(), m_sent, offset.x, offset.y);
}

BoardView::Place BoardView::placeOf(const BoardNode& node, const Place& parent) {
    return {parent.x + (node.x() - node.pivotX() * node.scaleX()) * parent.sx,
            parent.y + (node.y() - node.pivotY() * node.scaleY()) * parent.sy, parent.sx * node.scaleX(),
            parent.sy * node.scaleY()};
}

bool BoardView::keptOnlyMoved(const BoardNode& node, const Parent& parent, double sx, double sy) const {
    const BoardNode::Kept& k = node.kept;
    return parent.lastLayout != 0 && k.view == m_id && k.parentLayout == parent.lastLayout && k.scaleX == sx &&
           k.scaleY == sy && node.subtreeChangedAt() < m_lastStamp;
}

gpu::Point BoardView::originOf(const Place& place) { return m_maker.state().matrix.transform(place.x, place.y); }

bool BoardView::keepUnchanged(const BoardNode& node, const Place& place, const Parent& parent) {
    // A falling tile, mostly. Its own layout, which its children's records
    // refer to, holds.
    if (!keptOnlyMoved(node, parent, place.sx, place.sy)) return false;
    BoardNode::Kept& k = node.kept;
    const gpu::Point origin = originOf(place), last = lastOriginOf(k, parent);
    const uint32_t first = sentCount();
    const uint32_t lastFirst = parent.lastFirst + k.first;
    replay(lastFirst, lastFirst + k.count, origin.x - last.x, origin.y - last.y);
    m_drawn += k.clips;
    finishRecord(k, first, origin, parent);
    return true;
}

void BoardView::keepOrDraw(const BoardNode& node, const Place& place, const Parent& parent) {
    if (!keepUnchanged(node, place, parent)) drawChanged(node, place, parent);
}

void BoardView::drawChanged(const BoardNode& node, const Place& place, const Parent& parent) {
    const gpu::Point origin = originOf(place);
    const uint32_t first = sentCount();
    BoardNode::Kept& k = node.kept;
    // Where the node was in the last frame, if it was drawn there under the
    // parent's kept layout.
    const bool known = parent.lastLayout != 0 && k.view == m_id && k.parentLayout == parent.lastLayout;
    const uint32_t lastFirst = parent.lastFirst + k.first;
    const gpu::Point last = lastOriginOf(k, parent);
    const bool sameScale = known && k.scaleX == place.sx && k.scaleY == place.sy;
    const size_t drawnBefore = m_drawn;
    const double dx = origin.x - last.x, dy = origin.y - last.y;
    size_t start = 0;
    if (sameScale && !node.asClip() && node.changeListKept() && node.changeListSince() <= m_lastStamp) {
        // Its children keep their records under its kept layout; those
        // that changed are listed and drawn, the rest sent as runs.
        const Parent self{.place = place,
                          .layout = k.layout,
                          .lastLayout = k.layout,
                          .first = first,
                          .lastFirst = lastFirst,
                          .stage = origin,
                          .lastStage = last};
        start = keepListed(node, self, dx, dy);
    }
    if (start != KEPT_ALL) {
        const Parent self{.place = place,
                          .layout = start ? k.layout : ++m_layouts,
                          .lastLayout = known ? k.layout : 0,
                          .first = first,
                          .lastFirst = lastFirst,
                          .stage = origin,
                          .lastStage = last};
        if (const auto* clip = node.asClip()) drawClip(m_maker, *clip, place);
        drawChildren(node, self, start, sameScale, dx, dy);
        k.layout = self.layout;
        k.scaleX = place.sx;
        k.scaleY = place.sy;
    }
    k.count = sentCount() - first;
    k.clips = count32(m_drawn - drawnBefore);
    node.restartChangeList(m_stamp);
    finishRecord(k, first, origin, parent);
}

void BoardView::drawChildren(const BoardNode& node, const Parent& self, size_t start, bool sameScale, double dx,
                             double dy) {
    const auto& children = node.children();
    for (size_t i = start; i < children.size(); ++i) {
        const auto& c = children[i];
        if (!c->visible()) {
            // Drawn nowhere: a record kept would outlive the layout it names.
            c->kept.view = 0;
            continue;
        }
        // Most children of a changed node (the tiles beside a falling one)
        // did not change nor move: under a parent that kept its scale they
        // moved as the parent did, so their records are all that is read;
        // their ranges join into long runs.
        if (sameScale && c->changedAt() < m_lastStamp &&
            keptOnlyMoved(*c, self, self.place.sx * c->scaleX(), self.place.sy * c->scaleY())) {
            BoardNode::Kept& ck = c->kept;
            const uint32_t from = self.lastFirst + ck.first;
            ck.parentLayout = self.layout;
            ck.first = sentCount() - self.first;
            replay(from, from + ck.count, dx, dy);
            m_drawn += ck.clips;
        } else {
            keepOrDraw(*c, placeOf(*c, self.place), self);
        }
    }
}

void BoardView::finishRecord(BoardNode::Kept& k, uint32_t first, const gpu::Point& origin, const Parent& parent) {
    k.view = m_id;
    k.parentLayout = parent.layout;
    k.first = first - parent.first;
    placeOrigin(k, origin, parent);
}

size_t BoardView::keepListed(const BoardNode& node, const Parent& self, double dx, double dy) {
    // The listed children in last frame's order. Each must have been drawn
    // in the kept layout with some quads (a child without any has no place
    // of its own among its siblings' ranges); else every child is visited.
    const auto& listed = node.changedChildren();
    // They are listed in the order they changed, not the tree's: sorted,
    // when out of order, with each one's first quad beside it.
    struct Listed {
        uint32_t first;
        const BoardNode* node;
    };
    std::array<Listed, BoardNode::MAX_LISTED_CHILDREN> order;
    size_t n = 0;
    bool sorted = true;
    bool onlyMoved = true;  // shown, nothing in them changed, at the same scale
    for (const BoardNode* c : listed) {
        const BoardNode::Kept& ck = c->kept;
        if (ck.view != m_id || ck.parentLayout != self.lastLayout || ck.count == 0) return 0;
        sorted = sorted && (n == 0 || order[n - 1].first < ck.first);
        onlyMoved = onlyMoved && c->visible() &&
                    keptOnlyMoved(*c, self, self.place.sx * c->scaleX(), self.place.sy * c->scaleY());
        order[n++] = {ck.first, c};
    }
    // Where the last frame had it, not moved itself, and its listed children
    // only moved (falling tiles): their quads are moved where they lie, in
    // any order, and its whole range goes on as one run.
    if (onlyMoved && m_inPlace && self.first == self.lastFirst && dx == 0 && dy == 0) {
        for (size_t i = 0; i < n; ++i) moveInPlace(*order[i].node, self);
        m_drawn += node.kept.clips;
        replay(self.lastFirst, self.lastFirst + node.kept.count, 0, 0);
        return KEPT_ALL;
    }
    if (!sorted)
        std::sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(n),
                  [](const Listed& a, const Listed& b) { return a.first < b.first; });
    // The node's clips: all it drew last time, less the listed children's
    // as they were, plus theirs now.
    m_drawn += node.kept.clips;
    uint32_t next = 0;  // the first quad not sent yet, counted from the node's first
    for (size_t i = 0; i < n; ++i) {
        const BoardNode& c = *order[i].node;
        BoardNode::Kept& ck = c.kept;
        const uint32_t oldFirst = ck.first, oldCount = ck.count;
        m_drawn -= ck.clips;
        // The unchanged children before it moved as the node did.
        replay(self.lastFirst + next, self.lastFirst + oldFirst, dx, dy);
        uint32_t count = 0;
        if (c.visible()) {
            keepOrDraw(c, placeOf(c, self.place), self);
            count = ck.count;
        } else {
            ck.view = 0;  // drawn nowhere: its record says nothing now
        }
        next = oldFirst + oldCount;
        // Its quads are as many as before: the children after it keep their
        // place in the node's range. Else they are visited from here on.
        if (count != oldCount) {
            const auto& children = node.children();
            const size_t index = static_cast<size_t>(node.getChildIndex(&c)) + 1;
            // Those children's clips are counted again as they are visited.
            for (size_t j = index; j < children.size(); ++j) {
                const BoardNode::Kept& jk = children[j]->kept;
                if (jk.view == m_id && jk.parentLayout == self.lastLayout) m_drawn -= jk.clips;
            }
            return index;
        }
    }
    replay(self.lastFirst + next, self.lastFirst + node.kept.count, dx, dy);
    return KEPT_ALL;
}

void BoardView::moveInPlace(const BoardNode& node, const Parent& parent) {
    // As keepUnchanged() would send it, at the same place: only the move and
    // the origin in its record are new.
    BoardNode::Kept& k = node.kept;
    const gpu::Point origin = originOf(placeOf(node, parent.place)), last = lastOriginOf(k, parent);
    const uint32_t at = parent.lastFirst + k.first;
    moveQuads(at, at + k.count, origin.x - last.x, origin.y - last.y);
    placeOrigin(k, origin, parent);
}

void BoardView::replay(uint32_t first, uint32_t end, double dx, double dy) {
    if (first >= end) return;
    // Joined to the run before when it follows it in the last frame and
    // moves as far (most ranges: the still tiles between moving ones).
    if (m_run.end == first && m_run.first < m_run.end && m_run.dx == dx && m_run.dy == dy) {
        m_run.end = end;
        return;
    }
    startRange(first, end, dx, dy);
}

void BoardView::startRange(uint32_t first, uint32_t end, double dx, double dy) {
    const bool joins = m_run.end == first && m_run.first < m_run.end;
    if (!joins) sendRun();
    // Where the last frame had it (so is the run it joins, which then has no
    // move of its own): moved where it lies, and the run goes on unbroken (a
    // falling tile among still ones).
    if (m_inPlace && first == sentCount()) {
        moveQuads(first, end, dx, dy);
        if (joins)
            m_run.end = end;
        else
            m_run = {first, end, 0, 0};
        return;
    }
    if (joins) sendRun();
    m_run = {first, end, dx, dy};
}

namespace {
/// Writes `n` items at `at` (at most the list's size), over what is there
/// and past its end.
template <class T>
void writeAt(std::vector<T>& to, size_t at, const T* from, size_t n) {
    const size_t over = std::min(n, to.size() - at);
    std::copy(from, from + over, to.begin() + static_cast<std::ptrdiff_t>(at));
    to.insert(to.end(), from + over, from + n);
}

/// The same for one item (each quad drawn afresh).
template <class T>
void writeOne(std::vector<T>& to, size_t at, const T& item) {
    if (at < to.size())
        to[at] = item;
    else
        to.push_back(item);
}
}  // namespace

void BoardView::leavePlace() {
    if (!m_inPlace) return;
    m_inPlace = false;
    // What the last frame has from here on is still to be read; every
    // quad before was read already (a node's range is read once).
    // Whichever side is shorter is copied: the rest of the last frame aside,
    // or (the buffers swapped) this frame's quads so far back in front.
    const size_t size = m_quads.size();
    const auto sent = static_cast<std::ptrdiff_t>(m_sent);
    if (m_sent < size - m_sent) {
        std::swap(m_quads, m_lastQuads);
        std::swap(m_made, m_lastMade);
        m_quads.resize(size);
        m_made.resize(size);
        std::copy(m_lastQuads.begin(), m_lastQuads.begin() + sent, m_quads.begin());
        std::copy(m_lastMade.begin(), m_lastMade.begin() + sent, m_made.begin());
        return;
    }
    m_lastQuads.resize(size);
    m_lastMade.resize(size);
    std::copy(m_quads.begin() + sent, m_quads.end(), m_lastQuads.begin() + sent);
    std::copy(m_made.begin() + sent, m_made.end(), m_lastMade.begin() + sent);
}

void BoardView::copyRun(uint32_t first, uint32_t count) {
    leavePlace();
    writeAt(m_quads, m_sent, m_lastQuads.data() + first, count);
    writeAt(m_made, m_sent, m_lastMade.data() + first, count);
}

void BoardView::sendRun() {
    const Run run = m_run;
    if (run.first >= run.end) return;
    m_run = {};
    const uint32_t at = m_sent, count = run.end - run.first;
    m_kept += count;
    // Still where the last frame had it: nothing to copy.
    if (!m_inPlace || run.first != at) copyRun(run.first, count);
    m_sent += count;
    moveQuads(at, m_sent, run.dx, run.dy);
}

void BoardView::moveQuads(uint32_t at, uint32_t end, double dx, double dy) {
    // From the corners as made plus the whole move since, so the float
    // rounding of many small moves does not add up. A kept quad's corners are
    // always those sums, so an axis the quads do not move along (a falling
    // tile moves down only) keeps its values.
    if (dx != 0)
        for (uint32_t i = at; i < end; ++i) {
            Made& made = m_made[i];
            made.dx += dx;
            gpu::placeCorners<gpu::Axis::X>(m_quads[i], made.x, made.dx);
        }
    if (dy != 0)
        for (uint32_t i = at; i < end; ++i) {
            Made& made = m_made[i];
            made.dy += dy;
            gpu::placeCorners<gpu::Axis::Y>(m_quads[i], made.y, made.dy);
        }
}

void BoardView::Collector::drawQuad(const gpu::DrawQuad& q) {
    m_view.sendRun();
    m_view.leavePlace();
    Made made;
    for (int c = 0; c < 4; ++c) {
        made.x[c] = q.v[c].x;
        made.y[c] = q.v[c].y;
    }
    writeOne(m_view.m_quads, m_view.m_sent, q);
    writeOne(m_view.m_made, m_view.m_sent, made);
    ++m_view.m_sent;
}

void BoardView::drawFresh(gpu::Painter& painter, const BoardNode& node, const Place& parent) {
    const Place place = placeOf(node, parent);
    if (const auto* clip = node.asClip()) drawClip(painter, *clip, place);
    for (const auto& c : node.children()) {
        if (!c->visible()) continue;
        // Most nodes are childless clips (a tile's cover and shadow): drawn
        // here, without a call of drawFresh() each.
        if (c->children().empty()) {
            if (const auto* clip = c->asClip()) drawClip(painter, *clip, placeOf(*c, place));
        } else {
            drawFresh(painter, *c, place);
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
    // The texture keeps its region in texture coordinates; a window works out its own.
    gpu::TexCoords uv = tex->texCoords();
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
        uv = gpu::TexCoords::of(
            {reg.x / root.width, reg.y / root.height, reg.width / root.width, reg.height / root.height});
    } else if (centred(clip)) {
        fx -= fw / 2;
        fy -= fh / 2;
    }
    painter.drawRect(place.x + fx * place.sx, place.y + fy * place.sy, reg.width * place.sx, reg.height * place.sy,
                     &root, uv, 0xFFFFFF, clip.smoothing());
    ++m_drawn;
}

}  // namespace qrx
