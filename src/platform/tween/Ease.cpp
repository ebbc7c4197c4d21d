/*
 * Evaluates each easing curve as a polynomial that runs from 0 to 1, without clamping t.
 */
#include "platform/tween/Ease.h"

namespace platform {

namespace {
constexpr double kBack = 1.70158;
}

double Ease::linear(double t) { return t; }
double Ease::quadIn(double t) { return t * t; }
double Ease::quadOut(double t) { return -t * (t - 2); }
double Ease::quadInOut(double t) {
    t *= 2;
    if (t < 1) return 0.5 * t * t;
    // The second half mirrors the first: 0.25 gives 0.125, and 0.75, here 0.5, gives 0.875.
    t -= 1;
    return -0.5 * (t * (t - 2) - 1);
}
double Ease::cubicIn(double t) { return t * t * t; }
double Ease::cubicOut(double t) {
    t -= 1;
    return t * t * t + 1;
}
double Ease::cubicInOut(double t) {
    t *= 2;
    if (t < 1) return 0.5 * t * t * t;
    t -= 2;
    return 0.5 * (t * t * t + 2);
}
double Ease::quintIn(double t) { return t * t * t * t * t; }
double Ease::quintOut(double t) {
    t -= 1;
    return t * t * t * t * t + 1;
}
double Ease::quintInOut(double t) {
    t *= 2;
    if (t < 1) return 0.5 * t * t * t * t * t;
    t -= 2;
    return 0.5 * (t * t * t * t * t + 2);
}
double Ease::backIn(double t) { return t * t * ((kBack + 1) * t - kBack); }
double Ease::backOut(double t) {
    // From here t runs from -1 to 0; halfway the result is about 1.088, already past the end.
    t -= 1;
    return t * t * ((kBack + 1) * t + kBack) + 1;
}
double Ease::backInOut(double t) {
    // Each half is drawn at half height, so a larger factor is needed to dip to about -0.1 as
    // backIn does.
    const double s = kBack * 1.525;
    t *= 2;
    if (t < 1) return 0.5 * (t * t * ((s + 1) * t - s));
    t -= 2;
    return 0.5 * (t * t * ((s + 1) * t + s) + 2);
}

}  // namespace platform
