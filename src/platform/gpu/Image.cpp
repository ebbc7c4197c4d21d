#include "platform/gpu/Image.h"

#include <algorithm>

namespace platform::gpu {

Image::Image(std::shared_ptr<Texture> texture)
    : Quad(texture ? texture->width() : 0, texture ? texture->height() : 0), m_texture(std::move(texture)) {}

namespace {
/// Whether `b` lies in its frame as `a` does, with a region as large:
/// drawn at one size, both make a quad of the same place and size.
bool samePlace(const Texture& a, const Texture& b) {
    const Rectangle &ra = a.region(), &rb = b.region();
    return ra.width == rb.width && ra.height == rb.height && a.frame() == b.frame();
}
}  // namespace

void Image::setTexture(std::shared_ptr<Texture> t) {
    if (t == m_texture) return;
    const std::shared_ptr<Texture> old = std::move(m_texture);
    m_texture = std::move(t);
    Placed& p = m_placed;
    // Mostly another texture of the same place and size (a clip's next
    // frame), its whole region shown: the kept quad only takes the new
    // texture coordinates, and a recording of it the texture too.
    if (p.kept && p.shows && p.quad.whole && m_texture && m_texture->root() && m_texture->root()->width > 0 &&
        m_texture->root()->height > 0 && samePlace(*old, *m_texture)) {
        p.quad.uv = m_texture->texCoords();
        if (!retextureRecording(old->root().get(), old->texCoords(), m_texture->root().get(), p.quad.uv))
            markDrawChanged();
        return;
    }
    p.kept = false;
    markDrawChanged();
}

void Image::readjustSize() {
    setDrawnValue(m_w, m_texture ? m_texture->width() : 0);
    setDrawnValue(m_h, m_texture ? m_texture->height() : 0);
}

// Inline: images draw through it every frame, gauges too.
inline void Image::drawKept(Painter& painter, double maxWidth) {
    Placed& p = m_placed;
    if (!p.kept || p.w != m_w || p.h != m_h || p.maxWidth != maxWidth) {
        p.kept = true;
        p.w = m_w;
        p.h = m_h;
        p.maxWidth = maxWidth;
        p.shows = textureQuad(maxWidth, p.quad);
    }
    if (!p.shows) return;
    const TextureQuad& q = p.quad;
    painter.drawRect(q.x, q.y, q.width, q.height, m_texture->root().get(), q.uv, color(), m_smoothing);
}

void Image::render(Painter& painter) { drawKept(painter, m_w); }

void Image::drawTexture(Painter& painter, double maxWidth) { drawKept(painter, maxWidth); }

bool Image::textureQuad(double maxWidth, TextureQuad& out) const {
    if (!m_texture || !m_texture->root() || m_texture->width() <= 0 || m_texture->height() <= 0) return false;
    const auto& root = *m_texture->root();
    if (root.width <= 0 || root.height <= 0) return false;
    // Map the texture's frame onto the quad, then place its region inside.
    const double sx = m_w / m_texture->width(), sy = m_h / m_texture->height();
    const Rectangle reg = m_texture->region();
    double ox = 0, oy = 0;
    if (const auto& f = m_texture->frame()) {
        ox = -f->x;
        oy = -f->y;
    }
    const double limit = maxWidth / sx - ox;  // in texture pixels, from the region's left edge
    if (limit <= 0) return false;
    if (limit >= reg.width) {
        out = {ox * sx, oy * sy, reg.width * sx, reg.height * sy, m_texture->texCoords(), true};
        return true;
    }
    // Cut at the mask: only the part left of it shows.
    const Rectangle uv{reg.x / root.width, reg.y / root.height, limit / root.width, reg.height / root.height};
    out = {ox * sx, oy * sy, limit * sx, reg.height * sy, TexCoords::of(uv), false};
    return true;
}

}  // namespace platform::gpu
