#pragma once
#include "norvo2/rad/buttons/QButton.h"
#include "norvo2/rad/buttons/ToggleBehaviour.h"

namespace norvo2 {

/// A button with the looks "toggled" and "untoggled" that flips at each release on it.
class QToggleButton : public ToggleBehaviour<QButton> {};

}  // namespace norvo2
