#pragma once
#include <string>
#include <vector>

namespace platform {
class Stage;
}

namespace qrx {

/// The one place that wires the game: every seam, hook and static slot the
/// running game fills is installed here, before the root is made, from the
/// entry class (the phone's, or the browser edition's launcher). The
/// browser edition installs its own class table and the page's hooks. What it leaves on its stand-in is listed by
/// wiringStandIns() (and printed by the executable).
enum class WireEdition { Phone, Web };
void wireGame(platform::Stage* stage, WireEdition edition = WireEdition::Phone);

/// The root's end takes the board's neighbours down again (the seams
/// wireGame installed go back to their defaults).
void unwireBoard();

/// The slots (hooks and seams) that still run on their stand-in, sorted.
std::vector<std::string> wiringStandIns();

}  // namespace qrx
