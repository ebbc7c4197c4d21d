#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Matrix.h"
#include "platform/display/PixelOps.h"
#include "platform/display/PixelRect.h"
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

    /// Limits writing to `window`: every pixel inside it comes out exactly as
    /// a draw without it gives, every pixel outside is left as it was.
    void setWriteWindow(const PixelRect& window);

    /// One object as drawTree meets it: what its own content is drawn through.
    struct Visit {
        const DisplayObject* node = nullptr;  // valid only while the tree surveyed is unchanged
        uint64_t serial = 0;
        ContentStamp stamp;  // what its own content draws
        Matrix matrix;       // local to device pixels
        ColorTransform color;
        PixelRect clip;          // where it may draw: the target and the scroll windows above it
        uint64_t layering = 0;   // names the blend and mask layers it is drawn into (0: none)
        uint64_t maskOwner = 0;  // serial of the object it is drawn as the mask of (0: none)
        uint32_t span = 1;       // visits of its subtree, its own and its mask's included
        /// Left to the caller (measureContent, unions over spans): what its
        /// content and its subtree touch. A plan's draw skips what misses the window.
        PixelRect extent;
        PixelRect subtreeExtent;
    };
    /// The objects drawTree would draw, in its order, drawing nothing.
    std::vector<Visit> surveyTree(const DisplayObject& root, const Matrix& m, const ColorTransform& ct);
    /// The pixels the visited object's own content touches (a bound: some may
    /// be left as they were), drawing nothing.
    PixelRect measureContent(const Visit& v);
    /// drawTree over a survey of the same unchanged tree whose extents are set:
    /// objects and subtrees outside the write window are not drawn at all.
    void drawTreeByPlan(const DisplayObject& root, const Matrix& m, const ColorTransform& ct,
                        const std::vector<Visit>& plan);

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
    void plot(uint32_t& dst, uint32_t src, uint32_t cov) {
        if (m_additive) {
            pixel::blendAdd(dst, src, cov);
        } else {
            pixel::blendOver(dst, src, cov);
        }
    }
    BitmapData& current() { return m_layers.empty() ? m_dest : *m_layers.back(); }
    PixelRect clipRect() const { return {m_cx0, m_cy0, m_cx1, m_cy1}; }
    PixelRect window() const { return {m_wx0, m_wy0, m_wx1, m_wy1}; }
    /// Measuring: the range a primitive would touch joins m_extent instead.
    void touched(int x0, int y0, int x1, int y1) { m_extent = m_extent.unionWith({x0, y0, x1, y1}); }

    BitmapData& m_dest;
    Rectangle m_clip;
    int m_cx0, m_cy0, m_cx1, m_cy1;
    // The write window (everything, unless set).
    int m_wx0 = -(1 << 30), m_wy0 = -(1 << 30), m_wx1 = 1 << 30, m_wy1 = 1 << 30;
    std::vector<Visit>* m_survey = nullptr;
    const std::vector<Visit>* m_plan = nullptr;
    size_t m_visits = 0;
    uint64_t m_layering = 0;
    uint64_t m_maskOwner = 0;
    bool m_measuring = false;
    PixelRect m_extent;
    bool m_smoothing;
    Matrix m_matrix;
    ColorTransform m_color;
    std::vector<std::unique_ptr<BitmapData>> m_layers;
    bool m_additive = false;
    std::vector<float> m_cov;
    std::vector<float> m_diff;
};

}  // namespace platform
