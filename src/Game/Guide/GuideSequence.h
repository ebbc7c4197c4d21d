#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Engine/Utils/StateMachine.h"
#include "Game/Guide/Guide.h"

namespace qrx {

class GuideSequence;

/// A sequence's state machine: its current action on top, any action the
/// current one suspended below it.
class GuideActionExecutor : public engine::StateMachine {};

/// One step of a sequence: a state of its executor that ends by removing
/// itself. Made once when the script is read; the same object serves every
/// run of its sequence.
class GuideAction : public engine::State, public std::enable_shared_from_this<GuideAction> {
public:
    using Elements = Guide::Elements;
    /// Stores the director and the sequence; the reader calls it before createFromXml.
    void setGuide(Guide* guide, GuideSequence* sequence) {
        m_guide = guide;
        m_sequence = sequence;
    }
    /// Reads the step's parameters; false drops the step.
    virtual bool createFromXml(pugi::xml_node /*action*/) { return false; }
    /// Ends this action (or `action`) on its sequence's executor.
    void removeState();
    void removeState(const std::shared_ptr<GuideAction>& action);
    /// The children named `child`; none reports the missing element and answers empty.
    static Elements checkAndGetElement(pugi::xml_node element, const std::string& child);
    virtual bool allAssetsLoaded() const { return true; }
    Guide* guide() const { return m_guide; }
    GuideSequence* sequence() const { return m_sequence; }

protected:
    Guide* m_guide = nullptr;
    GuideSequence* m_sequence = nullptr;
};

/// A named list of actions started by a trigger, run one at a time.
class GuideSequence {
public:
    explicit GuideSequence(Guide* guide) : m_guide(guide) {}
    /// Reads name and trigger of the `Property`; false when either is empty.
    bool createFromXml(pugi::xml_node property);
    void addAction(const std::shared_ptr<GuideAction>& action);
    void start();
    void update(double seconds);
    void cleanup();
    bool isActive() const { return m_active; }
    bool completed() const { return m_completed; }
    int position() const { return m_position; }
    GuideActionExecutor& getActionExec() { return m_actionExec; }
    const std::string& name() const { return m_name; }
    const std::string& trigger() const { return m_trigger; }
    const std::vector<std::shared_ptr<GuideAction>>& actions() const { return m_actions; }
    Guide* guide() const { return m_guide; }

private:
    void pushNext();
    std::string m_name, m_trigger;
    std::vector<std::shared_ptr<GuideAction>> m_actions;
    GuideActionExecutor m_actionExec;
    int m_position = -1;
    bool m_active = false;
    bool m_completed = false;
    Guide* m_guide;
};

}  // namespace qrx
