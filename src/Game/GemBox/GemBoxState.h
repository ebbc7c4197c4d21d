#pragma once
#include <memory>

#include "platform/signals/Signal.h"

namespace qrx {

/// The board's phase flags (process-wide) and the once-a-frame busy/ready
/// edge check that raises `onReady` and `onBusy`.
class GemBoxState {
public:
    static inline bool inInitializing = true;
    static inline bool inWaitingForDrilldown = false;
    static inline bool inDrilldown = false;
    static inline bool inFriendAiguill = false;
    static inline bool inFireball = false;
    static inline bool inStarfall = false;
    static inline bool inRushMode = false;
    static inline bool inRushModeExploding = false;
    static inline bool inSuperKalithCollectting = false;
    static inline bool inHurrah = false;
    static inline bool inGameOver = false;
    /// The intro held back the first fill's due wave and no tick has run it
    /// yet: the still empty board is not settled meanwhile.
    static inline bool firstWaveHeld = false;

    /// Flags as at a new board, busy, ready count 0, fresh signals.
    static void init();
    /// Drops every listener of both signals; the flags stay as they are.
    static void dispose();
    /// The busy/ready edge check, once per board frame.
    static void update();

    static bool inBusy() { return _busy; }
    static int readyCount() { return _readyCount; }
    /// True when nothing moves, nothing is locked and no long phase runs.
    static bool canDrilldown();

    static platform::Signal<>& onReady();
    static platform::Signal<>& onBusy();

    /// Load-time values (process reset).
    static void resetProcessState();

private:
    static inline bool _busy = true;
    static inline int _readyCount = 0;
    static inline std::unique_ptr<platform::Signal<>> _onReady;
    static inline std::unique_ptr<platform::Signal<>> _onBusy;
};

}  // namespace qrx
