#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Hook.h"
#include "platform/display/Point.h"

namespace platform {
class DisplayObject;
class DisplayObjectContainer;
class InteractiveObject;
class Sprite;
class TextField;
}  // namespace platform

namespace qrx {

/// Target values and options of a dialog tween (unset: not tweened).
struct DialogTween {
    std::optional<double> x, y, scale, alpha;
    double delay = 0;
    /// Null: the tween's default (quadratic ease-out).
    double (*ease)(double) = nullptr;
    std::function<void()> onComplete;
};

/// The one service through which dialogs enter and leave the screen: slides
/// or scales them in and out, lays the input-swallowing backdrop
/// ("maskBack") under them in the dialog layer, plays the dialog sounds,
/// locks the home page while a modal panel is up and applies the locale's
/// font rule to text fields.
class DialogUtil {
public:
    using Dialog = std::shared_ptr<platform::DisplayObject>;
    static constexpr const char* BACKDROP_NAME = "maskBack";
    static constexpr double BACKDROP_FADE = 0.1;

    static DialogUtil& getInstance();

    /// The main entry: sound, backdrop (when `withBack`), then a slide from
    /// `start` (default: centred x, above the screen) to `tween` (default: the
    /// centred place, cubic ease-out), or the scale-in in `scaleMode`.
    void showDialogWithBack(const Dialog& dialog, bool withBack = false,
                            std::optional<platform::Point> start = std::nullopt, double duration = 0.5,
                            std::optional<DialogTween> tween = std::nullopt, double backAlpha = 0.5,
                            bool playSound = true, bool scaleMode = false,
                            std::optional<platform::Point> scaleCentre = std::nullopt);
    /// The main exit: sound, backdrop fade (0.1 s) and removal, then a slide
    /// to `tween` (default: up and out; removed at the end unless `tween`
    /// carries its own completion), or the scale-out in `scaleMode`.
    void closeDialogWithBack(const Dialog& dialog, double duration = 0.5,
                             std::optional<DialogTween> tween = std::nullopt, bool playSound = true,
                             bool scaleMode = false);
    /// A queued dialog's way out: through the popup scheduler, a slide up
    /// over `seconds` to `toY` (default: its own height above the screen),
    /// then off its parent.
    static void slideUpAndClose(const Dialog& dialog, double seconds, std::optional<double> toY = std::nullopt);
    /// A queued dialog's way in: through the popup scheduler, with the
    /// backdrop, a half-second slide down to `to` from `fromY` (default: a
    /// stage's height above the screen).
    static void slideDownAndShow(const Dialog& dialog, platform::Point to, std::optional<double> fromY = std::nullopt);
    /// The same way in from anywhere: from `from` to `to` over `seconds` (0:
    /// placed at once), then `done`.
    static void slideInAndShow(const Dialog& dialog, platform::Point from, platform::Point to, double seconds = 0.5,
                               std::function<void()> done = nullptr);
    /// Adds the dialog to `parent` (default: the GPU layer's classic overlay)
    /// and scales it in, or slides it in from the left.
    void showDialog(const Dialog& dialog, bool scaleMode = false, platform::DisplayObjectContainer* parent = nullptr,
                    std::function<void()> completion = {});
    void showDialogWithTweenParameter(const Dialog& dialog, platform::DisplayObjectContainer* parent, double duration,
                                      const DialogTween& tween);
    /// The home page and all its parts stop taking input (one lock, not counted).
    void popModalDialog();
    /// The home page and its parts take input again.
    void closeModalDialog();
    void playDialogEntryInSound();
    void playDialogEntryOutSound();
    /// Embedded fonts in "en_US", the device fonts otherwise.
    void setEmbedFont(platform::TextField& field);
    void formateTextFields(const std::vector<platform::TextField*>& fields);
    /// Each object stops taking input itself (its children are untouched).
    void disableMouseEvent(const std::vector<platform::InteractiveObject*>& objects);

    /// The backdrop made at the dialog's last show with a backdrop, or null.
    std::shared_ptr<platform::Sprite> backdropOf(const platform::DisplayObject* dialog) const;
    /// The home page the modal lock acts on; the home page installs it.
    static platform::Hook<platform::DisplayObjectContainer*()>& homePage();
    /// The stage's dialog layer, or null before start-up has made it.
    static platform::DisplayObjectContainer* dialogLayer();

private:
    void scaleIn(const Dialog& dialog, double duration, std::optional<platform::Point> centre,
                 std::function<void()> completion);
    std::map<const platform::DisplayObject*, std::shared_ptr<platform::Sprite>> m_backs;
};

}  // namespace qrx
