#pragma once

namespace norvo2 {
class QBaseDialog;
}

namespace qrx {

/// The round-end popups' slide: in from twice the screen width to the
/// popup's place (centred, 50 x Offset_Ratio from the top) in 0.5 s, out to
/// minus the screen width in 0.5 s and off the display list, with the
/// dialog sounds; the dialog takes no input while it slides in.
class DialogSlide {
public:
    static void slideIn(norvo2::QBaseDialog& dialog);
    static void slideOut(norvo2::QBaseDialog& dialog);
};

}  // namespace qrx
