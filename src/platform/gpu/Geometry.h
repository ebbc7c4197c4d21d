#pragma once
#include <algorithm>
#include <cmath>

namespace platform::gpu {

struct Point {
    double x = 0;
    double y = 0;
};

/// An axis-aligned rectangle (x, y, width, height).
struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    /// Half-open: the right and bottom edges are outside.
    bool contains(double px, double py) const { return px >= x && py >= y && px < x + width && py < y + height; }
    Rectangle unite(const Rectangle& o) const {
        const double l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
    Rectangle intersection(const Rectangle& o) const {
        const double l = std::max(x, o.x), t = std::max(y, o.y);
        const double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        if (r <= l || b <= t) return {l, t, 0, 0};
        return {l, t, r - l, b - t};
    }
    bool operator==(const Rectangle&) const = default;
};

/// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    bool operator==(const Matrix&) const = default;
    /// The transform without its translation. Every transformed point is this
    /// plus (tx, ty), summed last: a painter that keeps the sums before the
    /// translation can place the same points under another translation
    /// exactly as a transform would.
    Point deltaTransform(double x, double y) const { return {a * x + c * y, b * x + d * y}; }
    Point transform(double x, double y) const {
        const Point p = deltaTransform(x, y);
        return {p.x + tx, p.y + ty};
    }
    Point transform(const Point& p) const { return transform(p.x, p.y); }
    /// This transform followed by `m`: its translation is m's plus a sum that
    /// depends only on m's linear part.
    Matrix then(const Matrix& m) const {
        const Point t = m.deltaTransform(tx, ty);
        return {a * m.a + b * m.c, a * m.b + b * m.d, c * m.a + d * m.c, c * m.b + d * m.d, t.x + m.tx, t.y + m.ty};
    }
    /// Whether the two differ at most by their translation.
    bool sameLinear(const Matrix& m) const { return a == m.a && b == m.b && c == m.c && d == m.d; }
    Matrix inverted() const {
        const double det = a * d - b * c;
        if (det == 0) return {0, 0, 0, 0, -tx, -ty};
        return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }
    /// Bounds of `r` after this transform.
    Rectangle transformRect(const Rectangle& r) const {
        if (b == 0 && c == 0) {
            // Neither rotated nor skewed: two corners span the bounds (the
            // corner sums less their zero terms).
            const double x0 = a * r.x + tx, x1 = a * r.right() + tx;
            const double y0 = d * r.y + ty, y1 = d * r.bottom() + ty;
            const double l = std::min(x0, x1), t = std::min(y0, y1);
            return {l, t, std::max(x0, x1) - l, std::max(y0, y1) - t};
        }
        const Point p[4] = {transform(r.x, r.y), transform(r.right(), r.y), transform(r.x, r.bottom()),
                            transform(r.right(), r.bottom())};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (const auto& q : p) {
            l = std::min(l, q.x);
            t = std::min(t, q.y);
            rr = std::max(rr, q.x);
            bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
};

}  // namespace platform::gpu
