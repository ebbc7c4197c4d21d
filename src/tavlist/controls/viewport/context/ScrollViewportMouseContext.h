#pragma once
#include <cstdint>

#include "platform/core/Connection.h"
#include "platform/display/Stage.h"
#include "tavlist/controls/viewport/context/BaseScrollViewportContext.h"

namespace tavlist {

/// Pointer input: a press on the viewport, then the pointer's moves and its
/// release on the stage, reported to the strategy in stage pixels with a
/// redraw right after each event.
///
/// A gesture whose viewport is hidden, leaves the stage or is deactivated
/// before the release ends at its last reported point, so the strategy never
/// stays touching.
class ScrollViewportMouseContext : public BaseScrollViewportContext {
public:
    explicit ScrollViewportMouseContext(std::shared_ptr<IScrollViewportStrategy> strategy);
    void activate() override;
    void deactivate() override;
    void dispose() override;
    bool inGesture() const { return m_mouseTarget != nullptr; }

private:
    void onDown(platform::Event& e);
    void onMove(platform::Event& e);
    void onUp(platform::Event& e);
    void endGesture(bool atRelease);

    platform::Point m_point;
    platform::Stage* m_mouseTarget = nullptr;
    int64_t m_startTime = 0;
    int32_t m_tapThreshold = 500;
    platform::ScopedConnection m_downConn, m_moveConn, m_upConn;
};

}  // namespace tavlist
