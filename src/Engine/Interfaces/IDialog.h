#pragma once
#include "norvo2/rad/dialogs/IDialog.h"

namespace engine {

/// The popup queue's dialog contract; the toolkit's dialog base implements it.
using IDialog = norvo2::IDialog;

}  // namespace engine
