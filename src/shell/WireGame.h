#pragma once
#include <functional>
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
/// wireGame installed go back to their defaults), and with them the error
/// reporter and the phone's sound catalogue.
void unwireBoard();

/// Before anything can fail: failures the platform cannot hand to a caller
/// go to the engine's reporter (wireGame installs the game's own later).
void wireErrorReporter();

/// The executable's restart and end of the application.
void wireApplication(std::function<void()> restart, std::function<void()> exit);

/// The slots (hooks and seams) that still run on their stand-in, sorted.
std::vector<std::string> wiringStandIns();

}  // namespace qrx
