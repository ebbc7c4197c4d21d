#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/Matrix.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

namespace platform {

class BitmapData;
class RenderTarget;

/// Vector drawing of a Shape or Sprite: fills and lines, as the runtime's
/// drawing API (curves are flattened to lines).
class Graphics {
public:
    Graphics() = default;
    /// A copy shares the finished paths with the original until either draws
    /// again (art draws each shape once and copies it into every instance).
    Graphics(const Graphics& other);
    Graphics& operator=(const Graphics& other);
    Graphics(Graphics&&) noexcept = default;
    Graphics& operator=(Graphics&&) noexcept = default;
    ~Graphics() = default;

    /// One filled or stroked path, in the owner's space.
    struct Path {
        bool stroke = false;
        uint32_t color = 0;  // RGB
        double alpha = 1;
        double thickness = 0;  // strokes
        /// Contours; fills are closed implicitly, strokes are polylines.
        std::vector<std::vector<Point>> contours;
        /// Bitmap fill: texture and its matrix (fills only).
        std::shared_ptr<const BitmapData> bitmap;
        Matrix bitmapMatrix;
        bool repeat = true;
    };

    void clear();
    void beginFill(uint32_t color, double alpha = 1);
    /// Fills with a bitmap mapped through `matrix`.
    void beginBitmapFill(std::shared_ptr<const BitmapData> bitmap, const Matrix& matrix = Matrix(), bool repeat = true);
    /// Gradients are drawn as a solid fill of their first colour.
    void beginGradientFill(const std::vector<uint32_t>& colors, const std::vector<double>& alphas);
    void endFill();
    /// thickness < 0 (or NaN) turns lines off.
    void lineStyle(double thickness = -1, uint32_t color = 0, double alpha = 1);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double cx, double cy, double ax, double ay);
    void drawRect(double x, double y, double w, double h);
    /// ellipseHeight < 0: same as ellipseWidth.
    void drawRoundRect(double x, double y, double w, double h, double ellipseWidth, double ellipseHeight = -1);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double w, double h);

    /// Paths in drawing order (an open fill is included).
    std::vector<const Path*> paths() const;
    bool empty() const;
    /// Nothing drawn, no fill or line begun and the pen up, as made or cleared.
    bool pristine() const { return !m_done && !m_fill && !m_line && m_lineThickness < 0 && !m_penDown; }
    /// Kept until the drawing next changes (the toolkit measures the same
    /// shapes many times while it lays a dialog out).
    Rectangle bounds(bool withStrokes) const;
    /// True when (x, y) is inside a fill (non-zero rule) or on a line.
    bool hitTest(double x, double y) const;
    void render(RenderTarget& target) const;
    /// Names what render draws (see ContentStamp): renewed by every change,
    /// kept by a copy, which draws the same.
    uint64_t stamp() const { return m_stamp; }
    /// Names the pixels of the bitmaps it fills with (0: none).
    uint64_t sourceStamp() const;

private:
    void closeStroke();
    void addClosedContour(std::vector<Point> pts);
    void startContour(Point p);
    void touch();
    /// Every change of the paths comes through here first.
    void changed();
    Rectangle measure(bool withStrokes) const;
    /// The finished paths, made this object's own first if a copy shares them.
    std::vector<Path>& ownDone();

    /// Null while nothing is finished; shared between copies.
    std::shared_ptr<std::vector<Path>> m_done;
    std::unique_ptr<Path> m_fill;
    std::unique_ptr<Path> m_line;
    double m_lineThickness = -1;
    uint32_t m_lineColor = 0;
    double m_lineAlpha = 1;
    Point m_pen;
    bool m_penDown = false;
    mutable std::optional<Rectangle> m_bounds[2];  // without and with strokes
    uint64_t m_stamp = 0;                          // 0: as made, nothing drawn
    bool m_bitmapFills = false;                    // some path may fill with a bitmap
};

}  // namespace platform
