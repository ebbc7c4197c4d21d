#include "Game/Guide/GuideMask.h"

namespace qrx {

GuideMask::GuideMask(double width, double height, const std::vector<platform::Rectangle>& holes, double opacity) {
    // One fill: the holes cut the veil.
    auto& g = graphics();
    g.beginFill(0x000000, opacity);
    g.drawRect(0, 0, width, height);
    for (const auto& h : holes) g.drawRoundRect(h.x, h.y, h.width, h.height, 10, 10);
    g.endFill();
}

void GuideMask::clearEventListener() { setMouseEnabled(false); }

}  // namespace qrx
