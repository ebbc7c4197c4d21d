#pragma once
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "norvo2/rad/buttons/ToggleBehaviour.h"

namespace qrx {

/// A common button with the looks "toggled" and "untoggled" (the settings
/// panel's switches). It flips on a pointer-up only when it is enabled and
/// the press began on it, as the common button releases.
class QCommonToggleButton : public norvo2::ToggleBehaviour<QCommonButton> {};

}  // namespace qrx
