#pragma once
#include <memory>
#include <string>

#include "Game/GemBox/component/RoundServices.h"

namespace platform::gpu {
class MovieClip;
}

namespace qrx {

/// The round flow's neighbours as the play scene provides them: the depth
/// scroll and shake move the scene's backgrounds, drills and awards play the
/// scene's effects, looping sounds go through the game's sound catalogue,
/// the end of the closing sets the scene's state to "over", the rush fire
/// line is drawn on the scene, and the HUD's calls (time-up display, pause
/// and drill buttons) go to the HUD controller. What achievements and the
/// social layer answer keeps the neutral defaults until they exist.
class SceneRoundServices : public RoundServices {
public:
    /// Fire line geometry of the Android low-effects fire, in scene units.
    static double fireOriginalWidth();
    static double fireBlankWidth();

    ~SceneRoundServices() override;

    double dirtY() override;
    void setDirtY(double y) override;
    double sceneX() override;
    void setSceneX(double x) override;
    void setBackgroundCached(bool cached) override;
    void hideNotOnScreenBg() override;
    void playDrillDownEffect() override;
    void playAwardTimeEffect(int seconds) override;
    void playRushModeEffect() override;
    void cleanUpRushModeEffect() override;
    void rushFireStart(bool big) override;
    void rushFireTween(bool big, double width, double ratio) override;
    void rushFireStop(bool big, bool sweep) override;
    void setGameStateOver() override;
    void playLooping(const std::string& id) override;
    void stopSound(const std::string& id) override;
    void stopAnyLoopingSounds() override;
    void showTimeUpAnimation() override;
    double friendDrillFirstLine(int row) override;
    void friendDrillSecondLine(int row) override;
    bool hasFriendsInDirtBar() override;
    void showNextFriendInDirtDepth() override;
    double impulseDrillFirstLine(int row) override;
    void impulseDrillShow() override;
    void impulseDrillSecondLine(int row) override;
    void setPauseButtonUsable(bool usable) override;
    void disableImpulseButton() override;
    bool userIsNew() override;
    void checkFIDUse() override;
    void accumulateShuffleRoundUse() override;
    void checkVorsher() override;

    /// The low-effects fire clip (small or big), null until first started.
    const std::shared_ptr<platform::gpu::MovieClip>& fireClip(bool big) const { return big ? m_bigFire : m_smallFire; }

private:
    std::shared_ptr<platform::gpu::MovieClip>& fire(bool big) { return big ? m_bigFire : m_smallFire; }
    std::shared_ptr<platform::gpu::MovieClip> m_smallFire, m_bigFire;
    double m_fireX = 0;
};

}  // namespace qrx
