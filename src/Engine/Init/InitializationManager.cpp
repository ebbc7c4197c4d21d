/*
 * Runs start-up actions as their dependencies complete. execute() begins a pass of _doActions,
 * which starts each ready action; each completion reaches _onActionComplete, which records it and
 * asks for another pass, until a pass finds nothing left and raises COMPLETE. A lock keeps passes
 * from nesting, a time-out watches each started action, and a timer reports on the wait. Ids
 * decide what has completed, while instances guard against counting one action twice.
 */
#include "Engine/Init/InitializationManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "Engine/Config.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Managers/ErrorManager.h"
#include "Engine/Managers/StatsManager.h"
#include "Engine/Utils/Utilities.h"
#include "platform/core/Singleton.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Timer.h"

namespace engine {

namespace {
// Not owned: the first manager made registers itself here and its destructor clears it.
InitializationManager* s_instance = nullptr;
// Shared by all managers, not held per instance.
bool s_doActionsLock = false;
bool s_statsReporting = false;
int s_forcedSample = -1;

std::string shortNumber(double v) { return LogValue(v).text; }

void traceLine(const std::string& text) {
    // The developer trace: only developer and verbose runs show it.
    if (Config::DEBUG_MODE || Config::verboseLogging) GlobalEngine::log("Init", text);
}
}  // namespace

InitializationManager::InitializationManager() {
    // A second manager does not replace the first, and actions keep asking the first for completed
    // ids.
    if (!s_instance) s_instance = this;
    static const platform::ProcessResetHook resetHook([] {
        s_instance = nullptr;
        s_doActionsLock = false;
        s_statsReporting = false;
        s_forcedSample = -1;
    });
    s_doActionsLock = false;
    // A forced sample serves one construction and is then reset to -1. Only a sample of 50 turns
    // the statistics on.
    const int sample =
        s_forcedSample >= 0 ? s_forcedSample : static_cast<int>(std::floor(Utilities::randBetween(1, 100)));
    s_forcedSample = -1;
    s_statsReporting = sample == 50;
    m_startTime = GlobalEngine::serverTime();
    if (s_statsReporting) StatsManager::getInstance().count("Initialization", "Begin");
    m_loadTimer = std::make_shared<platform::Timer>(REPORT_DELAY, 0);
    m_timerConn =
        m_loadTimer->addEventListener(platform::TimerEvent::TIMER, [this](platform::Event&) { onTimerCallback(); });
    m_loadTimer->start();
}

InitializationManager::~InitializationManager() {
    *m_alive = false;
    // Cancels the action time-outs. A retry queued by _doActions is not in this list; it finds the
    // m_alive flag false and does nothing.
    for (auto& t : m_timeouts) platform::clearTimeout(t.second);
    dropReporter();
    if (s_instance == this) s_instance = nullptr;
}

InitializationManager* InitializationManager::getInstance() { return s_instance; }
bool InitializationManager::statsReporting() { return s_statsReporting; }
void InitializationManager::forceStatsSampling(int value) { s_forcedSample = value; }

void InitializationManager::add(std::shared_ptr<InitializationAction> action) {
    // A null action is ignored. Ids are not checked for duplicates; get() answers the first match.
    if (action) m_actions.push_back(std::move(action));
}

InitializationAction* InitializationManager::get(const std::string& id) const {
    for (const auto& a : m_actions)
        if (a->getActionId() == id) return a.get();
    return nullptr;
}

// Clearing the flags lets a manager that has already finished raise COMPLETE again.
void InitializationManager::execute() {
    m_CompleteTimeRecorded = false;
    m_CompleteEventFired = false;
    _doActions();
}

bool InitializationManager::hasActionCompleted(const std::string& id) const {
    // Failed actions are in this list too, so their dependents still start.
    return std::find(m_completedActions.begin(), m_completedActions.end(), id) != m_completedActions.end();
}

bool InitializationManager::hasAction(const std::string& id) const { return get(id) || hasActionCompleted(id); }

// Direct dependents only; chains are not followed.
std::vector<InitializationAction*> InitializationManager::getDependentActions(const std::string& id) const {
    std::vector<InitializationAction*> out;
    for (const auto& a : m_actions) {
        const auto& d = a->getDependencies();
        if (std::find(d.begin(), d.end(), id) != d.end()) out.push_back(a.get());
    }
    return out;
}

bool InitializationManager::haveAllCompleted() const {
    if (!m_runningActions.empty()) return false;
    for (const auto& a : m_actions)
        if (!a->hasCompleted()) return false;
    return true;
}

std::string InitializationManager::joinRunning() const {
    std::string s;
    // Running ids A and B give "A,B".
    for (size_t i = 0; i < m_runningActions.size(); ++i) s += (i ? "," : "") + m_runningActions[i];
    return s;
}

std::string InitializationManager::getRunningActionsString() const {
    if (m_runningActions.empty()) return "initNoRunningActions";
    return "init:" + joinRunning();
}

void InitializationManager::_doActions() {
    // An action that completes inside its own execute() leads back here while the loop below is
    // still running. The pass is put off rather than nested.
    if (s_doActionsLock) {
        std::weak_ptr<bool> alive = m_alive;
        platform::setTimeout(
            [this, alive] {
                if (auto a = alive.lock(); a && *a) _doActions();
            },
            RETRY_DELAY);
        return;
    }
    s_doActionsLock = true;
    // A copy, since an action's execute() may add to m_actions while the loop runs. Actions added
    // that way wait for a later pass.
    std::vector<std::shared_ptr<InitializationAction>> snapshot;
    for (const auto& a : m_actions)
        if (!a->hasCompleted()) snapshot.push_back(a);

    // Also true when no action was ever added, so an empty manager completes on its first pass.
    if (m_runningActions.empty() && snapshot.empty()) {
        dropReporter();
        if (!m_CompleteEventFired) {
            // Several completions in one pass each queue a retry; without this flag, each retry
            // that found nothing left would raise COMPLETE again.
            m_CompleteEventFired = true;
            platform::Event done(platform::Event::COMPLETE);
            dispatchEvent(done);
            recordFinishTime();
        }
    }

    for (const auto& action : snapshot) {
        const std::string& id = action->getActionId();
        const bool running = std::find(m_runningActions.begin(), m_runningActions.end(), id) != m_runningActions.end();
        // Readiness is asked at this moment, not when the snapshot is made. If A completes inside
        // execute() and B, later in the list, waits only for A, B starts in this same pass; were B
        // earlier, it would wait for the retry.
        if (running || !action->isReady()) continue;
        GlobalEngine::log(std::nullopt, "Init " + id + " started");
        action->startTime = static_cast<int32_t>(GlobalEngine::currentTime());
        InitializationAction* raw = action.get();
        // The listener, running entry and time-out must all be in place before execute(), which
        // may complete the action at once; _onActionComplete would otherwise miss the event or
        // leave stale entries behind.
        m_conns += action->addEventListener(platform::Event::COMPLETE,
                                            [this, raw](platform::Event& e) { _onActionComplete(raw, e); });
        m_runningActions.push_back(id);
        std::weak_ptr<bool> alive = m_alive;
        const uint64_t timer = platform::setTimeout(
            [this, alive, raw] {
                if (auto a = alive.lock(); a && *a) onActionTimeout(raw);
            },
            ACTION_TIMEOUT_MS);
        m_timeouts.emplace_back(raw, timer);
        auto failOnce = [&](const std::string& what) {
            // A fault inside an action must not hold start-up: it completes as
            // failed. One that already completed is only reported.
            if (completedOnce(raw))
                ErrorManager::addError("Start-up action " + id + " threw after completing: " + what);
            else
                action->fail(what);
        };
        try {
            action->execute();
        } catch (const std::exception& ex) {
            // Leads through fail() to _onActionComplete, so the action leaves the running list
            // like any other.
            failOnce(ex.what());
        } catch (...) {
            failOnce("unknown exception");
        }
    }
    // Exceptions from execute() are caught above and so cannot skip this line. With the lock left
    // set, each later pass would only reschedule itself.
    s_doActionsLock = false;
}

bool InitializationManager::completedOnce(const InitializationAction* action) const {
    // Compares addresses, so two actions sharing an id are told apart.
    return std::find(m_completedInstances.begin(), m_completedInstances.end(), action) != m_completedInstances.end();
}

void InitializationManager::onActionTimeout(InitializationAction* action) {
    for (auto it = m_timeouts.begin(); it != m_timeouts.end(); ++it)
        if (it->first == action) {
            // This timer has already fired, so its entry goes before fail() or the destructor can
            // try to cancel it.
            m_timeouts.erase(it);
            break;
        }
    if (completedOnce(action)) return;
    const std::string id = action->getActionId();
    const std::string text =
        "Start-up action " + id + " did not answer in " + std::to_string(ACTION_TIMEOUT_MS / 1000) + " s";
    // Reported once, as the time-out is not set again. The action stays in the running list, which
    // holds back COMPLETE until it answers.
    if (action->required()) {
        ErrorManager::addError(text + "; start-up waits for it", ErrorManager::ERROR_FAILED_TO_LOAD);
        return;
    }
    // Completes the action as failed, so those waiting for it can start.
    action->fail("no answer in " + std::to_string(ACTION_TIMEOUT_MS / 1000) + " s");
}

void InitializationManager::_onActionComplete(InitializationAction* action, const platform::Event& e) {
    // A second completion of the same action (a late callback, a throw after
    // completing) is not counted again.
    if (completedOnce(action)) return;
    // Recorded before any event goes out, so a listener that causes a second completion is turned
    // away above.
    m_completedInstances.push_back(action);
    for (auto it = m_timeouts.begin(); it != m_timeouts.end(); ++it)
        if (it->first == action) {
            // Stops the time-out from firing for an action that has answered.
            platform::clearTimeout(it->second);
            m_timeouts.erase(it);
            break;
        }
    const std::string id = action->getActionId();
    // Milliseconds to seconds: started at 2000 and completed at 3500 gives 1.5.
    const double seconds = (GlobalEngine::currentTime() - action->startTime) / 1000.0;
    GlobalEngine::log("Init", id + " completed (" + shortNumber(seconds) + " sec)");
    StatsManager::getInstance().count("loadingSteps", id, shortNumber(seconds));
    // Must come before _doActions below, because isReady() looks for dependencies in this list.
    m_completedActions.push_back(id);
    // Kept in addition to the completed entry; failure does not hold back dependents.
    if (auto* ce = dynamic_cast<const ActionCompleteEvent*>(&e); ce && ce->failed) m_failedActions.push_back(id);
    platform::ProgressEvent progress(platform::ProgressEvent::PROGRESS, static_cast<double>(m_completedActions.size()),
                                     static_cast<double>(m_actions.size()));
    dispatchEvent(progress);
    // Removed before the next pass, which raises COMPLETE only when nothing is running.
    m_runningActions.erase(std::remove(m_runningActions.begin(), m_runningActions.end(), id), m_runningActions.end());
    _doActions();
}

void InitializationManager::recordFinishTime() {
    // Both the finishing pass and the report timer can come here; only the first is recorded.
    if (m_CompleteTimeRecorded) return;
    m_CompleteTimeRecorded = true;
    if (s_statsReporting) {
        // Rounded down to whole seconds: 12900 ms gives 12.
        const auto secs = static_cast<int>(std::floor((GlobalEngine::serverTime() - m_startTime) / 1000.0));
        StatsManager::getInstance().count("Initialization", "Elapsed Time", "", "", "", "", secs);
    }
}

void InitializationManager::dropReporter() {
    // Called from the finishing pass, the timer and the destructor; calls after the first do
    // nothing.
    if (!m_loadTimer) return;
    m_loadTimer->stop();
    m_timerConn.disconnect();
    m_loadTimer = nullptr;
}

void InitializationManager::onTimerCallback() {
    ++m_reportTicks;
    // Counted from ticks, not from a clock: with a delay of 5000 ms, the third tick would give 15.
    const int seconds = static_cast<int>(m_reportTicks * REPORT_DELAY / 1000);
    traceLine("Still waiting for init actions after " + std::to_string(seconds) + " seconds. Waiting for [" +
              joinRunning() + "]");
    // Can be true before the queued last pass has run. This branch ends the reporting only;
    // raising COMPLETE is left to _doActions.
    if (haveAllCompleted()) {
        if (s_statsReporting)
            StatsManager::getInstance().count("Initialization", "Finished", std::to_string(seconds) + " seconds");
        recordFinishTime();
        dropReporter();
    } else if (s_statsReporting) {
        StatsManager::getInstance().count("Initialization", "Not Finished", std::to_string(seconds) + " seconds",
                                          "Actions running: " + joinRunning());
    }
}

}  // namespace engine
