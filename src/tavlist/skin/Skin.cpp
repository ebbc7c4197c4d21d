#include "tavlist/skin/Skin.h"

namespace tavlist {

void Skin::initializeDisplay(int32_t, int32_t) {
    if (m_target) m_currentState = m_target->skinState();
}

void Skin::updateDisplay(int32_t, int32_t) {
    m_previousState = m_currentState;
    if (m_target) m_currentState = m_target->skinState();
}

void Skin::dispose() {
    clearDisplay();
    m_target = nullptr;
}

}  // namespace tavlist
