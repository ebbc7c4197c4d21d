/*
 * Hands each state name sent on the board's onStateChange to that same board's setState.
 */
#include "Game/GemBox/component/StateManager.h"

#include "Game/GemBox/GemBox.h"

namespace qrx {

void StateManager::doActive() {
    if (GemBox* box = gemBox()) m_conn = box->onStateChange.add([box](const std::string& s) { box->setState(s); });
}

void StateManager::doDeactive() { m_conn.disconnect(); }

}  // namespace qrx
