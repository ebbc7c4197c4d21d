/*
 * Half-open rectangle arithmetic on doubles: a rectangle holds its left and top edges but not its
 * right and bottom ones, and one without positive width and height counts as empty. The overlap
 * test builds the intersection and asks whether that is empty.
 */
#pragma once
#include <algorithm>

#include "platform/display/Point.h"

namespace platform {

/// An axis-aligned rectangle: top-left corner and size.
struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    Rectangle() = default;
    Rectangle(double x_, double y_, double w_, double h_) : x(x_), y(y_), width(w_), height(h_) {}

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool contains(double px, double py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    bool containsPoint(const Point& p) const { return contains(p.x, p.y); }
    bool intersects(const Rectangle& o) const { return !intersection(o).isEmpty(); }
    Rectangle intersection(const Rectangle& o) const {
        double l = std::max(x, o.x), t = std::max(y, o.y);
        double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        // Rectangles that merely touch give the all-zero rectangle, not a flat one at the shared
        // edge.
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }
    /// The smallest rectangle holding both; an empty one counts as nothing.
    Rectangle unionWith(const Rectangle& o) const {
        if (isEmpty()) return o;
        if (o.isEmpty()) return *this;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }
    // Moves each side outwards: x 10 and width 20 with dx 3 become 7 and 26. Negative amounts
    // shrink, and the size may pass below zero, which isEmpty reports.
    void inflate(double dx, double dy) {
        x -= dx;
        y -= dy;
        width += 2 * dx;
        height += 2 * dy;
    }
    bool operator==(const Rectangle& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};

}  // namespace platform
