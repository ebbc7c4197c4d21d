#include "platform/gpu/RenderSink.h"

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
    if (m.b == 0 && m.c == 0) [[likely]] {
        // Neither rotated nor skewed (most quads): a corner's x depends only
        // on its column and its y only on its row, so four sums serve the
        // four corners. They are the general sums without their zero terms.
        const float l = static_cast<float>(m.a * x + m.tx), r = static_cast<float>(m.a * x1 + m.tx);
        const float t = static_cast<float>(m.d * y + m.ty), b = static_cast<float>(m.d * y1 + m.ty);
        q.v[0] = {l, t, u0, v0};
        q.v[1] = {r, t, u1, v0};
        q.v[2] = {l, b, u0, v1};
        q.v[3] = {r, b, u1, v1};
    } else {
        const double xs[4] = {x, x1, x, x1}, ys[4] = {y, y, y1, y1};
        const float us[4] = {u0, u1, u0, u1}, vs[4] = {v0, v0, v1, v1};
        for (int i = 0; i < 4; ++i) {
            const Point p = m.transform(xs[i], ys[i]);
            q.v[i] = {static_cast<float>(p.x), static_cast<float>(p.y), us[i], vs[i]};
        }
    }
    q.color = color & 0xFFFFFF;
    q.alpha = static_cast<float>(m_state.alpha);
    q.blend = m_state.blend == BlendMode::Auto ? BlendMode::Normal : m_state.blend;
    q.smoothing = smoothing;
    send(q);
}

void Painter::drawRecorded(const std::vector<DrawQuad>& quads) {
    const auto& m = m_state.matrix;
    for (DrawQuad q : quads) {
        for (auto& v : q.v) {
            const Point p = m.transform(v.x, v.y);
            v.x = static_cast<float>(p.x);
            v.y = static_cast<float>(p.y);
        }
        q.alpha = static_cast<float>(q.alpha * m_state.alpha);
        if (q.alpha <= 0) continue;
        // A mode set above the flattened sprite overrides what its children used.
        if (m_state.blend != BlendMode::Auto && m_state.blend != BlendMode::Normal) q.blend = m_state.blend;
        send(q);
    }
}

void Painter::drawQuads(const DrawQuad* quads, size_t count) {
    if (count == 0) return;
    m_quads += count;
    if (m_captures) m_captured.insert(m_captured.end(), quads, quads + count);
    m_sink->drawQuads(quads, count);
}

void Painter::drawQuadsMoved(const DrawQuad* quads, size_t count, double dx, double dy) {
    if (count == 0) return;
    m_quads += count;
    if (m_captures)
        for (size_t i = 0; i < count; ++i) m_captured.push_back(quads[i].moved(dx, dy));
    m_sink->drawQuadsMoved(quads, count, dx, dy);
}

bool Painter::endCapture(const Capture& c, std::vector<DrawQuad>& out) {
    out.assign(m_captured.begin() + static_cast<std::ptrdiff_t>(c.start), m_captured.end());
    if (--m_captures == 0) m_captured.clear();
    return c.clipChanges == m_clipChanges;
}

}  // namespace platform::gpu
