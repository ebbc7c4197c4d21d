/*
 * Adds two components after the base board's own, and drops the `onUseFreeDrill` listeners only
 * once the base board is disposed.
 */
#include "Game/GemBox/GemBox_Mobile.h"

#include "Game/GemBox/component/FreeDrillHitComponent.h"
#include "Game/GemBox/component/ImpulseBuyComponent.h"

namespace qrx {

void GemBox_Mobile::addComponents() {
    GemBox::addComponents();
    add(std::make_shared<ImpulseBuyComponent>());
    add(std::make_shared<FreeDrillHitComponent>());
}

void GemBox_Mobile::dispose() {
    GemBox::dispose();
    onUseFreeDrill.removeAll();
}

}  // namespace qrx
