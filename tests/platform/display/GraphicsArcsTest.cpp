// Round rectangles and ellipses take their steps' cosines and sines from a
// table kept per arc and step count: outlines must not depend on what was
// drawn before them, nor on a process reset in between.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "platform/core/Singleton.h"
#include "platform/display/Graphics.h"

using platform::Graphics;
using platform::Point;

namespace {

using Outline = std::vector<std::vector<Point>>;
using Shape = std::function<void(Graphics&)>;

Outline outlineOf(const Shape& draw) {
    Graphics g;
    g.beginFill(0xFF0000);
    draw(g);
    Outline out;
    for (const auto* path : g.paths())
        for (const auto& c : path->contours) out.push_back(c);
    return out;
}

const std::vector<Shape>& shapes() {
    static const std::vector<Shape> all = {
        [](Graphics& g) { g.drawRoundRect(0, 0, 100, 40, 20); },
        [](Graphics& g) { g.drawRoundRect(3, 5, 300, 90, 160, 60); },
        [](Graphics& g) { g.drawRoundRect(-2, 1, 12, 9, 4); },
        [](Graphics& g) { g.drawEllipse(10, 20, 64, 30); },
        [](Graphics& g) { g.drawCircle(50, 50, 7); },
        [](Graphics& g) { g.drawCircle(50, 50, 700); },
    };
    return all;
}

bool same(const Outline& a, const Outline& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].size() != b[i].size()) return false;
        for (size_t k = 0; k < a[i].size(); ++k)
            if (a[i][k].x != b[i][k].x || a[i][k].y != b[i][k].y) return false;
    }
    return true;
}

}  // namespace

TEST(GraphicsArcs, OutlinesDoNotDependOnWhatWasDrawnBefore) {
    // Each shape alone in a fresh process state, then all in one order and
    // in the other: every outline must be the same to the last bit.
    std::vector<Outline> alone;
    for (const Shape& s : shapes()) {
        platform::ProcessState::resetAll();
        alone.push_back(outlineOf(s));
    }
    platform::ProcessState::resetAll();
    for (size_t i = 0; i < shapes().size(); ++i) EXPECT_TRUE(same(outlineOf(shapes()[i]), alone[i])) << i;
    for (size_t i = shapes().size(); i-- > 0;) EXPECT_TRUE(same(outlineOf(shapes()[i]), alone[i])) << i;
    platform::ProcessState::resetAll();
}

TEST(GraphicsArcs, ARoundRectangleRunsThroughItsCornersArcs) {
    const double x = 3, y = 5, w = 300, h = 90, rx = 80, ry = 30, pi = std::numbers::pi;
    const Outline o = outlineOf([&](Graphics& g) { g.drawRoundRect(x, y, w, h, 2 * rx, 2 * ry); });
    ASSERT_EQ(o.size(), 1u);
    const std::vector<Point>& pts = o[0];
    ASSERT_GT(pts.size(), 16u);
    // The first corner starts at its top (angle -pi/2), the last ends at its top (3pi/2).
    EXPECT_EQ(pts.front().x, x + w - rx + rx * std::cos(-pi / 2));
    EXPECT_EQ(pts.front().y, y + ry + ry * std::sin(-pi / 2));
    EXPECT_EQ(pts.back().x, x + rx + rx * std::cos(1.5 * pi));
    EXPECT_EQ(pts.back().y, y + ry + ry * std::sin(1.5 * pi));
    // Every point lies on its corner's ellipse.
    for (const Point& p : pts) {
        const double cx = p.x > x + w / 2 ? x + w - rx : x + rx, cy = p.y > y + h / 2 ? y + h - ry : y + ry;
        const double d = std::pow((p.x - cx) / rx, 2) + std::pow((p.y - cy) / ry, 2);
        EXPECT_NEAR(d, 1.0, 1e-9);
    }
}
