#include "platform/gpu/RenderSink.h"

#include <algorithm>

namespace platform::gpu {

void RenderSink::drawQuadsMoved(const DrawQuad* quads, size_t count, double dx, double dy) {
    if (dx == 0 && dy == 0) {
        drawQuads(quads, count);
        return;
    }
    m_moved.resize(count);
    for (size_t i = 0; i < count; ++i) m_moved[i] = quads[i].moved(dx, dy);
    drawQuads(m_moved.data(), count);
}

void Painter::restart(RenderSink& sink) {
    m_sink = &sink;
    m_state = {};
    m_stack.clear();
    m_quads = 0;
    m_captures = 0;
    m_clipChanges = 0;
    m_captured.clear();
    m_placedCaptures = 0;
    m_capturedCorners.clear();
    m_places.clear();
    m_place = -1;
    m_unplaced = 0;
}

void Painter::drawRect(double x, double y, double w, double h, const TextureData* tex, const TexCoords& uv,
                       uint32_t color, bool smoothing) {
    // One test at a time: the combined test costs more instructions than
    // the three, and this runs for every quad drawn afresh.
    if (m_state.alpha <= 0) return;
    if (w == 0) return;
    if (h == 0) return;
    DrawQuad q;
    q.texture = tex;
    const auto& m = m_state.matrix;
    const double x1 = x + w, y1 = y + h;
    const float u0 = uv.u0, u1 = uv.u1, v0 = uv.v0, v1 = uv.v1;
    q.color = color & 0xFFFFFF;
    q.alpha = static_cast<float>(m_state.alpha);
    q.blend = m_state.blend == BlendMode::Auto ? BlendMode::Normal : m_state.blend;
    q.smoothing = smoothing;
    // Each corner is its sum before the translation plus the translation
    // (Matrix::transform); a capture keeps the sums.
    if (m.b == 0 && m.c == 0) [[likely]] {
        // Neither rotated nor skewed (most quads): a corner's x depends only
        // on its column and its y only on its row, so four sums serve the
        // four corners. They are the general sums without their zero terms.
        const double x0 = m.a * x, x2 = m.a * x1, y0 = m.d * y, y2 = m.d * y1;
        const float l = static_cast<float>(x0 + m.tx), r = static_cast<float>(x2 + m.tx);
        const float t = static_cast<float>(y0 + m.ty), b = static_cast<float>(y2 + m.ty);
        q.v[0] = {l, t, u0, v0};
        q.v[1] = {r, t, u1, v0};
        q.v[2] = {l, b, u0, v1};
        q.v[3] = {r, b, u1, v1};
        if (m_captures) {
            const double cx[4] = {x0, x2, x0, x2}, cy[4] = {y0, y0, y2, y2};
            capture(q, cx, cy);
        }
    } else {
        const double xs[4] = {x, x1, x, x1}, ys[4] = {y, y, y1, y1};
        const float us[4] = {u0, u1, u0, u1}, vs[4] = {v0, v0, v1, v1};
        double cx[4], cy[4];
        for (int i = 0; i < 4; ++i) {
            const Point p = m.deltaTransform(xs[i], ys[i]);
            cx[i] = p.x;
            cy[i] = p.y;
            q.v[i] = {static_cast<float>(p.x + m.tx), static_cast<float>(p.y + m.ty), us[i], vs[i]};
        }
        if (m_captures) capture(q, cx, cy);
    }
    ++m_quads;
    m_sink->drawQuad(q);
}

void Painter::drawRecorded(const std::vector<DrawQuad>& quads) {
    const auto& m = m_state.matrix;
    double cx[4], cy[4];
    for (DrawQuad q : quads) {
        for (int i = 0; i < 4; ++i) {
            auto& v = q.v[i];
            const Point p = m.deltaTransform(v.x, v.y);
            cx[i] = p.x;
            cy[i] = p.y;
            v.x = static_cast<float>(p.x + m.tx);
            v.y = static_cast<float>(p.y + m.ty);
        }
        q.alpha = static_cast<float>(q.alpha * m_state.alpha);
        if (q.alpha <= 0) continue;
        // A mode set above the flattened sprite overrides what its children used.
        if (m_state.blend != BlendMode::Auto && m_state.blend != BlendMode::Normal) q.blend = m_state.blend;
        send(q, cx, cy);
    }
}

void Painter::drawQuads(const DrawQuad* quads, size_t count) {
    if (count == 0) return;
    m_quads += count;
    if (m_captures) captureUnplaced(quads, count);
    m_sink->drawQuads(quads, count);
}

void Painter::drawQuadsMoved(const DrawQuad* quads, size_t count, double dx, double dy) {
    if (count == 0) return;
    m_quads += count;
    if (m_captures)
        for (size_t i = 0; i < count; ++i) {
            const DrawQuad q = quads[i].moved(dx, dy);
            captureUnplaced(&q, 1);
        }
    m_sink->drawQuadsMoved(quads, count, dx, dy);
}

void Painter::capture(const DrawQuad& q, const double xs[4], const double ys[4]) {
    m_captured.push_back(q);
    if (!m_placedCaptures) return;
    auto& c = m_capturedCorners.emplace_back();
    std::copy(xs, xs + 4, c.x);
    std::copy(ys, ys + 4, c.y);
    c.place = static_cast<uint32_t>(m_place);
    // Drawn under a state the painter did not place (a render that set the
    // matrix itself): its corners would not follow a move.
    if (m_place < 0 || !(m_places[static_cast<size_t>(m_place)].matrix == m_state.matrix)) ++m_unplaced;
}

void Painter::captureUnplaced(const DrawQuad* quads, size_t count) {
    m_captured.insert(m_captured.end(), quads, quads + count);
    if (!m_placedCaptures) return;
    m_capturedCorners.resize(m_capturedCorners.size() + count);
    m_unplaced += count;
}

void Painter::openPlace(const Matrix& local, const Matrix& parent) {
    // The state's translation is this sum plus the parent's (Matrix::then).
    const Point d = parent.deltaTransform(local.tx, local.ty);
    m_places.push_back({{m_place, d.x, d.y}, m_state.matrix});
    m_place = static_cast<int32_t>(m_places.size() - 1);
}

void Painter::captureRecording(const Recording& rec) {
    if (!m_placedCaptures || !rec.movable) {
        captureUnplaced(rec.quads.data(), rec.quads.size());
        return;
    }
    // Its placements join the open capture's, under the one drawing now.
    const auto base = static_cast<int32_t>(m_places.size());
    for (const auto& p : rec.places) m_places.push_back({{p.parent < 0 ? m_place : p.parent + base, p.dx, p.dy}, {}});
    m_captured.insert(m_captured.end(), rec.quads.begin(), rec.quads.end());
    for (const auto& c : rec.corners) {
        auto& kept = m_capturedCorners.emplace_back(c);
        kept.place += static_cast<uint32_t>(base);
    }
}

void Painter::moveRecording(Recording& rec, double tx, double ty) {
    // Each placement's translation, parents first, as Matrix::then sums it
    // (into a buffer that only grows: every entry read is written first).
    const size_t places = rec.places.size();
    if (m_moves.size() < places) m_moves.resize(places);
    Point* moves = m_moves.data();
    for (size_t i = 0; i < places; ++i) {
        const auto& p = rec.places[i];
        const Point outer = p.parent < 0 ? Point{tx, ty} : moves[p.parent];
        moves[i] = {p.dx + outer.x, p.dy + outer.y};
    }
    // An axis whose translation stayed keeps its corners (a shake moves
    // along x only).
    const size_t count = rec.quads.size();
    if (tx != rec.tx)
        for (size_t i = 0; i < count; ++i) {
            const auto& c = rec.corners[i];
            placeCorners<Axis::X>(rec.quads[i], c.x, moves[c.place].x);
        }
    if (ty != rec.ty)
        for (size_t i = 0; i < count; ++i) {
            const auto& c = rec.corners[i];
            placeCorners<Axis::Y>(rec.quads[i], c.y, moves[c.place].y);
        }
    rec.tx = tx;
    rec.ty = ty;
    sendRecording(rec);
}

namespace {
/// Moves what `from` holds past `start` into `to`. All of it (the outermost
/// capture's, which is emptied next): the two trade buffers, so a recording
/// made again copies nothing and the painter captures into the old one.
template <class T>
void takeCaptured(std::vector<T>& from, size_t start, bool outermost, std::vector<T>& to) {
    if (outermost && start == 0)
        to.swap(from);
    else
        to.assign(from.begin() + static_cast<std::ptrdiff_t>(start), from.end());
}
}  // namespace

bool Painter::endCapture(const Capture& c, Recording& out) {
    takeCaptured(m_captured, c.start, m_captures == 1, out.quads);
    out.movable = c.placed && m_unplaced == c.unplaced;
    out.tx = c.tx;
    out.ty = c.ty;
    out.corners.clear();
    out.places.clear();
    if (out.movable) {
        // Placements counted from the capture's first; those outside it are the recording's parent.
        const auto first = static_cast<int32_t>(c.places);
        takeCaptured(m_capturedCorners, c.corners, m_placedCaptures == 1, out.corners);
        for (auto& k : out.corners) {
            // Every quad was drawn under a placement made inside the capture.
            out.movable = out.movable && k.place >= static_cast<uint32_t>(first);
            k.place -= static_cast<uint32_t>(first);
        }
        out.places.reserve(m_places.size() - c.places);
        for (size_t i = c.places; i < m_places.size(); ++i) {
            const auto& p = m_places[i].place;
            out.places.push_back({p.parent < first ? -1 : p.parent - first, p.dx, p.dy});
        }
    }
    if (c.placed && --m_placedCaptures == 0) {
        m_capturedCorners.clear();
        m_places.clear();
    }
    if (--m_captures == 0) m_captured.clear();
    return c.clipChanges == m_clipChanges;
}

}  // namespace platform::gpu
