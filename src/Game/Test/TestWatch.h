#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Connection.h"

namespace platform {
class Stage;
}

namespace qrx {

/// The developer frame watch: with debug mode already on when a stage is
/// hooked, frames slower than WARNING_FPS and long frame works are written to
/// the developer's own console channel. `Mark` is a no-op kept at its call sites.
class TestWatch {
public:
    static constexpr int WARNING_FPS = 5;
    static constexpr int64_t THRESHOLD_MS = 1000 / WARNING_FPS;

    static TestWatch& getInstance();
    static void Mark(const std::string& label = "", const std::string& note = "") {
        (void)label;
        (void)note;
    }
    /// Hooks the first stage given, and only when debug mode is already on.
    static void HookStage(platform::Stage* stage);
    bool hooked() const { return m_stage != nullptr; }
    int64_t frameCount() const { return m_frames; }

private:
    TestWatch() = default;
    void onEnterFrame();
    void onExitFrame();

    platform::Stage* m_stage = nullptr;
    int64_t m_frames = 0;
    int64_t m_frameStart = 0;
    int64_t m_lastFrameEnd = 0;
    int64_t m_hookTime = 0;
    int64_t m_checkFrames = 0;
    int64_t m_checkTime = 0;
    platform::ConnectionBag m_conns;
};

}  // namespace qrx
