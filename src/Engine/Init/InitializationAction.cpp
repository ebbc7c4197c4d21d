/*
 * Keeps an action's dependencies and outcome, and asks the InitializationManager which ids are
 * registered or complete. Finishing in any way ends in complete(), whose event carries the failure
 * state to the listeners.
 */
#include "Engine/Init/InitializationAction.h"

#include <algorithm>

#include "Engine/GlobalEngine.h"
#include "Engine/Init/InitializationManager.h"
#include "Engine/Managers/ErrorManager.h"

namespace engine {

void InitializationAction::addDependency(const std::string& id) {
    if (std::find(_dependencies.begin(), _dependencies.end(), id) != _dependencies.end()) return;
    // Added before the check so that a registered action naming itself is caught too: dependsOn
    // then finds its own id in the list, and the entry is removed again.
    _dependencies.push_back(id);
    auto* mgr = InitializationManager::getInstance();
    // Without a manager, or with an id not registered yet, the dependency stays unchecked.
    if (!mgr) return;
    const InitializationAction* other = mgr->get(id);
    // If B already depends on A, adding B to A is refused here.
    if (other && other->dependsOn(_id)) {
        GlobalEngine::log("Init",
                          _id + " would have gained a circular dependency by adding " + id + ". Dependency not added.");
        _dependencies.pop_back();
    }
}

bool InitializationAction::dependsOn(const std::string& id) const {
    std::vector<const InitializationAction*> seen;
    return _hasDependency(id, seen);
}

bool InitializationAction::_hasDependency(const std::string& id, std::vector<const InitializationAction*>& seen) const {
    if (std::find(_dependencies.begin(), _dependencies.end(), id) != _dependencies.end()) return true;
    // Registered actions may already form a cycle among themselves: visit each once.
    seen.push_back(this);
    auto* mgr = InitializationManager::getInstance();
    if (!mgr) return false;
    for (const auto& dep : _dependencies) {
        const InitializationAction* a = mgr->get(dep);
        // Ids with no registered action have no dependencies to follow.
        if (!a || std::find(seen.begin(), seen.end(), a) != seen.end()) continue;
        if (a->_hasDependency(id, seen)) return true;
    }
    return false;
}

bool InitializationAction::isReady() const {
    auto* mgr = InitializationManager::getInstance();
    // Without a manager, only an action with no dependencies is ready.
    for (const auto& d : _dependencies)
        if (!mgr || !mgr->hasActionCompleted(d)) return false;
    return true;
}

bool InitializationAction::hasCompleted() const {
    auto* mgr = InitializationManager::getInstance();
    // Goes by id, not by instance.
    return mgr && mgr->hasActionCompleted(_id);
}

void InitializationAction::complete() {
    ActionCompleteEvent e(m_failed, m_error);
    dispatchEvent(e);
}

void InitializationAction::failReported(const std::string& error) {
    m_failed = true;
    m_error = error;
    complete();
}

void InitializationAction::fail(const std::string& error) {
    // Set before complete(), which copies both fields into the event.
    m_failed = true;
    m_error = error;
    ErrorManager::addError("Start-up action " + _id + " failed: " + error, ErrorManager::ERROR_FAILED_TO_LOAD);
    GlobalEngine::warning("Init", _id + " failed: " + error);
    complete();
}

}  // namespace engine
