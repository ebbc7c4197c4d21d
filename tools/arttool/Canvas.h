#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gpu/PngCodec.h"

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
    /// Pastes `src` with its top-left at (x, y), no blending.
    void paste(const Canvas& src, int x, int y);

private:
    platform::gpu::PixelImage m_img;
};

uint32_t shade(uint32_t argb, double factor);
uint32_t withAlpha(uint32_t argb, double alpha);

}  // namespace arttool
