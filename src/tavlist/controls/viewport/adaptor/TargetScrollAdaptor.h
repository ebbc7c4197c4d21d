#pragma once
#include <cstdint>

#include "platform/core/Connection.h"
#include "tavlist/controls/viewport/adaptor/ITargetScrollAdaptor.h"

namespace tavlist {

/// Eases the content 0.42 of the remaining way a frame and snaps when less
/// than 0.75 px a frame is left on both axes.
class TargetScrollAdaptor : public ITargetScrollAdaptor {
public:
    ~TargetScrollAdaptor() override;
    void scrollToPosition(const platform::Point& target, platform::Point& coordinate, platform::DisplayObject* content,
                          IScrollViewportStrategy* strategy) override;
    void stop() override;
    void dispose() override;
    bool isAnimating() const { return m_isAnimating; }

private:
    void animate();

    double m_velocityX = 0, m_velocityY = 0;
    int32_t m_targetPositionX = 0, m_targetPositionY = 0;
    bool m_isAnimating = false;
    platform::DisplayObject* m_content = nullptr;
    platform::Point* m_coordinate = nullptr;
    IScrollViewportStrategy* m_delegate = nullptr;
    platform::ScopedConnection m_frame;
};

}  // namespace tavlist
