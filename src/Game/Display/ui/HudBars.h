#pragma once
#include <memory>
#include <string>

#include "platform/gpu/Sprite.h"

namespace platform::gpu {
class GaugeImage;
class TextField;
}  // namespace platform::gpu

namespace qrx {

/// The round clock as a gauge and a minutes-and-seconds text.
class TimeProgressBar : public platform::gpu::Sprite {
public:
    TimeProgressBar();
    /// Builds the gauge over `progressTexture` (the bar's art, or a plain
    /// strip when the art is missing) and the text beside it.
    virtual void init(const std::string& progressTexture);
    /// The fill's width in scene units.
    void update(double width);
    double fillWidth() const { return m_fillWidth; }
    void updateText(const std::string& text);
    const std::string& text() const { return m_text; }
    /// Sets the fill from the seconds left of the full round length.
    void updateTween(int seconds);
    /// The fill at the full round length and at 0 s.
    static inline double MAX_WIDTH = 640;
    static inline double MIN_WIDTH = 25;

protected:
    std::shared_ptr<platform::gpu::DisplayObject> m_fill;
    std::shared_ptr<platform::gpu::TextField> m_label;
    double m_fillWidth = 0;
    std::string m_text;
};

class TimeProgressBar_iOS_iPhone : public TimeProgressBar {};

/// The round's score with digit grouping.
class ScoreBar : public platform::gpu::Sprite {
public:
    ScoreBar();
    /// The bar is about to show (the controller has put it into the HUD layer).
    virtual void beAdded();
    void updateScoreTxt(const std::string& text);
    void updateGoldTxt(const std::string& text);
    const std::string& scoreText() const { return m_score; }
    const std::string& goldText() const { return m_gold; }
    bool pauseUsable() const { return m_pauseUsable; }
    void setPauseUsable(bool v) { m_pauseUsable = v; }

protected:
    std::shared_ptr<platform::gpu::TextField> m_scoreLabel;
    std::string m_score = "0";
    std::string m_gold = "0";
    bool m_pauseUsable = false;
};

/// The phone bar starts each round at "0".
class ScoreBar_iOS_iPhone : public ScoreBar {
public:
    void beAdded() override;
};

}  // namespace qrx
