#pragma once
#include <cstdint>

namespace platform {

/// Asks the window to show the display right after the input event being
/// handled, without waiting for the next frame (a control that follows the
/// finger calls it on every pointer event).
void updateAfterEvent();
/// True once after updateAfterEvent() (the window backend then redraws).
bool takeRedrawRequest();
/// Requests made in this process state.
int64_t redrawRequests();

}  // namespace platform
