#pragma once

namespace platform {

/// An easing curve: maps linear progress t in [0, 1] to eased progress.
/// Back curves overshoot outside [0, 1].
using EaseFn = double (*)(double);

/// The easing curves of the tween library. Tweens that name none use quadOut.
struct Ease {
    static double linear(double t);
    static double quadIn(double t);
    static double quadOut(double t);
    static double quadInOut(double t);
    static double cubicIn(double t);
    static double cubicOut(double t);
    static double cubicInOut(double t);
    static double quintIn(double t);
    static double quintOut(double t);
    static double quintInOut(double t);
    /// Back curves pull back (in) or overshoot (out) by the classic 1.70158.
    static double backIn(double t);
    static double backOut(double t);
    static double backInOut(double t);
};

}  // namespace platform
