#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// Called at a fixed 60 ticks a second of (scaled) frame time.
class ITickedObject {
public:
    virtual ~ITickedObject() = default;
    /// Always called with ProcessManager::TICK_RATE (seconds).
    virtual void onTick(double deltaSeconds) = 0;
};

/// Called once per frame with the frame's scaled duration in seconds.
class IFramedObject {
public:
    virtual ~IFramedObject() = default;
    virtual void onFrame(double deltaSeconds) = 0;
};

/// The engine's fixed-step process loop. Objects are not owned; an object
/// must be removed before it dies. Changes made while the loop is calling
/// its objects take effect at the next step.
class ProcessManager {
public:
    static constexpr int TICKS_PER_SECOND = 60;
    static constexpr double TICK_RATE = 1.0 / 60.0;
    static constexpr double TICK_RATE_MS = 1000.0 / 60.0;
    static constexpr int MAX_TICKS_PER_FRAME = 50;

    /// The single instance, made at first use.
    static ProcessManager& instance();

    double timeScale() const { return m_timeScale; }
    void setTimeScale(double s) { m_timeScale = s; }
    double virtualTime() const { return static_cast<double>(m_virtualTime); }
    double platformTime() const { return static_cast<double>(m_platformTime); }

    void activate();
    void deactivate() { m_active = false; }
    bool isActive() const { return m_active; }

    void addTickedObject(ITickedObject* object, double priority = 0);
    void addFramedObject(IFramedObject* object, double priority = 0);
    bool hasTickedObject(const ITickedObject* object) const;
    void removeTickedObject(const ITickedObject* object);
    void removeFramedObject(const IFramedObject* object);

    /// The frame entry point; reads GlobalEngine::currentTime().
    void onFrame();
    /// Slots of both lists, empty ones included.
    int objectCount() const { return static_cast<int>(m_ticked.size() + m_framed.size()); }

    ProcessManager(const ProcessManager&) = delete;
    ProcessManager& operator=(const ProcessManager&) = delete;

private:
    ProcessManager() = default;
    template <class O>
    struct Entry {
        O* object = nullptr;  // null: an emptied slot awaiting the purge
        double priority = 0;
    };
    template <class O>
    void insert(std::vector<Entry<O>>& list, Entry<O> e);
    template <class O>
    void removeFrom(std::vector<Entry<O>>& list, const O* object);
    void advance(double deltaMs);
    void mergeDeferred();
    void purge();

    double m_timeScale = 1;
    int64_t m_virtualTime = 0;
    int64_t m_platformTime = 0;
    double m_lastTime = -1;
    double m_elapsed = 0;
    bool m_needPurge = false;
    bool m_processing = false;
    bool m_active = false;
    std::vector<Entry<ITickedObject>> m_ticked;
    std::vector<Entry<IFramedObject>> m_framed;
    std::vector<Entry<ITickedObject>> m_deferredTicked;
    std::vector<Entry<IFramedObject>> m_deferredFramed;
};

}  // namespace engine
