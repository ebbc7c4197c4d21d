#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Connection.h"
#include "platform/display/Sprite.h"

namespace platform {
class DisplayObject;
class KeyboardEvent;
}  // namespace platform

namespace telvik {

class FunkySpinner;
class FullRedrawForcer;
class TelvikTrackerBase;

/// The developer overlay of the performance tracker: spinners of the newest
/// frame times, an optional forced full redraw, and key commands ("[" arms
/// them) that count, list, prune or change the display objects on the stage.
/// Everything it reports goes to the trace output; nothing is sent or stored.
class TelvikTrackerDebug {
public:
    static constexpr uint32_t KEY_TOGGLE = 219;  // "["
    static constexpr double SPINNER_RADIUS = 50;
    /// The overlay's extent from its origin: the right edge of the last spinner.
    static constexpr double OVERLAY_WIDTH = 615 + SPINNER_RADIUS + 5;

    /// Runs the ring's and the sum sampler's self-tests first (they throw).
    /// `base` outlives the overlay (it owns it).
    explicit TelvikTrackerDebug(TelvikTrackerBase* base, bool useSpinnerOef = false);
    ~TelvikTrackerDebug();

    /// Once per frame, after the base tracker has updated its averages.
    void sample(double f2f, double oef);
    void log_report() const;
    const std::shared_ptr<platform::Sprite>& sprite() const { return m_sprite; }

    void activateSpinners();
    void deactivateSpinners();
    bool areSpinnersActive() const { return spinnerF2F || spinnerEMA || spinnerOEF; }
    void activateFullRedraw();
    void deactivateFullRedraw();
    bool isFullRedrawActive() const { return fullRedraw != nullptr; }
    bool keyCapture() const { return keysActive; }
    void setKeyCapture(bool v) { keysActive = v; }

    const std::shared_ptr<FunkySpinner>& rawSpinner() const { return spinnerF2F; }
    const std::shared_ptr<FunkySpinner>& smoothedSpinner() const { return spinnerEMA; }
    const std::shared_ptr<FunkySpinner>& workSpinner() const { return spinnerOEF; }

    /// The key command of `keyCode` (the runtime's codes), as a key press on the stage.
    void onKey(uint32_t keyCode);
    /// An object the key commands treat as empty: invisible, or nothing drawn
    /// and no children.
    static bool isEmpty(const platform::DisplayObject& o);
    /// Pre-order from the stage: `test` picks, `action` runs on each pick; the
    /// number of picks.
    static int walk(platform::DisplayObject& root, const std::function<bool(platform::DisplayObject&)>& test,
                    const std::function<void(platform::DisplayObject&)>& action = nullptr);

private:
    std::shared_ptr<FunkySpinner> spinnerF2F, spinnerEMA, spinnerOEF;
    std::shared_ptr<FullRedrawForcer> fullRedraw;
    bool keysActive = false;
    std::shared_ptr<platform::Sprite> m_sprite;
    TelvikTrackerBase* baseTracker;
    bool useSpinnerOef;
    platform::ConnectionBag m_spriteConns;
    platform::ScopedConnection m_keyConn;
};

}  // namespace telvik
