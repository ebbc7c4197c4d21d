#pragma once
#include <functional>
#include <optional>
#include <string>

namespace qrx {

/// The phone's native alert, shown as an in-app modal on the classic stage
/// (a blocking system dialog would stall the loop): a title, a message and
/// one or two buttons. One dialog at a time; a new one replaces the old
/// one without answering it. The native services subsystem replaces the
/// look; the callers stay.
class NativeDialog {
public:
    using Answer = std::function<void()>;
    struct Shown {
        std::string title, message, okLabel, cancelLabel;
    };

    static void showTwoButton(const std::string& title, const std::string& message, const std::string& okLabel,
                              const std::string& cancelLabel, Answer onOk, Answer onCancel);
    static void showOneButton(const std::string& title, const std::string& message, const std::string& okLabel,
                              Answer onOk);
    /// The dialog on screen, or none.
    static const std::optional<Shown>& current();
    /// Presses OK (true) or cancel (false) of the dialog on screen.
    static void answer(bool ok);
    /// Takes the dialog on screen down without answering it.
    static void dismiss();
    /// The font the dialog texts use.
    static std::string fontName();
};

}  // namespace qrx
