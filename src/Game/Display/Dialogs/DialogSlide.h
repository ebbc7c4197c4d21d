#pragma once

namespace norvo2 {
class QBaseDialog;
}

namespace qrx {

/// The side slide of the rating and login-reward dialogs, through the popup
/// scheduler's guarded show and close and the dialog helpers: in over a
/// backdrop from twice the screen width to the place (centred, 50 x
/// Offset_Ratio from the top) in 0.5 s, taking no input until it is there;
/// out to minus the screen width in 0.5 s and off the display list.
class DialogSlide {
public:
    static void slideIn(norvo2::QBaseDialog& dialog);
    static void slideOut(norvo2::QBaseDialog& dialog);
};

}  // namespace qrx
