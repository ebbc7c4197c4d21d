#pragma once
#include <cstdint>
#include <string>

namespace platform::gpu {

/// Listeners, on any object of the GPU tree, of the events a container sends
/// as children come and go ("added", "removed", "addedToStage",
/// "removedFromStage"). While there are none nobody can hear them, and a
/// container sends none: most trees never listen for them.
int treeEventListeners();
/// Whether `type` is one of those events.
bool isTreeEvent(const std::string& type);

/// Grows whenever the frame broadcast could reach other objects or reach
/// them in another order: an "enterFrame" listener added or removed, a
/// subtree holding one given a new parent or moved among its siblings, a
/// container holding one destroyed. The broadcast keeps its targets while
/// it stays the same.
uint64_t frameReachVersion();
void frameReachChanged();

}  // namespace platform::gpu
