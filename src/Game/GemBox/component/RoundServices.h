#pragma once
#include <memory>
#include <optional>
#include <string>

#include "Game/GemBox/component/ExtraTimeOffers.h"
#include "platform/core/Seam.h"

namespace qrx {

/// What the round flow (drilling, the clock, rush mode, time-up, the
/// drills) asks of the play scene, the HUD, achievements and the social
/// layer. The defaults do nothing or answer the neutral value, so a round
/// runs headless; the game installs a subclass over the real services.
class RoundServices : public platform::Seam<RoundServices> {
public:
    static constexpr const char* seamName = "RoundServices";
    virtual ~RoundServices() = default;

    // -- play scene ------------------------------------------------------------
    /// Scroll offset of the dirt band (0 at the round start, lowered by drills).
    virtual double dirtY() { return m_dirtY; }
    /// Moves the backgrounds to a new offset.
    virtual void setDirtY(double y) { m_dirtY = y; }
    /// The scene's horizontal position (shaken while drilling).
    virtual double sceneX() { return m_sceneX; }
    virtual void setSceneX(double x) { m_sceneX = x; }
    /// Whether the background layer is drawn from its cached single image.
    virtual void setBackgroundCached(bool /*cached*/) {}
    /// Hides the background pieces off screen and caches the layer again.
    virtual void hideNotOnScreenBg() {}
    /// Dust under the board while a drill runs.
    virtual void playDrillDownEffect() {}
    /// Makes the award-time effect for the seconds and plays it.
    virtual void playAwardTimeEffect(int /*seconds*/) {}
    /// The rush-mode screen effect: started on entry, cleaned up at its end.
    virtual void playRushModeEffect() {}
    virtual void cleanUpRushModeEffect() {}
    /// The rush fire line: `big` selects the big fire; `width` is the covered
    /// span in pixels, `ratio` the share of full particles.
    virtual void rushFireStart(bool /*big*/) {}
    virtual void rushFireTween(bool /*big*/, double /*width*/, double /*ratio*/) {}
    /// Stops one fire; `sweep` lets it sweep out first.
    virtual void rushFireStop(bool /*big*/, bool /*sweep*/) {}
    /// Sets the round state of the play scene to "over".
    virtual void setGameStateOver() {}
    /// A sound started looping until stopped.
    virtual void playLooping(const std::string& /*id*/) {}
    virtual void stopSound(const std::string& /*id*/) {}
    virtual void stopAnyLoopingSounds() {}

    // -- HUD ---------------------------------------------------------------------
    /// The friend-drill display; the first line returns its length in s.
    virtual double friendDrillFirstLine(int /*row*/) { return 1; }
    virtual void friendDrillSecondLine(int /*row*/) {}
    virtual bool hasFriendsInDirtBar() { return false; }
    virtual void showNextFriendInDirtDepth() {}
    /// The bought-drill animation; the first line returns its length in s.
    virtual double impulseDrillFirstLine(int /*row*/) { return 1; }
    virtual void impulseDrillShow() {}
    virtual void impulseDrillSecondLine(int /*row*/) {}
    virtual void showTimeUpAnimation() {}
    virtual void setPauseButtonUsable(bool /*usable*/) {}
    virtual void disableImpulseButton() {}

    // -- achievements ---------------------------------------------------------------
    virtual void checkFIDUse() {}
    virtual void accumulateShuffleRoundUse() {}
    virtual void checkVorsher() {}

    // -- player and social layer ------------------------------------------------------
    /// The player's weekly best, -1 when there is none.
    virtual double myScore() { return -1; }
    /// The friend whose weekly score exceeds `score` by the least.
    virtual std::optional<std::string> getFriendQidForNearestHigherScore(int /*score*/) { return std::nullopt; }
    virtual bool isLoggedOn() { return false; }
    virtual std::string getNameByQid(const std::string& /*qid*/) { return {}; }
    /// A friend's weekly score, -1 when the friend has none.
    virtual double getScoreByQid(const std::string& /*qid*/) { return -1; }
    virtual bool userIsNew() { return false; }
    /// Browser edition: the score leaderboard's entry nearest above `score`.
    virtual std::optional<ExtraTimeFriend> getChallengingPlayerAtScoreLeaderboard(double /*score*/) {
        return std::nullopt;
    }

private:
    double m_dirtY = 0;
    double m_sceneX = 0;
};

}  // namespace qrx
