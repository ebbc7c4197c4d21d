#pragma once
#include <cstdint>

namespace platform {

/// Per-channel multiply and offset (offsets in 0..255 units), applied as
/// c' = c * multiplier + offset, clamped.
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    ColorTransform() = default;
    ColorTransform(double rm, double gm, double bm, double am, double ro = 0, double go = 0, double bo = 0,
                   double ao = 0)
        : redMultiplier(rm),
          greenMultiplier(gm),
          blueMultiplier(bm),
          alphaMultiplier(am),
          redOffset(ro),
          greenOffset(go),
          blueOffset(bo),
          alphaOffset(ao) {}

    /// Sets a solid tint: multipliers 0 and offsets from `rgb`.
    void setColor(uint32_t rgb);
    uint32_t color() const;
    /// this = this applied after `second` (a parent's transform around a child's).
    void concat(const ColorTransform& second);
    bool isIdentity() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
               redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
    }
    /// Applies to a non-premultiplied ARGB pixel.
    uint32_t apply(uint32_t argb) const;
};

}  // namespace platform
