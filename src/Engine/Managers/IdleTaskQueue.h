#pragma once
#include <memory>
#include <vector>

namespace engine {

/// A deferred task that runs only while the player is idle. Subclasses
/// override fire() and any requirement below.
class BaseIdleTask : public std::enable_shared_from_this<BaseIdleTask> {
public:
    static constexpr double DEFAULT_MOUSE_MILLISECONDS = 5000;
    static constexpr double DEFAULT_ACTION_QUEUE_MILLISECONDS = 5000;
    static constexpr double DEFAULT_POPUP_QUEUE_MILLISECONDS = 5000;
    static constexpr double DEFAULT_QUEUE_COOLDOWN_MILLISECONDS = 1000;

    virtual ~BaseIdleTask() = default;
    virtual bool requireMouseIdle() const { return true; }
    virtual double minMouseIdleMilliseconds() const { return DEFAULT_MOUSE_MILLISECONDS; }
    virtual bool requireActionQueueIdle() const { return true; }
    virtual double minActionIdleMilliseconds() const { return DEFAULT_ACTION_QUEUE_MILLISECONDS; }
    virtual bool requirePopupQueueEmpty() const { return true; }
    virtual double minPopupIdleMilliseconds() const { return DEFAULT_POPUP_QUEUE_MILLISECONDS; }
    virtual double queueCoolDownMilliseconds() const { return DEFAULT_QUEUE_COOLDOWN_MILLISECONDS; }
    /// At most one task of this class waits in the queue.
    virtual bool singleton() const { return true; }
    /// A new task of this class replaces the waiting one instead of being refused.
    virtual bool singletonClobber() const { return false; }
    virtual bool shouldAdd() const { return true; }
    virtual bool canFire() const { return true; }
    /// Throws unless overridden.
    virtual void fire();
    /// Hands the task to the queue.
    void submit();
};

/// Waiting idle tasks; the owner polls checkTasks(), which fires at most one
/// task a second, the first whose requirements hold.
class IdleTaskQueue {
public:
    static constexpr double UPDATE_INTERVAL = 1000;

    virtual ~IdleTaskQueue() = default;
    /// The one queue, made on the first call by the engine options' factory.
    static IdleTaskQueue& getInstance();

    void addTask(std::shared_ptr<BaseIdleTask> task);
    void checkTasks();
    void togglePause(bool paused) { m_queuePaused = paused; }
    void clearQueue() { m_Queue.clear(); }
    size_t size() const { return m_Queue.size(); }

protected:
    virtual bool isQueuedActionsEmpty() const { return true; }

private:
    bool mayRun(const BaseIdleTask& task, double now) const;

    std::vector<std::shared_ptr<BaseIdleTask>> m_Queue;
    double m_LastTaskExecuted = 0;
    bool m_PopupQueueEmpty = false;
    double m_PopupQueueEmptySince = 0;
    bool m_ActionQueueEmpty = false;
    double m_ActionQueueEmptySince = 0;
    double m_nextUpdateTime = 0;
    bool m_queuePaused = false;
};

}  // namespace engine
