/*
 * Puts pictures given in code into a button's state clips and limits the state controllers to the
 * leading clips that have a holder for one.
 */
#include "Game/Display/qButtonExtension/QIconButton.h"

namespace qrx {

QIconButton::QIconButton() : QButton(Defer{}) { preConstruction(); }

void QIconButton::wrapStates() {
    // Only the states up to the first one without an icon holder are controlled.
    const std::shared_ptr<platform::DisplayObjectContainer> states[] = {up, over, down, disabled};
    // With holders in up, over and disabled but none in down, this stops at 2, so disabled is left
    // out although it has a holder.
    size_t withIcon = 0;
    while (withIcon < 4 && states[withIcon] && states[withIcon]->getChildByName("icon")) ++withIcon;
    wrapStateList({up, over, down, disabled}, withIcon);
}

void QIconButton::setIcon(const std::shared_ptr<platform::DisplayObject>& upIcon,
                          const std::shared_ptr<platform::DisplayObject>& overIcon,
                          const std::shared_ptr<platform::DisplayObject>& downIcon,
                          const std::shared_ptr<platform::DisplayObject>& disabledIcon) {
    const std::shared_ptr<platform::DisplayObject>* icons[4] = {&upIcon, &overIcon, &downIcon, &disabledIcon};
    const std::shared_ptr<platform::DisplayObjectContainer>* states[4] = {&up, &over, &down, &disabled};
    for (int i = 0; i < 4; ++i) {
        // A state without clip or holder, or with a null icon, is skipped, so icons can be given
        // for some states only.
        auto holder = *states[i] ? (*states[i])->findChild<platform::DisplayObjectContainer>("icon") : nullptr;
        if (holder && *icons[i]) holder->addChild(*icons[i]);
    }
    wrapStates();
}

}  // namespace qrx
