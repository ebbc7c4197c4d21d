/*
 * Clears and redraws the stored outline on each colour change, so repeated calls replace the
 * picture instead of piling up.
 */
#include "telvik/ColorPoly.h"

namespace telvik {

void ColorPoly::changeColor(uint32_t color) {
    if (xs.empty()) return;
    m_color = color;
    auto& g = graphics();
    g.clear();
    g.lineStyle(1, color);
    g.beginFill(color);
    g.moveTo(xs[0], ys[0]);
    for (size_t i = 1; i < xs.size(); ++i) g.lineTo(xs[i], ys[i]);
    g.endFill();
}

}  // namespace telvik
