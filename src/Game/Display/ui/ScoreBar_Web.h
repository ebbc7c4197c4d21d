/*
 * Declares the score bar subclass that receives score, gold and multiplier updates through the
 * ScoreBar virtuals and keeps its own GPU widgets and particle systems for them. The GPU types are
 * only forward declared, so code that works with the widgets behind the accessors has to include
 * their headers itself.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Game/Display/ui/HudBars.h"

namespace platform::gpu {
class Image;
class ParticleSystem;
class Sprite;
class TextField;
}  // namespace platform::gpu

namespace qrx {

/// The browser edition's in-round score bar: the score, a coin panel that
/// slides out below the bar at each gold pickup, and the multiplier badge
/// with its particles.
class ScoreBar_Web : public ScoreBar {
public:
    static constexpr int SCOREBAR_SHOW_POSITION = 80;
    static constexpr int SCOREBAR_HIDE_POSITION = 15;
    static constexpr int SCOREBAR_TEXT_MUL_POSITION = 43;

    ScoreBar_Web();
    ~ScoreBar_Web() override;

    void beAdded() override;
    void updateScoreTxt(const std::string& text) override;
    void updateGoldTxt(const std::string& text) override;
    using ScoreBar::showScoreMultiplerNotification;
    // This override would hide the base's other overloads of the name, so the using-declaration
    // above brings them back into scope.
    void showScoreMultiplerNotification(double x, double y, const std::string& textName) override;
    void hideScoreMultiplerNotification() override;
    void updateMutiplyContainer(const std::shared_ptr<platform::gpu::DisplayObject>& icon);

    // The accessors return references to the members themselves, so copy the pointer to keep a
    // widget beyond the bar's life.
    const std::shared_ptr<platform::gpu::Sprite>& coinPanel() const { return m_coinSprite; }
    const std::shared_ptr<platform::gpu::TextField>& coinText() const { return m_coinTxt; }
    const std::shared_ptr<platform::gpu::Sprite>& badge() const { return m_mutiplyContainer; }
    // Counts _mulParticles alone; systems held in m_bursts are not included.
    size_t lastingParticles() const { return _mulParticles.size(); }
    double scoreTextX() const;
    double scoreTextSize() const;

private:
    void centreScore();
    void burst(double x, double y);
    void stopLasting();

    double m_width = 0;
    std::shared_ptr<platform::gpu::Sprite> m_coinSprite, m_mutiplyContainer;
    std::shared_ptr<platform::gpu::TextField> m_coinTxt;
    std::shared_ptr<platform::gpu::DisplayObject> _mulIcon;
    std::vector<std::shared_ptr<platform::gpu::ParticleSystem>> _mulParticles, m_bursts;
    bool _particleShowed = false;
};

}  // namespace qrx
