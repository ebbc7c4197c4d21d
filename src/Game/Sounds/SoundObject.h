#pragma once
#include "Engine/Classes/SoundObject.h"

namespace qrx {

/// The game's sound handle is the engine's: one class serves both players.
using SoundObject = engine::SoundObject;

}  // namespace qrx
