#pragma once
#include <cstdint>

#include "platform/display/Sprite.h"

namespace engine {

/// The engine's screen viewport: made at start, never shown by this game.
class Viewport : public platform::Sprite {
public:
    Viewport();
    uint32_t clearColor() const { return m_clearColor; }
    /// Does nothing in this system.
    virtual void centerViewport() {}

private:
    uint32_t m_clearColor;
};

}  // namespace engine
