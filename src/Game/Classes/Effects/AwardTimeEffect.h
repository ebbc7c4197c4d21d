#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Game/Classes/Effects/AbstractEffect.h"
#include "platform/core/Hook.h"

namespace platform {
class Animation;
}
namespace platform::gpu {
class Sprite;
}

namespace qrx {

/// The seconds the board awards: a spinning clock above the dirt band, the
/// bonus text, particle bursts and a flight to the HUD's time bar. It only
/// shows the award: the round clock's lock while it plays belongs to the
/// clock (`Countdown::AWARD_EFFECT_MS`); clean-up kills the effect's tweens.
class AwardTimeEffect : public AbstractEffect {
public:
    static constexpr double FLIGHT_START = 0.6;
    /// The localised text of a key with the `num` token ("" for the tip's key token).
    using TextSource = std::function<std::string(const std::string& key, int num)>;
    static void setTextSource(const platform::WiringKey& key, TextSource source);

    void init(double seconds) { _timeAward = static_cast<int>(seconds); }
    int timeAward() const { return _timeAward; }
    std::string effectType() const override { return "awardTime"; }
    void play() override;
    void cleanUp() override { disposeAllEffects(true); }

    /// Flights that reached the time bar.
    int flightsLanded() const { return m_landed; }
    const std::shared_ptr<platform::gpu::Sprite>& clockSprite() const { return m_clock; }
    const std::shared_ptr<platform::gpu::Sprite>& textSprite() const { return m_text; }

private:
    /// What the text and the flight need to know of the clock's hands.
    struct ClockHands {
        double longPivotY = 0;
        double longHandHeight = 0;
    };
    /// The clock at (x, y) on `layer`: built, shown, its hands turned.
    ClockHands showClock(platform::gpu::Sprite& layer, double x, double y);
    /// The sparks from (x, y) (board units) to the HUD's time bar, when it shows.
    void flyToTimeBar(double x, double y);
    /// The bonus and tip lines above the clock, then the effect's end.
    void showBonusText(platform::gpu::Sprite& layer, double x, double y);

protected:
    void disposeAllEffects(bool killTweens);
    void track(const std::shared_ptr<platform::Animation>& a) { m_anims.push_back(a); }
    void flightComplete();

    int _timeAward = 0;
    std::shared_ptr<platform::gpu::Sprite> m_clock;
    std::shared_ptr<platform::gpu::Sprite> m_text;
    std::vector<std::weak_ptr<platform::Animation>> m_anims;
    int m_landed = 0;
};

/// The phone's award-time effect: the same display.
class AwardTimeEffect_iOS_iPhone : public AwardTimeEffect {};

}  // namespace qrx
