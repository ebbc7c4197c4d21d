/*
 * Records drawing calls as contours of points, then measures, hit tests and renders them. Drawing
 * calls add points to at most two open paths, a fill and a line; ending either moves it into the
 * finished list, which copies share until one of them finishes another path. Arcs and curves
 * become points as they are added, so the readers see polygons and polylines alone. Measuring, hit
 * testing, rendering and the bitmap stamp all read through paths(), which fixes the drawing order.
 * Changes go through changed(), which renews the stamp and drops the kept bounds.
 */
#include "platform/display/Graphics.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

#include "platform/core/Singleton.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/RenderTarget.h"

namespace platform {

namespace {
constexpr double kPi = std::numbers::pi;

/// Segments for an arc of `r` pixels: fine enough to look round when drawn 1:1.
int arcSegments(double r, double sweep) {
    // The count grows with the square root of the radius: r = 90 gives 38 steps for a full turn
    // and 10 for a quarter.
    int n = static_cast<int>(std::ceil(std::sqrt(std::max(r, 0.5)) * 4 * sweep / (2 * kPi)));
    return std::clamp(n, 4, 256);
}

/// The cosines and sines of an arc's steps, computed once per arc and step
/// count: a package's round rectangles share a few corner sizes, and the
/// sines were most of the cost of building their outlines.
const std::vector<Point>& unitArc(double a0, double a1, int n) {
    // Keyed by the exact angles and count. Map nodes do not move when others are added, so a
    // returned reference holds until the reset hook clears the map.
    static std::map<std::tuple<double, double, int>, std::vector<Point>> arcs;
    static const ProcessResetHook forget([] { arcs.clear(); });
    auto [it, fresh] = arcs.try_emplace(std::tuple{a0, a1, n});
    if (fresh) {
        // Both ends are included, so n steps give n + 1 points.
        for (int i = 0; i <= n; ++i) {
            double a = a0 + (a1 - a0) * i / n;
            it->second.push_back({std::cos(a), std::sin(a)});
        }
    }
    return it->second;
}

void ellipseArc(std::vector<Point>& out, double cx, double cy, double rx, double ry, double a0, double a1) {
    // The larger radius sets the step count, so a flat ellipse is as fine as a circle of its long
    // side.
    int n = arcSegments(std::max(rx, ry), std::abs(a1 - a0));
    for (const Point& u : unitArc(a0, a1, n)) out.push_back({cx + rx * u.x, cy + ry * u.y});
}

double distToSegment(Point p, Point a, Point b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    // t is the nearest place along the segment, held to 0..1 so that beyond an end the distance is
    // to that end. A segment of no length counts as the point a instead of dividing by zero.
    double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

uint32_t argbOf(uint32_t rgb, double alpha) {
    // Rounded to the nearest step: an alpha of 0.5 is 127.5, which becomes 128 (0x80).
    auto a = static_cast<uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    return (a << 24) | (rgb & 0xFFFFFF);
}
}  // namespace

// The finished list is shared, but an open fill or line is copied, since drawing adds points to
// those in place.
Graphics::Graphics(const Graphics& o)
    : m_done(o.m_done),
      m_fill(o.m_fill ? std::make_unique<Path>(*o.m_fill) : nullptr),
      m_line(o.m_line ? std::make_unique<Path>(*o.m_line) : nullptr),
      m_lineThickness(o.m_lineThickness),
      m_lineColor(o.m_lineColor),
      m_lineAlpha(o.m_lineAlpha),
      m_pen(o.m_pen),
      m_penDown(o.m_penDown),
      m_bounds{o.m_bounds[0], o.m_bounds[1]},
      m_stamp(o.m_stamp),
      m_bitmapFills(o.m_bitmapFills) {}

Graphics& Graphics::operator=(const Graphics& o) {
    // The copy is built whole before this object is changed; the temporary is then moved in.
    if (this != &o) *this = Graphics(o);
    return *this;
}

// Changes to the finished list must go through here, or they would show in each copy that shares
// it.
std::vector<Graphics::Path>& Graphics::ownDone() {
    if (!m_done)
        m_done = std::make_shared<std::vector<Path>>();
    else if (m_done.use_count() > 1)
        m_done = std::make_shared<std::vector<Path>>(*m_done);
    return *m_done;
}

void Graphics::touch() {
    m_stamp = DisplayObject::newContentStamp();
    DisplayObject::touchDisplay();
}

uint64_t Graphics::sourceStamp() const {
    if (!m_bitmapFills) return 0;
    uint64_t h = 0xCBF29CE484222325ull;
    // Mixes the revisions in drawing order, so the result depends on which bitmap comes first as
    // well as on their pixels.
    for (const Path* p : paths())
        if (p->bitmap) h = (h ^ p->bitmap->revision()) * 0x100000001B3ull;
    return h;
}

void Graphics::changed() {
    m_stamp = DisplayObject::newContentStamp();
    m_bounds[0].reset();
    m_bounds[1].reset();
}

void Graphics::clear() {
    changed();
    // Drops only this object's share; copies keep their paths.
    m_done.reset();
    m_fill.reset();
    m_line.reset();
    // Without this the next beginFill would start a line again in the old style.
    m_lineThickness = -1;
    m_pen = {};
    m_penDown = false;
    m_bitmapFills = false;
    touch();
}

// Finishes the open line, dropping contours of a single point. m_lineThickness stays as it was,
// which lets callers reopen the line through lineStyle.
void Graphics::closeStroke() {
    changed();
    if (m_line) {
        std::erase_if(m_line->contours, [](const std::vector<Point>& c) { return c.size() < 2; });
        if (!m_line->contours.empty()) ownDone().push_back(std::move(*m_line));
        m_line.reset();
    }
}

void Graphics::beginFill(uint32_t color, double alpha) {
    changed();
    endFill();
    // A line begun before the fill is finished so the fill does not cover it.
    bool lineOn = m_lineThickness >= 0;
    closeStroke();
    m_fill = std::make_unique<Path>();
    m_fill->color = color & 0xFFFFFF;
    m_fill->alpha = alpha;
    if (lineOn) lineStyle(m_lineThickness, m_lineColor, m_lineAlpha);
    // With the pen up, the next lineTo must go through startContour, which gives the new fill its
    // first contour; lineTo takes contours.back() without checking.
    m_penDown = false;
}

void Graphics::beginBitmapFill(std::shared_ptr<const BitmapData> bitmap, const Matrix& matrix, bool repeat) {
    beginFill(0, 1);
    // A null bitmap leaves the opaque black fill that beginFill set up.
    m_fill->bitmap = std::move(bitmap);
    m_bitmapFills = m_bitmapFills || m_fill->bitmap;
    m_fill->bitmapMatrix = matrix;
    m_fill->repeat = repeat;
}

void Graphics::beginGradientFill(const std::vector<uint32_t>& colors, const std::vector<double>& alphas) {
    beginFill(colors.empty() ? 0 : colors[0], alphas.empty() ? 1 : alphas[0]);
}

void Graphics::endFill() {
    changed();
    if (m_fill) {
        // Fewer than three points enclose no area.
        std::erase_if(m_fill->contours, [](const std::vector<Point>& c) { return c.size() < 3; });
        if (!m_fill->contours.empty()) {
            // Keep the line drawn above this fill.
            bool lineOn = m_line != nullptr;
            closeStroke();
            ownDone().push_back(std::move(*m_fill));
            if (lineOn) lineStyle(m_lineThickness, m_lineColor, m_lineAlpha);
        }
        m_fill.reset();
        touch();
    }
}

void Graphics::lineStyle(double thickness, uint32_t color, double alpha) {
    changed();
    closeStroke();
    // Zero still counts as a line being on; measuring and hit testing treat it as one pixel wide.
    m_lineThickness = std::isnan(thickness) ? -1 : thickness;
    m_lineColor = color & 0xFFFFFF;
    m_lineAlpha = alpha;
    if (m_lineThickness >= 0) {
        m_line = std::make_unique<Path>();
        m_line->stroke = true;
        m_line->color = m_lineColor;
        m_line->alpha = alpha;
        m_line->thickness = m_lineThickness;
        // A style changed in mid-path goes on from the pen: after lineTo(10, 0), a new style and
        // lineTo(10, 5), the new path holds (10, 0) and (10, 5).
        if (m_penDown) m_line->contours.push_back({m_pen});
    }
}

void Graphics::startContour(Point p) {
    changed();
    m_pen = p;
    m_penDown = true;
    // Fill and line each keep their own copy of the points, as each can end without the other.
    if (m_fill) m_fill->contours.push_back({p});
    if (m_line) m_line->contours.push_back({p});
}

void Graphics::moveTo(double x, double y) { startContour({x, y}); }

void Graphics::lineTo(double x, double y) {
    changed();
    if (!m_penDown) startContour({0, 0});
    Point p{x, y};
    if (m_fill) m_fill->contours.back().push_back(p);
    if (m_line) {
        if (m_line->contours.empty()) m_line->contours.push_back({m_pen});
        m_line->contours.back().push_back(p);
    }
    m_pen = p;
    touch();
}

void Graphics::curveTo(double cx, double cy, double ax, double ay) {
    if (!m_penDown) startContour({0, 0});
    // Copied because each lineTo below moves m_pen, while the curve needs its fixed start.
    Point p0 = m_pen;
    double len = std::hypot(cx - p0.x, cy - p0.y) + std::hypot(ax - cx, ay - cy);
    // About one step for every four pixels of the control polygon: from (0, 0) by (50, 0) to (50,
    // 50) the length is 100, so 25 steps. The last has t = 1 and lands on the end point.
    int n = std::clamp(static_cast<int>(len / 4), 2, 64);
    for (int i = 1; i <= n; ++i) {
        double t = double(i) / n, u = 1 - t;
        lineTo(u * u * p0.x + 2 * u * t * cx + t * t * ax, u * u * p0.y + 2 * u * t * cy + t * t * ay);
    }
}

void Graphics::addClosedContour(std::vector<Point> pts) {
    changed();
    if (pts.empty()) return;
    if (m_line) {
        std::vector<Point> closed;
        closed.reserve(pts.size() + 1);
        closed.assign(pts.begin(), pts.end());
        // The repeated first point is how render recognises a closed line. The fill's contour goes
        // without it, being closed implicitly.
        closed.push_back(pts.front());
        m_line->contours.push_back(std::move(closed));
    }
    // Read before pts is moved into the fill below.
    m_pen = pts.front();
    m_penDown = false;
    if (m_fill) m_fill->contours.push_back(std::move(pts));
    touch();
}

void Graphics::drawRect(double x, double y, double w, double h) {
    addClosedContour({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    if (eh < 0 || std::isnan(eh)) eh = ew;
    // The ellipse sizes are full diameters, and the radii stop at half of each side so that
    // corners do not overlap: a 100 by 20 rectangle with a 40 by 40 ellipse gets rx = 20 and ry =
    // 10.
    double rx = std::min(std::abs(ew) / 2, std::abs(w) / 2), ry = std::min(std::abs(eh) / 2, std::abs(h) / 2);
    if (rx <= 0 || ry <= 0) return drawRect(x, y, w, h);
    std::vector<Point> pts;
    // Four quarter arcs of the same number of steps.
    pts.reserve(4 * (static_cast<size_t>(arcSegments(std::max(rx, ry), kPi / 2)) + 1));
    // Starts at the top of the right-hand top corner and goes round by way of the bottom; the
    // straight sides are the gaps between one arc's end and the next one's start.
    ellipseArc(pts, x + w - rx, y + ry, rx, ry, -kPi / 2, 0);
    ellipseArc(pts, x + w - rx, y + h - ry, rx, ry, 0, kPi / 2);
    ellipseArc(pts, x + rx, y + h - ry, rx, ry, kPi / 2, kPi);
    ellipseArc(pts, x + rx, y + ry, rx, ry, kPi, 1.5 * kPi);
    addClosedContour(std::move(pts));
}

void Graphics::drawCircle(double x, double y, double r) { drawEllipse(x - r, y - r, 2 * r, 2 * r); }

void Graphics::drawEllipse(double x, double y, double w, double h) {
    std::vector<Point> pts;
    pts.reserve(static_cast<size_t>(arcSegments(std::max(w / 2, h / 2), 2 * kPi)) + 1);
    ellipseArc(pts, x + w / 2, y + h / 2, w / 2, h / 2, 0, 2 * kPi);
    pts.pop_back();  // the last point repeats the first
    addClosedContour(std::move(pts));
}

// The pointers reach into this object's paths and hold only until the drawing next changes.
std::vector<const Graphics::Path*> Graphics::paths() const {
    std::vector<const Path*> out;
    if (m_done)
        for (auto& p : *m_done) out.push_back(&p);
    if (m_fill) out.push_back(m_fill.get());
    if (m_line) out.push_back(m_line.get());
    return out;
}

// A fill or line that was begun counts as content even before it has points.
bool Graphics::empty() const { return paths().empty(); }

Rectangle Graphics::bounds(bool withStrokes) const {
    // Measured on first request, with one slot for each kind; changed() empties both.
    auto& kept = m_bounds[withStrokes ? 1 : 0];
    if (!kept) kept = measure(withStrokes);
    return *kept;
}

Rectangle Graphics::measure(bool withStrokes) const {
    bool any = false;
    double l = 0, t = 0, r = 0, b = 0;
    for (const Path* p : paths()) {
        if (p->stroke && !withStrokes) {
            // Without strokes, lines still count as their centre lines.
        }
        // Half the line's width on each side, at least one pixel in all: a line from (0, 0) to
        // (10, 0) of thickness 4 measures (-2, -2, 14, 4) with strokes and (0, 0, 10, 0) without.
        double pad = (p->stroke && withStrokes) ? std::max(p->thickness, 1.0) / 2 : 0;
        for (auto& c : p->contours) {
            // Contours too short to draw, such as a lone moveTo, do not widen the bounds.
            if (p->stroke ? c.size() < 2 : c.size() < 3) continue;
            for (auto& q : c) {
                if (!any) {
                    l = q.x - pad, t = q.y - pad, r = q.x + pad, b = q.y + pad;
                    any = true;
                } else {
                    l = std::min(l, q.x - pad), t = std::min(t, q.y - pad);
                    r = std::max(r, q.x + pad), b = std::max(b, q.y + pad);
                }
            }
        }
    }
    return any ? Rectangle(l, t, r - l, b - t) : Rectangle();
}

// Goes by geometry alone: alpha and bitmap pixels play no part, so a fully transparent fill is
// still hit.
bool Graphics::hitTest(double x, double y) const {
    for (const Path* p : paths()) {
        if (p->stroke) {
            double half = std::max(p->thickness, 1.0) / 2;
            for (auto& c : p->contours) {
                for (size_t i = 1; i < c.size(); ++i) {
                    if (distToSegment({x, y}, c[i - 1], c[i]) <= half) return true;
                }
            }
            continue;
        }
        // Even-odd, as fills are drawn.
        bool inside = false;
        // One flag runs over all contours of the path, so a contour inside another cuts a hole.
        for (auto& c : p->contours) {
            size_t n = c.size();
            for (size_t i = 0, j = n - 1; i < n; j = i++) {
                // Counts edges crossed to the right of the point. Taking just one end as above y
                // counts a shared corner once, and skips level edges, which would divide by zero.
                if ((c[i].y > y) != (c[j].y > y) && x < (c[j].x - c[i].x) * (y - c[i].y) / (c[j].y - c[i].y) + c[i].x) {
                    inside = !inside;
                }
            }
        }
        if (inside) return true;
    }
    return false;
}

void Graphics::render(RenderTarget& target) const {
    for (const Path* p : paths()) {
        if (p->stroke) {
            for (auto& c : p->contours) {
                // Two points that coincide are not a closed shape, hence the size check.
                bool closed = c.size() > 2 && c.front() == c.back();
                target.strokePolyline(c, p->thickness, argbOf(p->color, p->alpha), closed);
            }
        } else if (p->bitmap) {
            target.fillPolygonsBitmap(p->contours, *p->bitmap, p->bitmapMatrix, p->repeat, target.smoothing());
        } else {
            target.fillPolygons(p->contours, argbOf(p->color, p->alpha));
        }
    }
}

}  // namespace platform
