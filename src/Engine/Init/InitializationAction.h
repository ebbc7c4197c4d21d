#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"

namespace engine {

/// Raised by an action when it is done, successfully or not. A failed
/// action still completes, so start-up never waits for ever on a fault.
class ActionCompleteEvent : public platform::Event {
public:
    ActionCompleteEvent(bool failed_, std::string error_)
        : platform::Event(platform::Event::COMPLETE), failed(failed_), error(std::move(error_)) {}
    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<ActionCompleteEvent>(*this); }
    bool failed;
    std::string error;
};

/// One start-up action: an id, the ids it waits for, and its work.
class InitializationAction : public platform::EventDispatcher {
public:
    explicit InitializationAction(std::string id) : _id(std::move(id)) {}

    /// Adds a dependency unless present, refusing one that would close a
    /// cycle through actions already registered with the scheduler.
    virtual void addDependency(const std::string& id);
    const std::vector<std::string>& getDependencies() const { return _dependencies; }
    const std::string& getActionId() const { return _id; }
    /// Every dependency has completed.
    virtual bool isReady() const;
    /// This action's id has completed.
    virtual bool hasCompleted() const;
    /// Starts the work; the default completes at once. Overrides call
    /// complete() or fail() when done, inside execute or later. An exception
    /// escaping execute counts as a failure.
    virtual void execute() { complete(); }

    /// Whether start-up cannot go on without this action: one that does not
    /// answer in time is reported but still waited for. Others are completed
    /// as failed after the time-out.
    virtual bool required() const { return false; }

    /// Raises the completion event.
    void complete();
    /// Reports the failure (error reporter and log) and completes.
    void fail(const std::string& error);
    /// Completes as failed without a second report: the service that failed
    /// has reported it already.
    void failReported(const std::string& error);
    bool failed() const { return m_failed; }
    const std::string& failure() const { return m_error; }

    /// Set by the scheduler from GlobalEngine::currentTime when it starts the action.
    int32_t startTime = 0;

    /// Whether this action depends on `id`, directly or through registered actions.
    bool dependsOn(const std::string& id) const;

protected:
    std::string _id;
    std::vector<std::string> _dependencies;

private:
    bool _hasDependency(const std::string& id, std::vector<const InitializationAction*>& seen) const;
    bool m_failed = false;
    std::string m_error;
};

}  // namespace engine
