#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Engine/Init/InitializationAction.h"
#include "platform/core/Connection.h"
#include "platform/events/EventDispatcher.h"

namespace platform {
class Timer;
}

namespace engine {

/// Runs the start-up actions in dependency order. Raises a progress event
/// (ProgressEvent: loaded = completions, total = registered actions) after
/// every completion, and the completion event ("complete") when no action
/// is left, at most once per execute().
class InitializationManager : public platform::EventDispatcher {
public:
    static constexpr int64_t REPORT_DELAY = 10000;
    static constexpr int64_t RETRY_DELAY = 100;
    /// How long a started action may take before it is reported by id (and,
    /// when not required, completed as failed so start-up goes on).
    static constexpr int64_t ACTION_TIMEOUT_MS = 20000;

    InitializationManager();
    ~InitializationManager() override;

    /// The first scheduler constructed (null before).
    static InitializationManager* getInstance();

    void add(std::shared_ptr<InitializationAction> action);
    /// The first registered action with that id, or null.
    InitializationAction* get(const std::string& id) const;
    void execute();
    bool hasActionCompleted(const std::string& id) const;
    bool hasAction(const std::string& id) const;
    std::vector<InitializationAction*> getDependentActions(const std::string& id) const;
    bool haveAllCompleted() const;
    std::string getRunningActionsString() const;

    /// Every registered action, in registration order.
    const std::vector<std::shared_ptr<InitializationAction>>& actions() const { return m_actions; }
    /// Ids of the actions that completed with a failure, in completion order.
    const std::vector<std::string>& failedActions() const { return m_failedActions; }
    const std::vector<std::string>& completedActions() const { return m_completedActions; }
    const std::vector<std::string>& runningActions() const { return m_runningActions; }
    /// Whether this launch reports the sampled start-up counters.
    static bool statsReporting();
    /// Tests: forces the sampling decision of the next constructor.
    static void forceStatsSampling(int value);

private:
    void _doActions();
    void _onActionComplete(InitializationAction* action, const platform::Event& e);
    void onActionTimeout(InitializationAction* action);
    bool completedOnce(const InitializationAction* action) const;
    void onTimerCallback();
    void recordFinishTime();
    void dropReporter();
    std::string joinRunning() const;

    std::vector<std::shared_ptr<InitializationAction>> m_actions;
    std::vector<std::string> m_runningActions;
    std::vector<std::string> m_completedActions;
    std::vector<std::string> m_failedActions;
    /// Actions (by instance: two may share an id) whose completion was counted.
    std::vector<const InitializationAction*> m_completedInstances;
    /// Pending time-outs of running actions.
    std::vector<std::pair<const InitializationAction*, uint64_t>> m_timeouts;
    std::shared_ptr<platform::Timer> m_loadTimer;
    bool m_CompleteTimeRecorded = false;
    bool m_CompleteEventFired = false;
    double m_startTime = 0;
    int m_reportTicks = 0;
    platform::ConnectionBag m_conns;
    platform::ScopedConnection m_timerConn;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace engine
