#pragma once
#include <vector>

#include "platform/display/Rectangle.h"
#include "platform/display/Sprite.h"

namespace qrx {

/// The tutorial's veil: black over the whole stage at an opacity, with a
/// rounded hole per spotlit tile. While it listens it takes the pointer, so
/// taps, moves and roll-overs never reach what lies under it.
class GuideMask : public platform::Sprite {
public:
    GuideMask(double width, double height, const std::vector<platform::Rectangle>& holes, double opacity);
    /// Stops taking the pointer; the veil stays drawn.
    void clearEventListener();
    bool listening() const { return mouseEnabled(); }
};

}  // namespace qrx
