#pragma once
#include <string>
#include <vector>

namespace platform {
class Stage;
}

namespace qrx {

/// The one place that wires the game: every seam, hook and static slot the
/// running game fills is installed here, before the root is made, from the
/// phone entry class. What it leaves on its stand-in is listed by
/// wiringStandIns() (and printed by the executable).
void wireGame(platform::Stage* stage);

/// The hooks that still run on their stand-in, sorted.
std::vector<std::string> wiringStandIns();

}  // namespace qrx
