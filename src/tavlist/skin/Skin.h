#pragma once
#include "tavlist/skin/ISkin.h"

namespace tavlist {

/// Base of the skins: follows its target's skin state.
class Skin : public ISkin {
public:
    void initializeDisplay(int32_t width, int32_t height) override;
    void updateDisplay(int32_t width, int32_t height) override;
    void dispose() override;
    ISkinnable* target() const override { return m_target; }
    void setTarget(ISkinnable* t) override { m_target = t; }
    int32_t currentState() const { return m_currentState; }
    int32_t previousState() const { return m_previousState; }

protected:
    /// Erases what the skin drew (run by dispose).
    virtual void clearDisplay() {}

    ISkinnable* m_target = nullptr;
    int32_t m_currentState = 0;
    int32_t m_previousState = 0;
};

}  // namespace tavlist
