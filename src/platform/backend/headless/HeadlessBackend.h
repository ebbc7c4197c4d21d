#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/runtime/RunLoop.h"
#include "platform/time/Clock.h"

namespace platform {

/// No window, no sound: the loop runs on a virtual clock as fast as it can.
/// Tests script input through setInputHook.
class HeadlessBackend : public Backend {
public:
    /// Installs a fresh scheduler on a virtual clock (at its fixed epoch, or at `epochStartMs`).
    HeadlessBackend();
    explicit HeadlessBackend(int64_t epochStartMs);
    bool pollInput() override;
    void render() override {
        if (m_render) m_render();
    }
    /// Moves the virtual clock by one frame, firing timers due on the way.
    void pace(int64_t frameMs) override;

    /// Called at the input step of every turn; return false to quit.
    void setInputHook(std::function<bool()> hook) { m_input = std::move(hook); }
    /// Called at the render step (the stage's draw pass in headless runs).
    void setRenderHook(std::function<void()> hook) { m_render = std::move(hook); }
    VirtualClock& clock() { return *m_clock; }

private:
    std::shared_ptr<VirtualClock> m_clock;
    std::function<bool()> m_input;
    std::function<void()> m_render;
};

}  // namespace platform
