#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/Matrix.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

namespace platform {

class DisplayObject;
class FontFace;

/// The software rasteriser's drawing surface while a tree is drawn into a
/// BitmapData. Display objects draw their own content through it, in their
/// local space: `matrix()` maps local to device pixels.
class RenderTarget {
public:
    RenderTarget(BitmapData& dest, const Rectangle* clip, bool smoothing);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    /// Draws `root` (children, masks, alpha and colour transforms) through `m`.
    void drawTree(const DisplayObject& root, const Matrix& m, const ColorTransform& ct);

    /// Draws a bitmap through `m` (device space) with a colour transform.
    void drawBitmapAt(const BitmapData& bmp, const Matrix& m, const ColorTransform& ct);

    const Matrix& matrix() const { return m_matrix; }
    const ColorTransform& color() const { return m_color; }
    bool smoothing() const { return m_smoothing; }

    enum class FillRule { EvenOdd, NonZero };
    /// Fills contours (local space) with a straight ARGB colour.
    void fillPolygons(const std::vector<std::vector<Point>>& contours, uint32_t argb,
                      FillRule rule = FillRule::EvenOdd);
    /// Fills contours with a bitmap mapped through `bitmapMatrix` (local space).
    void fillPolygonsBitmap(const std::vector<std::vector<Point>>& contours, const BitmapData& bmp,
                            const Matrix& bitmapMatrix, bool repeat, bool smooth);
    /// Strokes a polyline of `thickness` local pixels (at least one device pixel).
    void strokePolyline(const std::vector<Point>& pts, double thickness, uint32_t argb, bool closed);
    /// Draws a bitmap with its top-left at the local origin.
    void drawBitmap(const BitmapData& bmp, bool smooth);
    /// Draws a run of glyphs of `face` at `size`, baseline at local (x, y).
    void drawGlyphs(const FontFace& face, double size, const std::vector<uint32_t>& codepoints,
                    const std::vector<double>& xs, double y, uint32_t argb);

private:
    using Shader = std::function<uint32_t(int, int)>;
    void drawNode(const DisplayObject& o, const Matrix& m, const ColorTransform& ct, bool asMask);
    /// Fills device-space contours; `shade` (may be null) gives the colour per pixel, else `solid`.
    void rasterize(const std::vector<std::vector<Point>>& deviceContours, FillRule rule, const Shader& shade,
                   uint32_t solid);
    void plot(uint32_t& dst, uint32_t src, uint32_t cov);
    BitmapData& current() { return m_layers.empty() ? m_dest : *m_layers.back(); }

    BitmapData& m_dest;
    Rectangle m_clip;
    int m_cx0, m_cy0, m_cx1, m_cy1;
    bool m_smoothing;
    Matrix m_matrix;
    ColorTransform m_color;
    std::vector<std::unique_ptr<BitmapData>> m_layers;
    bool m_additive = false;
    std::vector<float> m_cov;
    std::vector<float> m_diff;
};

}  // namespace platform
