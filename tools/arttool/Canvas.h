#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gpu/PngCodec.h"

namespace platform {
class FontFace;
}

namespace arttool {

/// A straight-ARGB drawing surface with the few shapes placeholder art needs.
class Canvas {
public:
    Canvas(int w, int h, uint32_t fill = 0);
    int width() const { return m_img.width; }
    int height() const { return m_img.height; }
    const platform::gpu::PixelImage& image() const { return m_img; }
    uint32_t get(int x, int y) const;
    /// Source-over with coverage 0..1.
    void blend(int x, int y, uint32_t argb, double coverage = 1);
    void fillRect(double x, double y, double w, double h, uint32_t argb);
    /// Anti-aliased disc.
    void fillCircle(double cx, double cy, double r, uint32_t argb);
    /// A gem: faceted disc with a highlight, `dark` dims it.
    void gem(double cx, double cy, double r, uint32_t argb, bool dark);
    /// Ring of `thickness` px.
    void ring(double cx, double cy, double r, double thickness, uint32_t argb);
    /// Deterministic speckle over a rectangle (dirt and rock).
    void speckle(double x, double y, double w, double h, uint32_t argb, double density, uint32_t seed);
    /// Anti-aliased polygon (even-odd, 4x4 samples a pixel) over points x0, y0, x1, y1, ...
    void fillPolygon(const std::vector<double>& xy, uint32_t argb);
    /// A coin: a rim, a face, a raised inner ring and a glint.
    void coin(double cx, double cy, double r);
    /// A treasure stone: a cut gem seen from above, its facets in three shades.
    void stone(double cx, double cy, double r, uint32_t argb);
    /// An energy bolt, `h` high, centred on (cx, cy).
    void bolt(double cx, double cy, double h, uint32_t argb);
    /// Draws UTF-8 `text` in `face` at `size` px, its baseline starting at
    /// (x, y); `outline` > 0 first draws it that many px wider in `outlineColour`.
    void text(const platform::FontFace& face, double size, double x, double y, const std::string& text, uint32_t argb,
              double outline = 0, uint32_t outlineColour = 0xFF000000);
    /// The advance width of `text` in `face` at `size` px.
    static double textWidth(const platform::FontFace& face, double size, const std::string& text);
    /// Pastes `src` with its top-left at (x, y), no blending.
    void paste(const Canvas& src, int x, int y);

private:
    platform::gpu::PixelImage m_img;
};

uint32_t shade(uint32_t argb, double factor);
uint32_t withAlpha(uint32_t argb, double alpha);

}  // namespace arttool
