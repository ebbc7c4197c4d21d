/*
 * Plain 2D vector arithmetic in which each operation returns a new value and leaves its operands
 * alone.
 */
#pragma once
#include <cmath>

namespace platform {

/// A point or vector in some object's space (pixels).
struct Point {
    double x = 0;
    double y = 0;

    Point() = default;
    Point(double x_, double y_) : x(x_), y(y_) {}
    double length() const { return std::hypot(x, y); }
    Point add(const Point& o) const { return {x + o.x, y + o.y}; }
    Point subtract(const Point& o) const { return {x - o.x, y - o.y}; }
    bool equals(const Point& o) const { return x == o.x && y == o.y; }
    bool operator==(const Point& o) const { return equals(o); }
    static double distance(const Point& a, const Point& b) { return a.subtract(b).length(); }
    // `f` is the weight of `a`: 1 gives `a`, 0 gives `b`, and 0.25 between x 10 and x 0 gives 2.5.
    static Point interpolate(const Point& a, const Point& b, double f) {
        return {b.x + (a.x - b.x) * f, b.y + (a.y - b.y) * f};
    }
};

}  // namespace platform
