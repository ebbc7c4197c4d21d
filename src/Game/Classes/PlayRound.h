#pragma once
#include <memory>

#include "platform/core/Connection.h"

namespace platform {
class Stage;
}

namespace qrx {

class GameBoard;

/// Plays rounds one after another on the phone scene that the real start-up
/// built, for as long as the screens that normally lead into a round (home
/// page, power-up selection, score dialog) are missing: the first round once
/// the scene is built, then after each round the way back and the next one.
/// The HUD controller ends each round; a while after its stop the next one
/// starts. Keep the object alive while the loop runs.
class PlayRound {
public:
    struct Options {
        /// Rounds played one after another; 0 for no limit.
        int rounds = 0;
        /// Seconds between a round's stop and the next round.
        double pause = 2;
    };
    /// Before the root is made (nothing left to register: the HUD is real).
    static void prepare();
    /// Starts watching the stage's frames for the built scene.
    static std::unique_ptr<PlayRound> start(platform::Stage& stage, const Options& options);
    /// Options{} as the default argument (GCC cannot default a nested aggregate here).
    static std::unique_ptr<PlayRound> start(platform::Stage& stage) { return start(stage, Options{}); }
    /// The Android screen facts of a w x h screen, as the Android root sets
    /// them (full-screen sides, screen class, layout scale, tall shape); for
    /// fixtures that build a scene without the root.
    static void setScreenFacts(int w, int h);
    ~PlayRound();

    GameBoard* scene() const;
    int roundsStarted() const { return m_started; }

private:
    PlayRound() = default;
    void onSceneReady();
    void beginRound();
    /// Presses the score dialog's OK once it is offered, then starts the next round.
    void pressOkWhenOffered();
    Options m_options;
    platform::ConnectionBag m_conns;
    platform::ScopedConnection m_state;
    int m_started = 0;
    bool m_ready = false;
    bool m_waitForScore = false;
};

}  // namespace qrx
