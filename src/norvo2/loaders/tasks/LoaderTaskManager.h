#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "norvo2/loaders/tasks/BaseLoaderTask.h"

namespace norvo2 {

/// A batch of loader tasks that calls back once every task has finished.
class LoaderTaskManager {
public:
    void addTask(std::shared_ptr<BaseLoaderTask> task) {
        m_tasks.push_back(std::move(task));
        ++m_pending;
    }
    /// Starts every task in the order added.
    void load(std::function<void()> callback) {
        m_callback = std::move(callback);
        const auto tasks = m_tasks;
        for (const auto& t : tasks) t->load([this](BaseLoaderTask& done) { onTaskDone(done); });
    }
    size_t pending() const { return m_pending; }

private:
    void onTaskDone(BaseLoaderTask& done) {
        if (m_pending > 0) --m_pending;
        for (auto it = m_tasks.begin(); it != m_tasks.end(); ++it)
            if (it->get() == &done) {
                m_tasks.erase(it);
                break;
            }
        if (m_pending == 0 && m_callback) m_callback();
    }

    std::vector<std::shared_ptr<BaseLoaderTask>> m_tasks;
    size_t m_pending = 0;
    std::function<void()> m_callback;
};

}  // namespace norvo2
