#include "Game/Display/ui/HudBars.h"

#include <algorithm>

#include "Defines.h"
#include "Game/Classes/EmbeddedArt.h"
#include "GameConfig.h"
#include "platform/gpu/GaugeImage.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/TextField.h"

namespace qrx {

namespace gpu = platform::gpu;

TimeProgressBar::TimeProgressBar() { setName("TimeProgressBar"); }

void TimeProgressBar::init(const std::string& progressTexture) {
    const double h = 20 * Defines::Offset_Ratio;
    const EmbeddedArt::Frames* frames = EmbeddedArt::getGpuAssetTexture(progressTexture);
    if (frames && !frames->empty()) {
        auto gauge = std::make_shared<gpu::GaugeImage>(frames->front());
        gauge->setWidth(MAX_WIDTH);
        gauge->setHeight(h);
        m_fill = gauge;
    } else {
        m_fill = std::make_shared<gpu::Quad>(MAX_WIDTH, h, 0x3FC8F0);
    }
    addChild(m_fill);
    m_label =
        std::make_shared<gpu::TextField>(80 * Defines::Offset_Ratio, h, "", EmbeddedArt::NUMBER_FONT_NAME, h, 0xFFFFFF);
    m_label->setX(MAX_WIDTH + 4);
    addChild(m_label);
}

void TimeProgressBar::update(double width) {
    m_fillWidth = std::clamp(width, 0.0, std::max(MAX_WIDTH, 0.0));
    if (auto* gauge = dynamic_cast<gpu::GaugeImage*>(m_fill.get()))
        gauge->update(m_fillWidth);
    else if (m_fill) {
        m_fill->setScaleX(MAX_WIDTH > 0 ? m_fillWidth / MAX_WIDTH : 0);
        m_fill->setVisible(m_fillWidth > 0);
    }
}

void TimeProgressBar::updateText(const std::string& text) {
    m_text = text;
    if (m_label) m_label->setText(text);
}

void TimeProgressBar::updateTween(int seconds) {
    const double length = GameConfig::TIME_LENGTH > 0 ? GameConfig::TIME_LENGTH : 1;
    const double ratio = std::clamp(seconds / length, 0.0, 1.0);
    update(MIN_WIDTH + ratio * (MAX_WIDTH - MIN_WIDTH));
}

ScoreBar::ScoreBar() {
    setName("ScoreBar");
    const double h = 24 * Defines::Offset_Ratio;
    m_scoreLabel = std::make_shared<gpu::TextField>(160 * Defines::Offset_Ratio, h, "0", EmbeddedArt::NUMBER_FONT_NAME,
                                                    h, 0xFFFFCC);
    addChild(m_scoreLabel);
}

void ScoreBar::beAdded() { setVisible(true); }

void ScoreBar::updateScoreTxt(const std::string& text) {
    m_score = text;
    m_scoreLabel->setText(text);
}

void ScoreBar::updateGoldTxt(const std::string& text) { m_gold = text; }

void ScoreBar_iOS_iPhone::beAdded() {
    ScoreBar::beAdded();
    updateScoreTxt("0");
}

}  // namespace qrx
