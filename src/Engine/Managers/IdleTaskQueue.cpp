/*
 * Holds deferred tasks and fires them one at a time when the player, the popups and the action
 * queue have been quiet long enough. Tasks enter through submit() or addTask(), which also settles
 * duplicates. Each checkTasks() poll first refreshes the two "empty since" times, then mayRun()
 * measures every candidate against them in queue order until one fires.
 */
#include "Engine/Managers/IdleTaskQueue.h"

#include <stdexcept>
#include <typeinfo>

#include "Engine/GlobalEngine.h"
#include "Engine/Managers/PopupQueueManager.h"
#include "Engine/QEngineOptions.h"
#include "platform/core/Singleton.h"

namespace engine {

void BaseIdleTask::fire() { throw std::logic_error("BaseIdleTask fire() must be overwritten!"); }

// The task must already be owned by a shared_ptr, or shared_from_this() throws.
void BaseIdleTask::submit() { IdleTaskQueue::getInstance().addTask(shared_from_this()); }

IdleTaskQueue& IdleTaskQueue::getInstance() {
    static std::shared_ptr<IdleTaskQueue> s;
    static const platform::ProcessResetHook hook([] { s.reset(); });
    if (!s) {
        auto& opts = GlobalEngine::engineOptions;
        if (opts && opts->idleTaskQueue) s = opts->idleTaskQueue();
        if (!s) s = std::make_shared<IdleTaskQueue>();
    }
    return *s;
}

void IdleTaskQueue::addTask(std::shared_ptr<BaseIdleTask> task) {
    if (!task || !task->shouldAdd()) return;
    if (task->singleton()) {
        const BaseIdleTask& added = *task;
        for (auto it = m_Queue.begin(); it != m_Queue.end(); ++it) {
            const BaseIdleTask& waiting = **it;
            // typeid on references compares the most derived classes, so a subclass does not count
            // as a duplicate of its base.
            if (typeid(waiting) != typeid(added)) continue;
            if (!task->singletonClobber()) return;
            // The replacement joins at the back and does not inherit the old task's place.
            m_Queue.erase(it);
            break;
        }
    }
    m_Queue.push_back(std::move(task));
}

bool IdleTaskQueue::mayRun(const BaseIdleTask& t, double now) const {
    if (t.requireActionQueueIdle() &&
        (!m_ActionQueueEmpty || now - m_ActionQueueEmptySince < t.minActionIdleMilliseconds()))
        return false;
    if (t.requireMouseIdle() && now - static_cast<double>(GlobalEngine::lastInputTick) < t.minMouseIdleMilliseconds())
        return false;
    if (t.requirePopupQueueEmpty() &&
        (!m_PopupQueueEmpty || now - m_PopupQueueEmptySince < t.minPopupIdleMilliseconds()))
        return false;
    if (now - m_LastTaskExecuted < t.queueCoolDownMilliseconds()) return false;
    return t.canFire();
}

void IdleTaskQueue::checkTasks() {
    const double now = GlobalEngine::currentTime();
    if (!(now > m_nextUpdateTime) || m_queuePaused) return;
    m_nextUpdateTime = now + UPDATE_INTERVAL;
    if (!PopupQueueManager::getInstance().hasActiveDialog()) {
        // Stamped only on the change to empty, so the quiet time keeps growing across polls. The
        // flag starts false: a first check at 10000 stamps 10000, and a task needing 5000 waits
        // until at least 15000.
        if (!m_PopupQueueEmpty) m_PopupQueueEmptySince = now;
        m_PopupQueueEmpty = true;
    } else {
        m_PopupQueueEmpty = false;
    }
    if (isQueuedActionsEmpty()) {
        if (!m_ActionQueueEmpty) m_ActionQueueEmptySince = now;
        m_ActionQueueEmpty = true;
    } else {
        m_ActionQueueEmpty = false;
    }
    for (auto it = m_Queue.begin(); it != m_Queue.end(); ++it) {
        if (!mayRun(**it, now)) continue;
        // This copy keeps the task alive after the erase. fire() may submit new tasks and so
        // invalidate the iterator, which is why the loop ends right after it.
        auto task = *it;
        m_Queue.erase(it);
        m_LastTaskExecuted = now;
        task->fire();
        return;
    }
}

}  // namespace engine
