/*
 * Switches a component on and off around its hooks, setting each flag first so nested calls return
 * early; `doDeactive` still sees the entity.
 */
#include "Game/Core/Component.h"

namespace qrx {

void Component::active(Entity* entity) {
    if (_actived || _disposed) return;
    _entity = entity;
    _actived = true;
    doActive();
}

void Component::deactive() {
    if (!_actived) return;
    _actived = false;
    doDeactive();
    _entity = nullptr;
}

void Component::dispose() {
    if (_disposed) return;
    _disposed = true;
    deactive();
    doDispose();
}

}  // namespace qrx
