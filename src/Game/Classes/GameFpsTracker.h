#pragma once
#include <memory>

#include "Game/Classes/BinaryHeap.h"

namespace qrx {

/// The round's low frame rate: frame rates of one-second windows in which
/// the player pressed the board, of which the lowest are kept in a bounded
/// heap; `stop` reports roughly the `trackRatio`-th percentile (the keep-th
/// lowest window, keep = floor(windows * ratio / 100) + 1). Class-wide: the
/// HUD starts and stops it with the round, the game's frame function calls
/// `track`, the board's click checker counts presses.
class GameFpsTracker {
public:
    static inline double trackInterval = 1000;
    static inline double trackRatio = 15;
    static inline double clickCounter = 0;
    /// The last round's value (frames a second); not-a-number when no window counted.
    static inline double avrFPS = 0;

    static void start();
    /// Once a frame: one addition and one comparison outside a window's end.
    static void track();
    static void stop();
    static bool running() { return s_running; }
    /// Most window rates kept this round.
    static int capacity() { return s_capacity; }
    static int sampledWindows() { return s_sampled; }
    /// Process reset and tests.
    static void reset();

private:
    static void closeWindow(double t);
    static inline bool s_running = false;
    static inline double s_windowStart = 0;
    static inline double s_frames = 0;
    static inline int s_sampled = 0;
    static inline int s_capacity = 0;
    static inline std::unique_ptr<BinaryHeap<double>> s_heap;
};

}  // namespace qrx
