#pragma once
#include "platform/core/Connection.h"
#include "platform/display/Sprite.h"

namespace telvik {

/// Marks at every 160 px of the stage and on its four edges, drawn afresh
/// each frame while on the stage, so the renderer repaints the whole stage.
class FullRedrawForcer : public platform::Sprite {
public:
    static constexpr int STEP = 160;
    static constexpr double RADIUS = 2;
    static constexpr uint32_t MARK_COLOR = 0xAF0000;
    /// Made with std::make_shared.
    FullRedrawForcer();
    /// Redraws the marks for the stage's size (each frame on the stage).
    void redraw();

private:
    platform::ConnectionBag m_conns;
    platform::ScopedConnection m_frame;
};

}  // namespace telvik
