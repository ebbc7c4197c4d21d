#include "Game/Display/qButtonExtension/QIconButton.h"

namespace qrx {

QIconButton::QIconButton() : QButton(Defer{}) { preConstruction(); }

void QIconButton::wrapStates() {
    m_states = {up, over, down, disabled};
    for (auto& c : m_stateControllers) c->destroy();
    m_stateControllers.clear();
    for (auto& s : m_states) {
        if (!s || !s->getChildByName("icon")) break;
        m_stateControllers.push_back(std::make_shared<norvo2::ButtonState>(s, m_originalScaleX, *this));
    }
}

void QIconButton::setIcon(const std::shared_ptr<platform::DisplayObject>& upIcon,
                          const std::shared_ptr<platform::DisplayObject>& overIcon,
                          const std::shared_ptr<platform::DisplayObject>& downIcon,
                          const std::shared_ptr<platform::DisplayObject>& disabledIcon) {
    const std::shared_ptr<platform::DisplayObject>* icons[4] = {&upIcon, &overIcon, &downIcon, &disabledIcon};
    const std::shared_ptr<platform::DisplayObjectContainer>* states[4] = {&up, &over, &down, &disabled};
    for (int i = 0; i < 4; ++i) {
        auto holder = *states[i] ? (*states[i])->findChild<platform::DisplayObjectContainer>("icon") : nullptr;
        if (holder && *icons[i]) holder->addChild(*icons[i]);
    }
    wrapStates();
}

}  // namespace qrx
