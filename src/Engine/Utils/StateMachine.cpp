/*
 * Keeps the states in a vector whose last element is current, and runs their hooks around each
 * change: a state that comes in on top gets added() and then enter(), a current one that is
 * removed gets exit() and then removed(). Listeners hear of the change after the hooks.
 */
#include "Engine/Utils/StateMachine.h"

#include <algorithm>
#include <string>

#include "Engine/GlobalEngine.h"
#include "Engine/Utils/ClassName.h"

namespace engine {

namespace {
std::string stateName(const StateMachine::StatePtr& s) {
    if (!s) return "null";
    const State& ref = *s;
    return qualifiedClassName(typeid(ref));
}
}  // namespace

void StateMachine::sendChange() { dispatchEventType(platform::Event::CHANGE); }

bool StateMachine::addState(StatePtr state, bool queued) {
    if (!state) return false;
    // Hooks may change the stack, so keep the state alive across them.
    bool changed = false;
    if (queued) {
        // Tested before the insert: a state queued under others is not entered now, and gets
        // reenter() once removals bring it to the top.
        const bool wasEmpty = m_states.empty();
        m_states.insert(m_states.begin(), state);
        state->added();
        if (wasEmpty) state->enter();
        changed = true;
    } else if (m_states.empty()) {
        m_states.push_back(state);
        state->added();
        state->enter();
        changed = true;
    } else {
        StatePtr old = m_states.back();
        const int kind = old->getInterrupt();
        if (kind != State::NO_INTERRUPT) {
            // With B over A and B fully interruptible, adding C removes B first and ends with A,
            // C.
            if (kind == State::FULL_INTERRUPT)
                removeState(old);
            else
                old->exit();
            m_states.push_back(state);
            state->added();
            state->enter();
            changed = true;
        }
    }
    if (changed) sendChange();
    GlobalEngine::info("StateMachine",
                       "Add: " + stateName(state) + " (states: " + std::to_string(m_states.size()) + ")");
    return changed;
}

void StateMachine::removeState(const StatePtr& state) {
    // The argument may refer to an element of m_states itself, as from popState, and the erase
    // would change it.
    const StatePtr keep = state;
    auto it = std::find(m_states.begin(), m_states.end(), keep);
    if (it != m_states.end()) {
        const StatePtr oldCurrent = m_states.back();
        if (keep == oldCurrent) keep->exit();
        keep->removed();
        // The hooks may have moved things; take out the first occurrence now.
        if (auto at = std::find(m_states.begin(), m_states.end(), keep); at != m_states.end()) m_states.erase(at);
        // Taking out a buried state leaves the top as it was, so nothing is reentered.
        if (!m_states.empty() && m_states.back() != oldCurrent) m_states.back()->reenter();
        sendChange();
    }
    GlobalEngine::info("StateMachine",
                       "Remove: " + stateName(keep) + " (states: " + std::to_string(m_states.size()) + ")");
}

void StateMachine::removeAllStates() {
    if (!m_states.empty()) {
        m_states.back()->exit();
        sendChange();
    }
    // A copy, since a removed() hook may change m_states during the loop.
    const auto all = m_states;
    for (const auto& s : all) s->removed();
    m_states.clear();
    GlobalEngine::info("StateMachine", "Remove all states");
}

void StateMachine::popState() {
    if (!m_states.empty()) removeState(m_states.back());
}

void StateMachine::update(double step) {
    // Holding the pointer keeps the state alive if its update() removes it.
    if (auto s = getState()) s->update(step);
}

}  // namespace engine
