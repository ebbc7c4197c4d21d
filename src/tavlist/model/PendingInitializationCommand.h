#pragma once
#include <functional>

namespace tavlist {

class IPendingInitializationCommand {
public:
    virtual ~IPendingInitializationCommand() = default;
    virtual void execute() = 0;
};

/// A call held until its target is ready (the viewport's scroll requests
/// before its context is active); the arguments are bound into the call.
class PendingInitializationCommand : public IPendingInitializationCommand {
public:
    explicit PendingInitializationCommand(std::function<void()> targetFunction)
        : m_targetFunction(std::move(targetFunction)) {}
    void execute() override {
        if (m_targetFunction) m_targetFunction();
    }

private:
    std::function<void()> m_targetFunction;
};

}  // namespace tavlist
