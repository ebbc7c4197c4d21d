#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Connection.h"

namespace platform {

/// What a backend does for the loop: input, presenting a frame, pacing.
class Backend {
public:
    virtual ~Backend() = default;
    /// Reads pending input and hands it to the stage. False asks the loop to quit.
    virtual bool pollInput() = 0;
    /// Draws the frame (both scene trees) and shows it.
    virtual void render() = 0;
    /// Waits until the next frame is due (real time) or moves the virtual clock.
    virtual void pace(int64_t frameMs) = 0;
};

/// The single-threaded run loop. Each turn: input, due timers, pollers
/// (network and sound completions), frame handlers (the stage's frame event,
/// the GPU layer's frame), render, pace. Deferred calls run after each step.
class RunLoop {
public:
    using Fn = std::function<void()>;

    explicit RunLoop(std::shared_ptr<Backend> backend);

    /// The loop the process runs on; set by the executable or a test driver.
    static RunLoop* current();
    static void setCurrent(RunLoop* loop);

    double frameRate() const { return m_fps; }
    void setFrameRate(double fps);
    int64_t frameMs() const;

    /// Called every turn before the frame handlers (network, sound completions).
    Connection addPoller(Fn fn);
    /// Called every turn in the order added, after the pollers.
    Connection addFrameHandler(Fn fn);

    /// One turn of the loop.
    void turn();
    /// Runs until quit() or until `maxFrames` turns (< 0: no limit). Returns frames run.
    int64_t run(int64_t maxFrames = -1);
    void quit() { m_quit = true; }
    bool quitting() const { return m_quit; }
    int64_t frameCount() const { return m_frames; }
    Backend& backend() { return *m_backend; }

private:
    struct Hook {
        uint64_t id;
        Fn fn;
        std::shared_ptr<std::function<void()>> disconnector;
    };
    Connection addHook(std::shared_ptr<std::vector<Hook>>& list, Fn fn);
    static void runHooks(const std::shared_ptr<std::vector<Hook>>& list, const char* where);

    std::shared_ptr<Backend> m_backend;
    double m_fps = 60;
    std::shared_ptr<std::vector<Hook>> m_pollers = std::make_shared<std::vector<Hook>>();
    std::shared_ptr<std::vector<Hook>> m_frame = std::make_shared<std::vector<Hook>>();
    uint64_t m_nextId = 1;
    bool m_quit = false;
    int64_t m_frames = 0;
};

}  // namespace platform
