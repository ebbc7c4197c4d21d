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
    void onTimerCallback();
    void recordFinishTime();
    void dropReporter();
    std::string joinRunning() const;

    std::vector<std::shared_ptr<InitializationAction>> m_actions;
    std::vector<std::string> m_runningActions;
    std::vector<std::string> m_completedActions;
    std::vector<std::string> m_failedActions;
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
