#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class WiringKey;
class Sprite;
class TextField;
}  // namespace platform

namespace qrx {

/// How the simulated phone shows its native alerts in the window: an in-app
/// modal on the classic stage (a blocking system dialog would stall the
/// loop) with a title, a message and one or two buttons; the newest open
/// alert is on top. Game code shows alerts through NativeDialogManager;
/// this is the screen and what a test or a developer presses on it.
class NativeDialog {
public:
    struct Shown {
        std::string title, message, okLabel, cancelLabel;
    };

    /// Makes the simulated device side draw its alerts on the stage.
    static void installScreen(const platform::WiringKey& key);
    /// The alert on top of the screen, or none.
    static const std::optional<Shown>& current();
    /// Presses OK (true) or cancel (false) of the alert on top.
    static void answer(bool ok);
    /// The font the dialog texts use.
    static std::string fontName();
    /// A text of the simulated phone's own drawing (alerts, the purchase
    /// sheet, ads): not touchable, `lines` tall, wrapping when more than one.
    static std::shared_ptr<platform::TextField> label(const std::string& text, double x, double y, double w,
                                                      double size, uint32_t color, const char* align = "center",
                                                      int lines = 1);
    /// How one of its buttons looks: a rounded plate with a centred text.
    struct ButtonLook {
        std::string name, text;
        double x, y, w, h, radius;
        uint32_t fill, ink;
        double textY, textSize;
        int lines = 1;
    };
    /// A button of the simulated phone's own drawing; a click runs `onClick`.
    static std::shared_ptr<platform::Sprite> button(const ButtonLook& look, std::function<void()> onClick);
    /// Takes a drawn view off the stage and forgets it.
    static void drop(std::shared_ptr<platform::Sprite>& view);

    /// Where one kind of the phone's own views is kept: one at a time, taken
    /// off the stage at a process reset.
    static std::shared_ptr<platform::Sprite>& alertView();
    static std::shared_ptr<platform::Sprite>& sheetView();
    /// A panel over the whole stage, as the phone's alerts and sheets draw
    /// it: the stage dimmed by `dim`, a rounded plate of `face`. Null (the
    /// old view dropped) without a stage.
    struct Cover {
        std::string name;
        double dim;
        uint32_t face;
        double x, y, w, h, radius;
    };
    static std::shared_ptr<platform::Sprite> cover(std::shared_ptr<platform::Sprite>& view, const Cover& look);
    /// Puts a drawn cover on the stage as the view.
    static void show(std::shared_ptr<platform::Sprite>& view, std::shared_ptr<platform::Sprite> drawn);
};

}  // namespace qrx
