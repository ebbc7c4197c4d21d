/*
 * Builds the browser score bar from layered parts: a back plate, a sliding coin counter, a front
 * plate and the score text. Score changes are written at once, while a gold change sends the
 * counter through a timed slide. A multiplier notification moves the score text aside, shows the
 * icon in a container made on first use, and sends a burst from the given point to the bar. It
 * also starts longer-lasting particles, which the bar holds until the notification is hidden or
 * the bar is destroyed.
 */
#include "Game/Display/ui/ScoreBar_Web.h"

#include "Game/Classes/Effects/EffectPool.h"
#include "Game/Classes/Effects/EffectUtil.h"
#include "Game/Classes/Effects/ParticleSource.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/Player.h"
#include "Game/Models/UserData.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/ParticleSystem.h"
#include "platform/gpu/TextField.h"
#include "platform/tween/Tween.h"

namespace qrx {

namespace gpu = platform::gpu;

namespace {
std::shared_ptr<gpu::Image> image(const std::string& logicalName) {
    // Can come back null when the art is missing, so callers test the result before adding it.
    return EmbeddedArt::getGpuAssetInstance(GameConfig::getTextureName(logicalName));
}

// Picks the smaller score font, 28 instead of 34. Without player data or a preferred locale the
// answer is false, which gives 34.
bool smallScript() {
    const auto* u = Player::blob();
    if (!u || !u->preferredLocale) return false;
    const auto& l = *u->preferredLocale;
    return l == "zh_TW" || l == "ja_JP" || l == "ko_KR" || l == "th_TH";
}

bool software() { return Global::gameMode == Global::GAME_MODE_SOFTWARE; }
}  // namespace

ScoreBar_Web::ScoreBar_Web() {
    // The base's label is replaced by the browser bar's own parts, back to front.
    if (m_scoreLabel) m_scoreLabel->removeFromParent();
    auto back = image("ScoreBar_bg_back");
    if (back) {
        // Child order is drawing order: the coin counter goes in after this plate and before the
        // front one, so it slides between them.
        addChild(back);
        m_width = back->width();
    }
    m_coinSprite = std::make_shared<gpu::Sprite>();
    if (auto coinBack = image("CoinHudBG")) m_coinSprite->addChild(coinBack);
    // The width is read while the sprite holds only its background, so the text spans that art, or
    // 100 when there is none.
    m_coinTxt = std::make_shared<gpu::TextField>(m_coinSprite->width() > 0 ? m_coinSprite->width() : 100, 30, "0",
                                                 EmbeddedArt::NUMBER_FONT_NAME, 20, 0xFFFFCC);
    m_coinTxt->setHAlign("center");
    m_coinTxt->setTouchable(false);
    m_coinSprite->addChild(m_coinTxt);
    m_coinSprite->setY(SCOREBAR_HIDE_POSITION);
    addChild(m_coinSprite);
    if (auto front = image("ScoreBar_bg_front")) {
        addChild(front);
        // The front plate sets the bar's width only when the back plate gave none.
        if (m_width <= 0) m_width = front->width();
    }
    const bool bitmap = EmbeddedArt::BITMAP_FONT_NAME.has_value();
    const std::string font = bitmap ? *EmbeddedArt::BITMAP_FONT_NAME : EmbeddedArt::NUMBER_FONT_NAME;
    m_scoreLabel =
        std::make_shared<gpu::TextField>(m_width > 0 ? m_width : 200, 40, "0", font, smallScript() ? 28 : 34, 0xFFFFCC);
    m_scoreLabel->setHAlign("center");
    m_scoreLabel->setTouchable(false);
    addChild(m_scoreLabel);
    centreScore();
}

ScoreBar_Web::~ScoreBar_Web() { stopLasting(); }

double ScoreBar_Web::scoreTextX() const { return m_scoreLabel ? m_scoreLabel->x() : 0; }
double ScoreBar_Web::scoreTextSize() const { return m_scoreLabel ? m_scoreLabel->fontSize() : 0; }

// Splits the leftover width evenly: a bar 180 wide with a label 140 wide puts the label at x = 20.
void ScoreBar_Web::centreScore() {
    if (m_scoreLabel) m_scoreLabel->setX((m_width - m_scoreLabel->width()) / 2);
}

// Needs the bar to be owned by a shared_ptr already, because of shared_from_this. Without a board
// or UI layer it only becomes visible.
void ScoreBar_Web::beAdded() {
    setVisible(true);
    if (Global::gameBoard && Global::gameBoard->uiLayer())
        Global::gameBoard->uiLayer()->addChild(std::static_pointer_cast<gpu::DisplayObject>(shared_from_this()));
}

void ScoreBar_Web::updateScoreTxt(const std::string& text) {
    m_score = text;
    m_scoreLabel->setText(text);
}

void ScoreBar_Web::updateGoldTxt(const std::string& text) {
    // Down in 0.5 s; the figure is written on arrival, shown 2 s, then up in 0.5 s.
    std::weak_ptr<ScoreBar_Web> weak = std::static_pointer_cast<ScoreBar_Web>(shared_from_this());
    platform::TweenVars down;
    // The callback holds the bar weakly, so a pending slide doesn't keep it alive. Until the
    // counter arrives, goldText() still returns the previous figure.
    down.onComplete = [weak, text] {
        auto bar = weak.lock();
        if (!bar) return;
        bar->m_gold = text;
        bar->m_coinTxt->setText(text);
        platform::TweenVars up;
        up.delay = 2;
        fx::tween(bar->m_coinSprite, 0.5, {fx::Y(bar->m_coinSprite.get(), SCOREBAR_HIDE_POSITION)}, up);
    };
    fx::tween(m_coinSprite, 0.5, {fx::Y(m_coinSprite.get(), SCOREBAR_SHOW_POSITION)}, down);
}

// A null icon still removes the old one and leaves the slot empty. Before the container exists the
// call does nothing, and the icon isn't stored.
void ScoreBar_Web::updateMutiplyContainer(const std::shared_ptr<gpu::DisplayObject>& icon) {
    if (!m_mutiplyContainer) return;
    if (_mulIcon) _mulIcon->removeFromParent();
    _mulIcon = icon;
    if (!icon) return;
    icon->setScaleX(0.8);
    icon->setScaleY(0.8);
    m_mutiplyContainer->addChild(icon);
}

void ScoreBar_Web::showScoreMultiplerNotification(double x, double y, const std::string& textName) {
    if (m_scoreLabel) m_scoreLabel->setX(SCOREBAR_TEXT_MUL_POSITION);
    if (!m_mutiplyContainer) {
        m_mutiplyContainer = std::make_shared<gpu::Sprite>();
        if (auto round = image("ScoreBarRound")) m_mutiplyContainer->addChild(round);
        addChild(m_mutiplyContainer);
    }
    m_mutiplyContainer->setVisible(true);
    updateMutiplyContainer(image(textName));
    burst(x, y);
    auto* b = m_mutiplyContainer.get();
    // Pulses the container to 1.5 and back over one second. The icon's own 0.8 scale multiplies
    // with it, so it peaks at 0.8 * 1.5 = 1.2.
    fx::tween(m_mutiplyContainer, 0.5, {fx::ScaleX(b, 1.5), fx::ScaleY(b, 1.5)});
    platform::TweenVars back;
    back.delay = 0.5;
    // Both tweens drive the same scales, so the return must not cancel the rise it waits for.
    back.overwrite = false;
    fx::tween(m_mutiplyContainer, 0.5, {fx::ScaleX(b, 1), fx::ScaleY(b, 1)}, back);
    // A repeat notification still swaps the icon, bursts and pulses, but doesn't stack a second
    // set of lasting particles.
    if (_particleShowed) return;
    stopLasting();
    if (!software())
        if (const auto* defs = ParticleSource::getParticlesByType("ScoreMultipler")) {
            auto* top = Global::gameGpuLayer ? &Global::gameGpuLayer->stage() : nullptr;
            for (const auto& d : *defs) {
                auto ps = ParticlePool::getInstance().getObject(d.name);
                if (!ps) continue;
                ps->setEmitterX(this->x() + m_width / 2 + d.offsetX);
                ps->setEmitterY(this->y() + d.offsetY);
                if (top) top->addChild(ps);
                fx::juggler().add(ps);
                ps->start(fx::emitSeconds(d.life));
                // Kept so that stopLasting can find them again; unlike the burst's systems, they
                // get no completion listener here.
                _mulParticles.push_back(ps);
            }
        }
    _particleShowed = true;
}

// Each system's emitter flies from the tile to the middle of the bar's top edge: a bar at x = 100
// with width 200 gives a target x of 200. In software mode only the first definition is used.
void ScoreBar_Web::burst(double x, double y) {
    const auto* defs = ParticleSource::getParticlesByType("PowerUpSpawn");
    if (!defs) return;
    auto* layer = Global::gameBoard ? Global::gameBoard->effectLayer().get() : nullptr;
    const double tx = this->x() + m_width / 2, ty = this->y();
    for (size_t i = 0; i < defs->size() && (!software() || i < 1); ++i) {
        const auto& d = (*defs)[i];
        auto ps = ParticlePool::getInstance().getObject(d.name);
        if (!ps) continue;
        ps->setEmitterX(x + d.offsetX);
        ps->setEmitterY(y + d.offsetY);
        if (layer) layer->addChild(ps);
        fx::juggler().add(ps);
        ps->addEventListener(
            gpu::ParticleSystem::COMPLETE,
            [keep = std::weak_ptr<gpu::ParticleSystem>(ps)](platform::Event&) {
                if (auto p = keep.lock()) fx::removePS(p);
            },
            false, 0, ps.get());
        // Emission lasts as long as the flight below, so it ends as the emitter reaches the bar.
        ps->start(0.5);
        auto target = std::static_pointer_cast<gpu::DisplayObject>(ps);
        fx::tween(target, 0.5, {fx::EmitterX(ps.get(), tx), fx::EmitterY(ps.get(), ty)});
    }
}

// The lasting particles sit on the stage and in the juggler rather than in the bar, so destroying
// the bar alone would not take them off.
void ScoreBar_Web::stopLasting() {
    for (auto& ps : _mulParticles) fx::removePS(ps);
    _mulParticles.clear();
}

void ScoreBar_Web::hideScoreMultiplerNotification() {
    centreScore();
    if (m_mutiplyContainer) m_mutiplyContainer->setVisible(false);
    stopLasting();
    // Lets the next notification start the lasting particles again. The container is only hidden
    // and gets reused.
    _particleShowed = false;
}

}  // namespace qrx
