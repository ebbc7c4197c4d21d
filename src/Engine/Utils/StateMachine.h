#pragma once
#include <memory>
#include <vector>

#include "platform/events/EventDispatcher.h"

namespace engine {

/// One state of a StateMachine; every hook is empty unless overridden.
class State {
public:
    /// What happens to this state, when current, as another is added on top.
    static constexpr int FULL_INTERRUPT = 1;    ///< it is removed
    static constexpr int NORMAL_INTERRUPT = 2;  ///< it is exited and stays below
    static constexpr int NO_INTERRUPT = 3;      ///< the new state is refused

    virtual ~State() = default;
    virtual void added() {}
    virtual void removed() {}
    /// Becomes current for the first time.
    virtual void enter() {}
    virtual void exit() {}
    /// Current again because the state above it was removed.
    virtual void reenter() {}
    virtual void update(double /*step*/) {}
    virtual int getInterrupt() const { return NORMAL_INTERRUPT; }
    virtual bool allowCancelQueueAndMove() const { return false; }
};

/// A stack of states, bottom first; the top one is current and alone gets
/// update(). Sends "change" after each change. Hooks may call back into the
/// machine (a state may remove itself from its own enter()).
class StateMachine : public platform::EventDispatcher {
public:
    using StatePtr = std::shared_ptr<State>;

    /// Pushes the state, or queues it at the bottom; true when the machine changed.
    bool addState(StatePtr state, bool queued = false);
    void removeState(const StatePtr& state);
    void removeAllStates();
    StatePtr getState() const { return m_states.empty() ? nullptr : m_states.back(); }
    const std::vector<StatePtr>& getStates() const { return m_states; }
    void popState();
    void update(double step);

private:
    void sendChange();
    std::vector<StatePtr> m_states;
};

}  // namespace engine
