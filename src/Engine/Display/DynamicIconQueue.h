#pragma once
#include "platform/display/Sprite.h"

namespace engine {

/// Queued clickable icons; made empty and hidden, never shown in this game.
class DynamicIconQueue : public platform::Sprite {
public:
    DynamicIconQueue() { setVisible(false); }
};

}  // namespace engine
