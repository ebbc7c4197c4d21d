/*
 * Runs a tutorial sequence one action at a time on a state machine. Starting pushes the first
 * action; each action ends by removing itself, and the next update finds the machine empty and
 * pushes its successor. When none is left, that update marks the sequence completed and inactive.
 */
#include "Game/Guide/GuideSequence.h"

#include "Engine/Managers/ErrorManager.h"

namespace qrx {

void GuideAction::removeState() { removeState(shared_from_this()); }

// Does nothing before setGuide has supplied the sequence.
void GuideAction::removeState(const std::shared_ptr<GuideAction>& action) {
    if (!m_sequence || !action) return;
    m_sequence->getActionExec().removeState(action);
}

GuideAction::Elements GuideAction::checkAndGetElement(pugi::xml_node element, const std::string& child) {
    Elements out;
    for (pugi::xml_node n : element.children(child.c_str())) out.push_back(n);
    if (out.empty())
        engine::ErrorManager::addError("XML element named '" + child + "' not found in tutorial definition!");
    return out;
}

bool GuideSequence::createFromXml(pugi::xml_node property) {
    m_name = property.attribute("name").as_string();
    m_trigger = property.attribute("trigger").as_string();
    return !m_name.empty() && !m_trigger.empty();
}

void GuideSequence::addAction(const std::shared_ptr<GuideAction>& action) {
    if (action) m_actions.push_back(action);
}

void GuideSequence::pushNext() {
    // Pushed over a running action, which is suspended and resumes later.
    m_actionExec.addState(m_actions[static_cast<size_t>(m_position)]);
}

void GuideSequence::start() {
    m_active = true;
    ++m_position;
    // A first start goes from -1 to 0. After a run of three actions the position is 2, steps to 3,
    // falls back to -1, and the next update pushes action 0. An empty list also ends at -1 and
    // completes on the next update.
    if (m_position >= 0 && m_position < static_cast<int>(m_actions.size()))
        pushNext();
    else
        m_position = -1;
}

void GuideSequence::update(double seconds) {
    if (!m_active) return;
    // A newly pushed action gets its first update in this same call.
    if (!m_actionExec.getState()) {
        if (m_position + 1 < static_cast<int>(m_actions.size())) {
            ++m_position;
            pushNext();
        } else {
            m_completed = true;
            m_active = false;
            return;
        }
    }
    m_actionExec.update(seconds);
}

void GuideSequence::cleanup() { m_actionExec.removeAllStates(); }

}  // namespace qrx
