/*
 * Fills a solid rectangle of unscaled size; the painter's current state supplies its position and
 * opacity.
 */
#include "platform/gpu/Quad.h"

namespace platform::gpu {

// The mask drops any alpha byte: 0x80112233 is kept as 0x112233.
Quad::Quad(double width, double height, uint32_t color) : m_w(width), m_h(height), m_color(color & 0xFFFFFF) {
    m_drawTracked = true;
}

Rectangle Quad::getBounds(const DisplayObject* target) const {
    return getTransformationMatrix(target).transformRect({0, 0, m_w, m_h});
}

void Quad::render(Painter& painter) { painter.drawRect(0, 0, m_w, m_h, nullptr, TexCoords{}, m_color, false); }

}  // namespace platform::gpu
