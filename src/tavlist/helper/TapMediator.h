#pragma once
#include <cstdint>

#include "tavlist/helper/ITapMediator.h"

namespace tavlist {

/// The timing rule of a tap: released within the threshold of the press.
class TapMediator : public ITapMediator {
public:
    explicit TapMediator(int32_t threshold = 500) : m_threshold(threshold) {}
    void mediateTapGesture(platform::DisplayObject* display, Handler handler) override;
    void unmediateTapGesture(platform::DisplayObject* display) override;
    bool isMediating(const platform::DisplayObject* display) const override {
        return m_isMediating && display == m_tapDisplay;
    }
    int32_t threshold() const { return m_threshold; }
    /// Notes a press now.
    void notePress();
    /// True when a release now is within the threshold of the press.
    bool inTime() const;

protected:
    int64_t m_startTime = 0;
    int32_t m_threshold;
    bool m_isMediating = false;
    platform::DisplayObject* m_tapDisplay = nullptr;
    Handler m_tapHandler;
};

}  // namespace tavlist
