/*
 * Finds a component's board and sibling components through its entity, giving null while it has no
 * entity, so callers have to test the result.
 */
#include "Game/GemBox/component/BaseComponent.h"

#include "Game/Core/Entity.h"

#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/component/Countdown.h"
#include "Game/GemBox/component/Schedule.h"
#include "Game/GemBox/component/regenerator/DirtRegenerator.h"

namespace qrx {

GemBox* BaseComponent::gemBox() const { return entity() ? entity()->asGemBox() : nullptr; }

Countdown* BaseComponent::countdown() const { return entity() ? entity()->getCompByType<Countdown>() : nullptr; }

Schedule* BaseComponent::schedule() const { return entity() ? entity()->getCompByType<Schedule>() : nullptr; }

DirtRegenerator* BaseComponent::dirtRegenerator() const {
    return entity() ? entity()->getCompByType<DirtRegenerator>() : nullptr;
}

// False without an entity or board. Code that works on GemBoxModel's shared tiles can ask this
// first, so that a component of a replaced board leaves the new board's tiles alone.
bool BaseComponent::isCurrentBoard() const {
    GemBox* b = gemBox();
    return b && GemBoxModel::gemBox() == b;
}

}  // namespace qrx
