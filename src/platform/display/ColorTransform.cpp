#include "platform/display/ColorTransform.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
uint32_t chan(double v) { return static_cast<uint32_t>(std::clamp(std::lround(v), 0L, 255L)); }
}  // namespace

void ColorTransform::setColor(uint32_t rgb) {
    redMultiplier = greenMultiplier = blueMultiplier = 0;
    redOffset = (rgb >> 16) & 0xFF;
    greenOffset = (rgb >> 8) & 0xFF;
    blueOffset = rgb & 0xFF;
}

uint32_t ColorTransform::color() const { return (chan(redOffset) << 16) | (chan(greenOffset) << 8) | chan(blueOffset); }

void ColorTransform::concat(const ColorTransform& s) {
    // `s` is the inner transform: the result is this(s(c)).
    redOffset += redMultiplier * s.redOffset;
    greenOffset += greenMultiplier * s.greenOffset;
    blueOffset += blueMultiplier * s.blueOffset;
    alphaOffset += alphaMultiplier * s.alphaOffset;
    redMultiplier *= s.redMultiplier;
    greenMultiplier *= s.greenMultiplier;
    blueMultiplier *= s.blueMultiplier;
    alphaMultiplier *= s.alphaMultiplier;
}

uint32_t ColorTransform::apply(uint32_t p) const {
    if (isIdentity()) return p;
    double a = (p >> 24) & 0xFF, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return (chan(a * alphaMultiplier + alphaOffset) << 24) | (chan(r * redMultiplier + redOffset) << 16) |
           (chan(g * greenMultiplier + greenOffset) << 8) | chan(b * blueMultiplier + blueOffset);
}

}  // namespace platform
