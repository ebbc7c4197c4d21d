/*
 * Chooses art suffix, offset ratio and scale from a screen size, which apply() then copies into
 * the global Defines.
 */
#include "config/ScreenClass.h"

#include "config/Defines.h"

namespace qrx {

ScreenClass ScreenClass::of(int width, int height) {
    ScreenClass c;
    const double W = width, H = height;
    const double ratio = W > 0 ? H / W : 0;
    // 854 / 480 is about 1.779, just above the 1.775 limit, so without this exception the screen
    // would get the 720-wide art.
    const bool small854 = height == 854 && width == 480;
    const bool tall = !small854 && ratio >= TALL_RATIO;
    c.suffix = tall ? "-1280x720" : "-800x480";
    c.offsetRatio = tall ? 2.25 : 1.5;
    c.scale = W / (tall ? 720.0 : 480.0);
    c.tallShape = ratio >= TALL_RATIO;
    return c;
}

void ScreenClass::apply() const {
    Defines::Display_Suffix = suffix;
    Defines::Offset_Ratio = offsetRatio;
    Defines::scaleXY = scale;
    Defines::Is_Retina = true;
    Defines::is_IPhone5 = tallShape;
}

}  // namespace qrx
