#pragma once
#include <array>

namespace platform {
class BitmapData;
}

namespace engine {

/// A 4 x 5 colour matrix (rows R, G, B, A; columns R, G, B, A, offset) with
/// the brightness, hue and saturation changes, and its filter over an image.
class ColorMatrix {
public:
    ColorMatrix();
    /// Adds `value` x 255 to the colour channels (`value` -1 .. 1).
    void adjustBrightness(double value);
    /// Rotates the hue by `degrees`, keeping luminance.
    void adjustHue(double degrees);
    /// 1 keeps the colours, 0 is grey, above 1 more saturated.
    void adjustSaturation(double amount);
    /// Filters the whole of `src` through the matrix into `dst` (same size).
    void apply(const platform::BitmapData& src, platform::BitmapData& dst) const;
    const std::array<double, 20>& values() const { return m_m; }

private:
    void concat(const std::array<double, 20>& other);
    std::array<double, 20> m_m;
};

}  // namespace engine
