#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/Connection.h"
#include "platform/display/Point.h"

namespace platform {
class DisplayObject;
class Stage;
}  // namespace platform

namespace qrx {

class GameBoard;

/// Drives an unattended run (headless, benchmarks, tests) through the real
/// screens: the button that leads on (the score dialog's OK, the first
/// screen's "later", the leaderboard's Play, the power-up selection's Play, the achievement panel's
/// Collect or Close) is tapped on the stage
/// a while after it takes input, as a player's tap would, and the selection
/// starts the round. The HUD controller ends each round and the
/// way back leads to the selection again. A new player's guided rounds are
/// played as a player would: the lessons' buttons, taps inside the hint
/// squares (or on any playable group), the Super power-up and Play of the
/// selection lesson. Keep the object alive while the run goes on.
class UnattendedRun {
public:
    struct Options {
        /// Presses of the selection's Play (rounds); 0 for no limit.
        int rounds = 0;
        /// Seconds a button stays up before it is pressed.
        double pause = 2;
        /// Whether Play is pressed at all (off: a player in the window presses it).
        bool autoplay = true;
    };
    /// Before the root is made (nothing left to register: the HUD is real).
    static void prepare();
    /// Starts watching the stage's frames for the built scene.
    static std::unique_ptr<UnattendedRun> start(platform::Stage& stage, const Options& options);
    /// Options{} as the default argument (GCC cannot default a nested aggregate here).
    static std::unique_ptr<UnattendedRun> start(platform::Stage& stage) { return start(stage, Options{}); }
    /// The Android screen facts of a w x h screen, as the Android root sets
    /// them (full-screen sides, screen class, layout scale, tall shape); for
    /// fixtures that build a scene without the root.
    static void setScreenFacts(int w, int h);
    /// Taps the middle of `button` on `stage` (press and release).
    static void tap(platform::Stage& stage, const platform::DisplayObject& button);
    /// Taps a stage point (move, press and release).
    static void tapAt(platform::Stage& stage, double x, double y);
    /// The stage point of a gem in a group a tap would clear now (from the
    /// bottom row up), while the board takes taps; none otherwise.
    static std::optional<platform::Point> playableGem();
    ~UnattendedRun();

    GameBoard* scene() const;
    /// Rounds the scene entered ("started").
    int roundsStarted() const { return m_started; }
    /// Presses of Play so far.
    int playPresses() const { return m_presses; }
    /// Off: nothing more is pressed (a player in the window takes over).
    void setAutoplay(bool on) { m_options.autoplay = on; }

private:
    UnattendedRun() = default;
    void onFrame();
    void onSceneReady();
    /// A guided round's next tap on the board, when one is due.
    void tutorialBoardTap();
    platform::Stage* m_stage = nullptr;
    Options m_options;
    platform::ConnectionBag m_conns;
    platform::ScopedConnection m_state;
    int m_started = 0;
    int m_presses = 0;
    int64_t m_readySince = -1;
    const platform::DisplayObject* m_waitingOn = nullptr;
    bool m_ready = false;
    int64_t m_lastBoardTap = -1;
};

}  // namespace qrx
