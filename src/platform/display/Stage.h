#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Connection.h"
#include "platform/display/DisplayObjectContainer.h"

namespace platform {

namespace StageScaleMode {
constexpr const char* EXACT_FIT = "exactFit";
constexpr const char* NO_BORDER = "noBorder";
constexpr const char* NO_SCALE = "noScale";
constexpr const char* SHOW_ALL = "showAll";
}  // namespace StageScaleMode

namespace StageAlign {
constexpr const char* TOP = "T";
constexpr const char* TOP_LEFT = "TL";
constexpr const char* TOP_RIGHT = "TR";
constexpr const char* LEFT = "L";
constexpr const char* RIGHT = "R";
constexpr const char* BOTTOM = "B";
constexpr const char* BOTTOM_LEFT = "BL";
constexpr const char* BOTTOM_RIGHT = "BR";
}  // namespace StageAlign

namespace StageDisplayState {
constexpr const char* NORMAL = "normal";
constexpr const char* FULL_SCREEN = "fullScreen";
constexpr const char* FULL_SCREEN_INTERACTIVE = "fullScreenInteractive";
}  // namespace StageDisplayState

/// Phase of injected pointer or touch input.
enum class PointerPhase { Down, Up, Move };

/// Modifier keys held with injected input.
struct KeyModifiers {
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
};

/// The root of the classic display list and the entry of its input.
///
/// Each frame (frame(), or a RunLoop frame handler via attachTo): playing
/// clips advance, then "enterFrame" and "exitFrame" are broadcast to every
/// display object listening for them. Backends and tests feed input through
/// the inject* calls; pointer events go to the topmost interactive object
/// under the pointer (capture, target, bubble), key events to the focus.
class Stage : public DisplayObjectContainer {
public:
    using Pointer = PointerPhase;
    using Modifiers = KeyModifiers;

    /// Made with std::make_shared; `width` x `height` pixels.
    Stage(int width = 800, int height = 480);
    ~Stage() override;

    int stageWidth() const { return m_width; }
    int stageHeight() const { return m_height; }
    /// Resizes (window or device rotation) and dispatches "resize".
    void setStageSize(int width, int height);
    /// The size the content was authored for (scale modes other than noScale).
    int contentWidth() const { return m_contentW; }
    int contentHeight() const { return m_contentH; }
    void setContentSize(int w, int h);
    const std::string& scaleMode() const { return m_scaleMode; }
    void setScaleMode(std::string m);
    const std::string& align() const { return m_align; }
    void setAlign(std::string a);
    /// The transform from content to window pixels that scaleMode/align give.
    Matrix viewMatrix() const;
    double frameRate() const { return m_frameRate; }
    /// Also sets the attached loop's frame rate.
    void setFrameRate(double fps);
    const std::string& displayState() const { return m_displayState; }
    /// Dispatches "fullScreen" when it changes; the window backend follows it.
    void setDisplayState(std::string s);
    uint32_t color() const { return m_color; }
    void setColor(uint32_t rgb) { m_color = rgb; }
    const std::string& quality() const { return m_quality; }
    void setQuality(std::string q) { m_quality = std::move(q); }

    /// The object that receives key events (null: the stage).
    InteractiveObject* focus() const;
    void setFocus(InteractiveObject* o);

    /// Hooks frame() into a platform::RunLoop's frame handlers and keeps the
    /// loop's frame rate in step with the stage's. (A template so the display
    /// library does not link the runtime, which sits above it.)
    template <class Loop>
    Connection attachTo(Loop& loop) {
        m_setLoopRate = [&loop](double fps) { loop.setFrameRate(fps); };
        loop.setFrameRate(m_frameRate);
        Connection c = loop.addFrameHandler([this] { frame(); });
        m_loopHook = c;
        return c;
    }
    /// One frame: clips advance, then enterFrame and exitFrame broadcasts.
    void frame();
    int64_t frameCount() const { return m_frames; }

    /// Pointer input in stage coordinates (the mouse, or a derived touch).
    void injectPointer(Pointer type, double x, double y, Modifiers mods = Modifiers());
    void injectWheel(double x, double y, int delta);
    /// The pointer left the window: "mouseLeave" on the stage, out/roll-out events.
    void injectPointerLeave();
    /// Touch input: touch events, and mouse events for the primary point.
    void injectTouch(Pointer type, int touchId, double x, double y);
    /// While on, a held mouse button is also a touch point (touch events
    /// with the id MOUSE_TOUCH_ID): on a desktop the mouse stands in for the
    /// finger of a view that reads touch points. Off by default.
    void setMouseTouchPoints(bool on) { m_mouseTouchPoints = on; }
    bool mouseTouchPoints() const { return m_mouseTouchPoints; }
    static constexpr int MOUSE_TOUCH_ID = 15;
    void injectKey(bool down, uint32_t keyCode, uint32_t charCode = 0, Modifiers mods = Modifiers());
    /// Window focus gained/lost: broadcasts "activate"/"deactivate".
    void injectActivate(bool active);

    /// The topmost interactive object under the stage point that would take
    /// the pointer, or the stage itself.
    InteractiveObject* pointerTarget(double x, double y);
    /// Every object under the point, bottom to top.
    std::vector<DisplayObject*> getObjectsUnderPoint(const Point& p);
    double pointerX() const { return m_px; }
    double pointerY() const { return m_py; }
    bool pointerDown() const { return m_down; }

private:
    void dispatchPointer(InteractiveObject* target, const std::string& type, Modifiers mods, int delta = 0,
                         InteractiveObject* related = nullptr);
    void updateOver(InteractiveObject* target, Modifiers mods);
    std::vector<std::weak_ptr<DisplayObject>> chainOf(InteractiveObject* o);
    std::shared_ptr<DisplayObject> lockTarget(InteractiveObject* o);

    int m_width, m_height;
    int m_contentW, m_contentH;
    std::string m_scaleMode = StageScaleMode::NO_SCALE;
    std::string m_align = StageAlign::TOP_LEFT;
    double m_frameRate = 60;
    std::string m_displayState = StageDisplayState::NORMAL;
    uint32_t m_color = 0xFFFFFF;
    std::string m_quality = "high";
    std::weak_ptr<DisplayObject> m_focus;
    std::function<void(double)> m_setLoopRate;
    ScopedConnection m_loopHook;
    int64_t m_frames = 0;
    double m_px = 0, m_py = 0;
    bool m_down = false;
    bool m_pointerInside = false;
    std::weak_ptr<DisplayObject> m_pressTarget;
    std::vector<std::weak_ptr<DisplayObject>> m_overChain;  // target first, up to the stage
    std::weak_ptr<DisplayObject> m_touchPress[16];
    int m_primaryTouch = -1;
    bool m_mouseTouchPoints = false;
    bool m_mouseTouchDown = false;
    bool m_inTouch = false;
};

}  // namespace platform
