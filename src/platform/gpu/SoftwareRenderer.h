#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gpu/RenderSink.h"

namespace platform::gpu {

/// Where one pixel column (or row) of a quad reads its texture: texels `a`
/// and `b` of that axis, `b` weighted `w` in 16-bit fixed point (0 for the
/// nearest texel, where a == b).
struct TexelTap {
    int a = 0, b = 0;
    uint32_t w = 0;
};

/// Draws quads into an ARGB canvas on the CPU: headless runs, tests and
/// screenshots without a window, and the window's own surface where SDL's
/// renderer would draw on the processor. Textures are filtered linearly, as
/// SDL's renderer does, unless the quad maps texels 1:1 on whole pixels or
/// asks for no smoothing (nearest texel).
class SoftwareRenderer : public RenderSink {
public:
    SoftwareRenderer(int width, int height);
    void clear(uint32_t argb);
    /// Fills the pixels x0 <= x < x1, y0 <= y < y1 (clamped to the canvas).
    void fillRect(int x0, int y0, int x1, int y1, uint32_t argb);
    void drawQuad(const DrawQuad& q) override;
    void setClip(const std::optional<Rectangle>& clip) override { m_clip = clip; }

    int width() const { return m_w; }
    int height() const { return m_h; }
    uint32_t pixel(int x, int y) const { return m_px[static_cast<size_t>(y) * m_w + x]; }
    const std::vector<uint32_t>& pixels() const { return m_px; }
    uint32_t* data() { return m_px.data(); }

private:
    int m_w, m_h;
    std::vector<uint32_t> m_px;
    std::optional<Rectangle> m_clip;
    /// The taps of the covered columns and rows of the quad being drawn,
    /// kept to spare an allocation per quad.
    std::vector<TexelTap> m_cols, m_rows;
};

/// Blends straight ARGB `src` with extra `alpha` onto opaque-or-not `dst`.
uint32_t blendPixel(uint32_t dst, uint32_t src, double alpha, BlendMode mode);

}  // namespace platform::gpu
