#pragma once
#include <cstdint>
#include <vector>

#include "platform/display/Shape.h"

namespace telvik {

/// A polygon filled in one colour on demand (a slice of a spinner).
class ColorPoly : public platform::Shape {
public:
    void addPt(double x, double y) {
        xs.push_back(x);
        ys.push_back(y);
    }
    /// Redraws the closed polygon outlined 1 px and filled in `color`; without
    /// points the old drawing stays.
    void changeColor(uint32_t color);
    uint32_t color() const { return m_color; }
    const std::vector<double>& pointsX() const { return xs; }
    const std::vector<double>& pointsY() const { return ys; }

private:
    std::vector<double> xs, ys;
    uint32_t m_color = 0;
};

}  // namespace telvik
