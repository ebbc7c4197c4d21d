#pragma once
#include "platform/core/Connection.h"
#include "tavlist/helper/TapMediator.h"

namespace tavlist {

/// A tap: pressed and released on the display, under the movement threshold
/// apart (12 px) and within the time threshold (500 ms). Listens on the
/// stage ahead of ordinary listeners (priority 1).
class MouseTapMediator : public TapMediator {
public:
    explicit MouseTapMediator(int32_t movementThreshold = 12, int32_t threshold = 500)
        : TapMediator(threshold), m_movementThreshold(movementThreshold) {}
    ~MouseTapMediator() override;
    void mediateTapGesture(platform::DisplayObject* display, Handler handler) override;
    void unmediateTapGesture(platform::DisplayObject* display) override;

    /// The display's rectangle on the stage that presses are tested against.
    static platform::Rectangle stageBoundsOf(const platform::DisplayObject& d);
    /// The tap rule on stage points, for other controls that forward taps.
    bool isTap(double pressX, double pressY, double releaseX, double releaseY) const;

private:
    void attachStage();
    void detachStage();
    void onDown(platform::Event& e);
    void onUp(platform::Event& e);

    double m_startX = 0, m_startY = 0;
    int32_t m_movementThreshold;
    platform::ScopedConnection m_stageDown, m_stageUp, m_added, m_removed;
};

}  // namespace tavlist
