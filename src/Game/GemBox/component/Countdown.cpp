/*
 * Counts the round down from update(), which gathers frame time, waits out the start delay, then
 * calls step() as the whole-second count changes. Both step() and awardTime() copy the seconds
 * left into GemBoxModel. The model's time lock ties them together: step() sets it at zero, and an
 * award holds it during its effect.
 */
#include "Game/GemBox/component/Countdown.h"

#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/component/RoundServices.h"
#include "Game/GemBox/component/Schedule.h"
#include "config/GameConfig.h"

namespace qrx {

namespace {
const std::string SFX_TIMER = "SFX_TIMER";
}

void Countdown::doActive() {
    _startDelayed = false;
    _timePassed = 0;
    _secondPassed = 0;
    _timeLeft = static_cast<int32_t>(GameConfig::TIME_START_LENGTH);
    GemBoxModel::timeLeft = _timeLeft;
    m_awardUnlockId = -1;
    onActivated();
}

void Countdown::doDeactive() {
    // The pending unlock captures this object, so it must leave the schedule before the component
    // goes.
    if (m_awardUnlockId >= 0)
        if (Schedule* s = schedule()) s->remove(m_awardUnlockId);
    m_awardUnlockId = -1;
}

void Countdown::update(double elapsed) {
    if (GemBoxModel::timeFreezed() || GemBoxModel::timeLocked()) return;
    _timePassed += static_cast<int32_t>(elapsed);
    if (!_startDelayed && _timePassed > START_DELAY) {
        // Starting again from zero makes the first counted second a full 1000 ms after the delay.
        _timePassed = 0;
        _startDelayed = true;
    }
    if (!_startDelayed) return;
    const int32_t s = _timePassed / 1000;
    if (s != _secondPassed) step();
    // step() has just locked the time at zero, so later frames return at the top and do not send
    // this again while the lock holds.
    if (_timeLeft == 0)
        if (GemBox* box = gemBox()) box->onTimeUp.dispatch();
}

void Countdown::step() {
    _secondPassed = _timePassed / 1000;
    --_timeLeft;
    if (_timeLeft <= 0) {
        GemBoxModel::setTimeLocked(true);
        GemBoxModel::setClickable(false);
        _timePassed = 0;
        _timeLeft = 0;
    }
    GemBoxModel::timeLeft = _timeLeft;
    if (GemBox* box = gemBox()) box->onTimeUpdate.dispatch(_timeLeft);
    auto& sv = RoundServices::get();
    // Between the alert second and zero neither branch runs, so a loop already playing is left
    // alone.
    if (_timeLeft == GameConfig::TIME_ALERT)
        sv.playLooping(SFX_TIMER);
    else if (_timeLeft == 0 || _timeLeft > GameConfig::TIME_ALERT)
        sv.stopSound(SFX_TIMER);
}

void Countdown::awardTime(int seconds, bool effect) {
    if (seconds <= 0) return;
    _timeLeft += seconds;
    const auto ceiling = static_cast<int32_t>(GameConfig::TIME_LENGTH);
    if (_timeLeft > ceiling) _timeLeft = ceiling;
    auto& sv = RoundServices::get();
    if (_timeLeft > GameConfig::TIME_ALERT)
        sv.stopSound(SFX_TIMER);
    else if (_timeLeft == GameConfig::TIME_ALERT)
        sv.playLooping(SFX_TIMER);
    _timePassed = 0;
    // Both counters go back together: with 12 left here, the next frame would see second 0, differ
    // from it and take a second off at once.
    _secondPassed = 0;
    GemBoxModel::timeLeft = _timeLeft;
    if (effect) {
        // The effect holds the clock while it plays and lets it go at its end,
        // whether or not its flight to a time bar was shown.
        GemBoxModel::setTimeLocked(true);
        sv.playAwardTimeEffect(seconds);
        Schedule* s = schedule();
        if (s) {
            // A second award during the effect replaces the first unlock, so the clock stays held
            // for the full time of the later one.
            if (m_awardUnlockId >= 0) s->remove(m_awardUnlockId);
            m_awardUnlockId = s->add(AWARD_EFFECT_MS, [this] {
                m_awardUnlockId = -1;
                GemBoxModel::setTimeLocked(false);
            });
        } else {
            // Without a schedule no callback would ever release the lock taken above.
            GemBoxModel::setTimeLocked(false);
        }
    } else if (GemBox* box = gemBox()) {
        box->onTimeUpdate.dispatch(_timeLeft);
    }
    GemBoxModel::setClickable(true);
    GemBoxModel::timesUp = true;
    onAwarded(seconds);
}

}  // namespace qrx
