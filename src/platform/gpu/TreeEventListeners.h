#pragma once
#include <string>

namespace platform::gpu {

/// Listeners, on any object of the GPU tree, of the events a container sends
/// as children come and go ("added", "removed", "addedToStage",
/// "removedFromStage"). While there are none nobody can hear them, and a
/// container sends none: most trees never listen for them.
int treeEventListeners();
/// Whether `type` is one of those events.
bool isTreeEvent(const std::string& type);

}  // namespace platform::gpu
