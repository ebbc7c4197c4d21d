/*
 * Measures a round's frame rate in windows of `trackInterval` milliseconds and boils the samples
 * down to one low value. `start` opens the first window and makes the heap, `track` counts frames
 * and closes windows as they fill, and `stop` closes the last one and reads the result from the
 * top of the heap. All state is static, so only one round can be measured at a time.
 */
#include "Game/Classes/GameFpsTracker.h"

#include <cmath>
#include <limits>

#include "Engine/GlobalEngine.h"
#include "Engine/Managers/StatsManager.h"
#include "QLocalization/LocValue.h"
#include "config/Global.h"
#include "platform/core/Singleton.h"

namespace qrx {

void GameFpsTracker::reset() {
    trackInterval = 1000;
    trackRatio = 15;
    clickCounter = 0;
    avrFPS = 0;
    s_running = false;
    s_windowStart = 0;
    s_frames = 0;
    s_sampled = 0;
    s_capacity = 0;
    s_heap.reset();
}

void GameFpsTracker::start() {
    static const platform::ProcessResetHook hook([] { reset(); });
    s_running = true;
    s_windowStart = engine::GlobalEngine::currentTime();
    s_frames = 0;
    s_sampled = 0;
    // Enough for the lowest `trackRatio` % of the windows of 8 minutes (72 by default).
    const double cap = std::floor(480000 / trackInterval * trackRatio / 100);
    // An interval of 0 makes the quotient infinite; the capacity is then 0 and no rate is kept.
    s_capacity = std::isfinite(cap) && cap > 0 ? static_cast<int>(std::min(cap, 1e6)) : 0;
    // Largest rate on top, so a lower one replaces it.
    s_heap =
        std::make_unique<BinaryHeap<double>>([](double a, double b) { return b - a; }, static_cast<size_t>(s_capacity));
}

void GameFpsTracker::track() {
    if (!s_running) return;
    s_frames += 1;
    const double now = engine::GlobalEngine::currentTime();
    if (now - s_windowStart >= trackInterval) closeWindow(now);
}

// Without a press the window is dropped, yet the next one still starts afresh. 55 frames in 1100
// ms give a rate of 50.
void GameFpsTracker::closeWindow(double t) {
    if (clickCounter > 0) {
        ++s_sampled;
        const double rate = s_frames * 1000 / (t - s_windowStart);
        if (static_cast<int>(s_heap->size()) < s_capacity)
            s_heap->push(rate);
        else if (!s_heap->empty() && rate < s_heap->peek())
            s_heap->replaceTop(rate);
    }
    s_windowStart = t;
    s_frames = 0;
    clickCounter = 0;
}

void GameFpsTracker::stop() {
    if (!s_running) return;
    s_running = false;
    const double now = engine::GlobalEngine::currentTime();
    // A partial window counts from half the interval, 500 ms by default.
    if (now - s_windowStart >= trackInterval / 2) closeWindow(now);
    // 40 sampled windows at 15 % keep 7; popping the largest leaves the 7th lowest on top.
    const auto keep = static_cast<size_t>(std::floor(s_sampled * trackRatio / 100) + 1);
    while (s_heap->size() > keep) s_heap->pop();
    if (s_heap->empty()) {
        avrFPS = std::numeric_limits<double>::quiet_NaN();
    } else {
        avrFPS = s_heap->peek();
        engine::StatsManager::getInstance().perf("timing", "game_fps", Global::gameMode,
                                                 QLocalization::numberText(trackRatio), "", "",
                                                 QLocalization::numberText(avrFPS));
        // The browser edition's page would be told here; the phone has none.
    }
    s_heap.reset();
}

}  // namespace qrx
