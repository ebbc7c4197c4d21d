#pragma once
#include <cstdint>

#include "Game/Core/IUpdate.h"
#include "Game/GemBox/component/BaseComponent.h"

namespace qrx {

/// The round clock: whole seconds counted down after a start delay, an
/// alert loop near the end, awards of extra seconds, and `onTimeUp` at zero.
class Countdown : public BaseComponent, public IUpdate {
public:
    static constexpr int START_DELAY = 800;  ///< ms
    /// How long the award effect holds the clock; it is released then
    /// whatever the HUD shows, so a round without a time bar still ends.
    static constexpr int AWARD_EFFECT_MS = 1100;

    /// Seconds left (-1 before activation).
    int timeLeft() const { return _timeLeft; }
    /// Adds seconds (capped at the round's maximum); `effect` plays the award
    /// effect, otherwise `onTimeUpdate` is sent at once.
    void awardTime(int seconds, bool effect = true);
    /// `elapsed`: ms since the board's previous frame.
    void update(double elapsed) override;

    int timePassed() const { return _timePassed; }
    bool startDelayed() const { return _startDelayed; }

protected:
    void doActive() override;
    void doDeactive() override;
    /// After activation and after each award (the phone keeps the total).
    virtual void onActivated() {}
    virtual void onAwarded(int /*seconds*/) {}

    int32_t _timeLeft = -1;
    int32_t _timePassed = -1;
    int32_t _secondPassed = 0;
    bool _startDelayed = false;

private:
    void step();
    int m_awardUnlockId = -1;
};

}  // namespace qrx
