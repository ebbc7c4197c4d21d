#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Point.h"

namespace norvo2 {
class QBaseDialog;
}
namespace platform {
class DisplayObjectContainer;
}

namespace qrx::askdialogs {

/// In through the scheduler's display guard, with the dialog sound and the
/// backdrop: a slide from above the UI area to `to` (none: centred in it) in
/// 0.5 s, easing out.
void slideIn(norvo2::QBaseDialog& dialog, std::optional<platform::Point> to = std::nullopt);
/// Out: the scheduler's mark cleared, the sound and the backdrop's fade, a
/// slide up to minus the UI height in 0.5 s, then off its parent.
void slideOut(norvo2::QBaseDialog& dialog);

/// Adds the picture at the asset path (through Global::getURL and the
/// loading manager) to `into`; nothing when either is missing.
void addPicture(platform::DisplayObjectContainer* into, const std::string& path);

}  // namespace qrx::askdialogs
