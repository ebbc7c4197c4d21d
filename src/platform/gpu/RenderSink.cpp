#include "platform/gpu/RenderSink.h"

namespace platform::gpu {

void Painter::drawRect(double x, double y, double w, double h, const TextureData* tex, const Rectangle& uv,
                       uint32_t color, bool smoothing) {
    if (m_state.alpha <= 0 || w == 0 || h == 0) return;
    DrawQuad q;
    q.texture = tex;
    const auto& m = m_state.matrix;
    const double xs[4] = {x, x + w, x, x + w}, ys[4] = {y, y, y + h, y + h};
    const double us[4] = {uv.x, uv.right(), uv.x, uv.right()}, vs[4] = {uv.y, uv.y, uv.bottom(), uv.bottom()};
    for (int i = 0; i < 4; ++i) {
        const Point p = m.transform(xs[i], ys[i]);
        q.v[i] = {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(us[i]),
                  static_cast<float>(vs[i])};
    }
    q.color = color & 0xFFFFFF;
    q.alpha = static_cast<float>(m_state.alpha);
    q.blend = m_state.blend == BlendMode::Auto ? BlendMode::Normal : m_state.blend;
    q.smoothing = smoothing;
    ++m_quads;
    m_sink->drawQuad(q);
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
        ++m_quads;
        m_sink->drawQuad(q);
    }
}

}  // namespace platform::gpu
