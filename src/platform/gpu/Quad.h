#pragma once
#include <cstdint>

#include "platform/gpu/DisplayObject.h"

namespace platform::gpu {

/// A rectangle of one colour, from (0, 0) to (width, height) of its own space.
class Quad : public DisplayObject {
public:
    Quad(double width, double height, uint32_t color = 0xFFFFFF);
    uint32_t color() const { return m_color; }
    void setColor(uint32_t c) { setDrawnValue(m_color, c & 0xFFFFFF); }
    Rectangle getBounds(const DisplayObject* target) const override;
    /// The quad in its own space: (0, 0) to its unscaled size.
    Rectangle ownRect() const { return {0, 0, m_w, m_h}; }
    void render(Painter& painter) override;

protected:
    /// The unscaled size of the quad.
    double m_w;
    double m_h;
    uint32_t m_color;
};

}  // namespace platform::gpu
