#include "Engine/Display/Viewport.h"

#include "Engine/Config.h"

namespace engine {

Viewport::Viewport() : m_clearColor(Config::VIEWPORT_CLEAR_COLOR) {}

}  // namespace engine
