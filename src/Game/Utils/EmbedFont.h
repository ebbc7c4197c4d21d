#pragma once
#include "config/Global.h"
#include "platform/display/TextField.h"

namespace qrx {

/// The game's own fonts draw English only; every other locale takes the
/// system's.
inline void useEmbedFont(platform::TextField& field) { field.setEmbedFonts(Global::preferredLocale == "en_US"); }

}  // namespace qrx
