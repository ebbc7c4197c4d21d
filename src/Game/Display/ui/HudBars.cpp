/*
 * Draws the time gauge, the score line with its short-lived counters and pause button, and the
 * power-up gauges on the GPU layer. Gauge widths are pushed in by callers, while the score is
 * pulled: markScoreDirty() listens for one frame and refreshScore() then reads GemBoxModel. The
 * counters live in _itemsList, which updateTypeItem() fills and reorders and a one-second timer
 * drains, stopping once it is empty. Sizes are layout units times Defines::Offset_Ratio. Pictures
 * that cannot be found are left out, which is why the image pointers are tested before use.
 */
#include "Game/Display/ui/HudBars.h"

#include <algorithm>

#include "Game/Classes/CollectionPanel.h"
#include "Game/Classes/Effects/BarParticleEffects.h"
#include "Game/Classes/Effects/EffectManager.h"
#include "Game/Classes/Effects/EffectUtil.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/GameBoard_iOS_iPhone.h"
#include "Game/Display/ui/UI.h"
#include "Game/GemBox/GemBoxModel.h"
#include "config/Defines.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "config/MathUtil.h"
#include "platform/gpu/GaugeImage.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/TextField.h"
#include "platform/gpu/TouchEvent.h"
#include "platform/time/Timer.h"
#include "platform/tween/Tween.h"

namespace qrx {

namespace gpu = platform::gpu;

namespace {
double OR() { return Defines::Offset_Ratio; }
// This is used as a divisor, so zero or less counts as 1.
double sceneScale() { return Defines::scaleXY > 0 ? Defines::scaleXY : 1; }

std::shared_ptr<gpu::Texture> firstTexture(const std::string& logicalName) {
    // The logical name is first mapped to a texture name by the configuration. Only the first
    // frame is used, and no frames give null.
    const EmbeddedArt::Frames* frames = EmbeddedArt::getGpuAssetTexture(GameConfig::getTextureName(logicalName));
    return frames && !frames->empty() ? frames->front() : nullptr;
}

std::shared_ptr<gpu::Image> imageOf(const std::string& logicalName) {
    auto t = firstTexture(logicalName);
    return t ? std::make_shared<gpu::Image>(t) : nullptr;
}
}  // namespace

HudFont hudNumberFont(const char* bitmapFace, double bitmapSize, double plainSize) {
    // The bitmap face needs both the general switch and its own registration. Its scale is half
    // the layout ratio, so at a ratio of 1 a field 316 by 40 shows as 158 by 20, the size callers
    // give the plain font.
    if (EmbeddedArt::BITMAP_FONT_NAME && gpu::TextField::getBitmapFont(bitmapFace))
        return {bitmapFace, bitmapSize, OR() / 2};
    return {EmbeddedArt::NUMBER_FONT_NAME, plainSize, 1};
}

// ---- button -------------------------------------------------------------------

HudButton::HudButton(std::shared_ptr<gpu::Texture> up, std::shared_ptr<gpu::Texture> down) {
    if (up) m_up = std::make_shared<gpu::Image>(up);
    if (down) m_down = std::make_shared<gpu::Image>(down);
    if (m_up) addChild(m_up);
    if (m_down) {
        m_down->setVisible(false);
        addChild(m_down);
    }
    // The caption's box follows the down picture, then the up picture, then a fixed 40, so it has
    // a size even without art.
    const double w = m_down ? m_down->width() : m_up ? m_up->width() : 40;
    const double h = m_down ? m_down->height() : m_up ? m_up->height() : 40;
    // The caption's bounds: (4, 0, down width, down height).
    m_caption = std::make_shared<gpu::TextField>(w, h, "", EmbeddedArt::NUMBER_FONT_NAME, 32, 0xFFFFCC);
    m_caption->setX(4);
    m_caption->setAutoScale(true);
    m_caption->setTouchable(false);
    addChild(m_caption);
    addEventListener(gpu::TouchEvent::TOUCH, [this](platform::Event& e) {
        auto& t = static_cast<gpu::TouchEvent&>(e);
        if (!m_enabled || !touchable()) return;
        // Any phase other than BEGAN or MOVED brings the up picture back. The swap needs both
        // pictures, so a button with one picture keeps it on view.
        const bool pressed = t.phase == gpu::TouchEvent::BEGAN || t.phase == gpu::TouchEvent::MOVED;
        if (m_down && m_up) {
            m_down->setVisible(pressed);
            m_up->setVisible(!pressed);
        }
        if (t.phase == gpu::TouchEvent::ENDED) trigger();
    });
}

void HudButton::setEnabled(bool on) {
    m_enabled = on;
    setAlpha(on ? 1 : 0.5);
    // A disabled button ignores touches, including the end of a press under way, so the up picture
    // has to be restored here.
    if (!on && m_down && m_up) {
        m_down->setVisible(false);
        m_up->setVisible(true);
    }
}

void HudButton::setCaption(const std::string& text, double size) {
    // The number font may be registered after the button was made.
    m_caption->setFontName(EmbeddedArt::NUMBER_FONT_NAME);
    m_caption->setText(text);
    m_caption->setFontSize(size);
}

const std::string& HudButton::caption() const { return m_caption->text(); }
double HudButton::captionSize() const { return m_caption->fontSize(); }

void HudButton::trigger() {
    // The state is tested again here, so a direct call obeys the same rule as a touch.
    if (m_enabled && touchable()) onTriggered.dispatch();
}

// ---- time bar -------------------------------------------------------------------

TimeProgressBar::TimeProgressBar() { setName("TimeProgressBar"); }

TimeProgressBar::~TimeProgressBar() {
    // The flash's completion handler uses this object, so the flash must not outlive it.
    if (m_barHighlight) platform::Tween::killTweensOf(platform::TweenTarget(m_barHighlight));
}

void TimeProgressBar::init(const std::string& progressTexture) {
    const double h = 20 * OR();
    const EmbeddedArt::Frames* frames = EmbeddedArt::getGpuAssetTexture(progressTexture);
    // With a texture the fill is a gauge image, otherwise a plain blue bar. update() tells the two
    // apart by their type.
    if (frames && !frames->empty()) {
        auto gauge = std::make_shared<gpu::GaugeImage>(frames->front());
        gauge->setWidth(MAX_WIDTH);
        gauge->setHeight(h);
        m_fill = gauge;
    } else {
        m_fill = std::make_shared<gpu::Quad>(MAX_WIDTH, h, 0x3FC8F0);
    }
    addChild(m_fill);
    // The highlight goes on the display only while a flash runs.
    m_barHighlight = imageOf("time_bar_bg_highlight");
    if (m_barHighlight) {
        m_barHighlight->setAlpha(0);
        m_barHighlight->setBlendMode(gpu::BlendMode::Add);
        m_barHighlight->setTouchable(false);
    }
    const HudFont f = hudNumberFont("font03", 36, 16 * OR());
    // A scaled bitmap font gets a fixed box that the scale below shrinks or enlarges; an unscaled
    // font gets a box already in final size.
    if (f.scale != 1)
        m_label = std::make_shared<gpu::TextField>(640, 40, "", f.name, f.size, 0xFFFFCC);
    else
        m_label = std::make_shared<gpu::TextField>(MAX_WIDTH, h, "", f.name, f.size, 0xFFFFCC);
    m_label->setScaleX(f.scale);
    m_label->setScaleY(f.scale);
    m_label->setX(-40 * OR());
    m_label->setTouchable(false);
    addChild(m_label);
}

void TimeProgressBar::update(double width) {
    // The inner max keeps the upper bound at zero or more, because std::clamp is undefined when
    // the bounds are crossed.
    m_fillWidth = std::clamp(width, 0.0, std::max(MAX_WIDTH, 0.0));
    if (auto* gauge = dynamic_cast<gpu::GaugeImage*>(m_fill.get()))
        gauge->update(m_fillWidth);
    else if (m_fill) {
        // The plain bar is stretched: with MAX_WIDTH at 200, a width of 50 gives a scale of 0.25.
        // At width 0 it is hidden.
        m_fill->setScaleX(MAX_WIDTH > 0 ? m_fillWidth / MAX_WIDTH : 0);
        m_fill->setVisible(m_fillWidth > 0);
    }
}

void TimeProgressBar::updateText(const std::string& text) {
    m_text = text;
    if (m_label) m_label->setText(text);
}

void TimeProgressBar::updateTween(int seconds) {
    // A round length of zero or less counts as 1 to avoid dividing by zero. With a length of 60,
    // 30 seconds left put the fill halfway between MIN_WIDTH and MAX_WIDTH, and 75 counts as full.
    const double length = GameConfig::TIME_LENGTH > 0 ? GameConfig::TIME_LENGTH : 1;
    const double ratio = std::clamp(seconds / length, 0.0, 1.0);
    update(MIN_WIDTH + ratio * (MAX_WIDTH - MIN_WIDTH));
}

void TimeProgressBar::playHighlightAnimation(int count, double duration) {
    if (!m_barHighlight) return;
    // A count below 1 still gives one flash.
    if (count < 1) count = 1;
    if (!m_barHighlight->parent()) {
        // The alpha is cleared only when the highlight joins the display, so a restart in
        // mid-flash goes on from the present brightness.
        m_barHighlight->setAlpha(0);
        // Between the gauge and the text: the phone bar has no border.
        addChildAt(m_barHighlight, std::min(1, numChildren()));
    }
    // Ends the earlier chain, which would otherwise run beside the new one and take the highlight
    // away when it finished.
    platform::Tween::killTweensOf(platform::TweenTarget(m_barHighlight));
    flashStep(count, true, duration);
}

void TimeProgressBar::flashStep(int risesLeft, bool rising, double duration) {
    platform::TweenVars v;
    // Each step starts the next one. A rise leads to a fall with the same count, and a fall uses
    // one up: a count of 2 gives rise, fall, rise, fall, then removal, four times the duration in
    // all.
    v.onComplete = [this, risesLeft, rising, duration] {
        if (rising)
            flashStep(risesLeft, false, duration);
        else if (risesLeft > 1)
            flashStep(risesLeft - 1, true, duration);
        else
            m_barHighlight->removeFromParent();
    };
    fx::tween(m_barHighlight, duration, {fx::Alpha(m_barHighlight.get(), rising ? 0.4 : 0)}, v);
}

std::shared_ptr<gpu::Image> TimeProgressBar::shownHighlight() const {
    return m_barHighlight && m_barHighlight->parent() ? m_barHighlight : nullptr;
}

void TimeProgressBar::addEffect() {
    // The effect is made at the first call and kept. hideProgressEffect() cleans it up but does
    // not drop it, so the same object is played again.
    if (!m_effect) m_effect = std::make_shared<PowerUpIdleEffect>("TimeBar", barContainer());
    EffectManager::playEffect(m_effect);
}

void TimeProgressBar::hideProgressEffect() {
    if (m_effect) m_effect->cleanUp();
}

// ---- score bar --------------------------------------------------------------------

ScoreBar::ScoreBar() {
    setName("ScoreBar");
    const HudFont f = hudNumberFont("font01", 36, 20 * OR());
    if (f.scale != 1)
        m_scoreLabel = std::make_shared<gpu::TextField>(316, 40, "0", f.name, f.size, 0xFFFFCC);
    else
        m_scoreLabel = std::make_shared<gpu::TextField>(158 * OR(), 20 * OR(), "0", f.name, f.size, 0xFFFFCC);
    m_scoreLabel->setScaleX(f.scale);
    m_scoreLabel->setScaleY(f.scale);
    m_scoreLabel->setHAlign("left");
    m_scoreLabel->setTouchable(false);
    addChild(m_scoreLabel);
}

void ScoreBar::beAdded() { setVisible(true); }

void ScoreBar::updateScoreTxt(const std::string& text) {
    m_score = text;
    m_scoreLabel->setText(text);
}

// The text is only stored here; the phone bar adds the display, as a coin counter.
void ScoreBar::updateGoldTxt(const std::string& text) { m_gold = text; }

ScoreBar_iOS_iPhone_Item::ScoreBar_iOS_iPhone_Item() {
    _imageIcon = std::make_shared<gpu::Sprite>();
    addChild(_imageIcon);
    const HudFont f = hudNumberFont("font02", 28, 14 * OR());
    if (f.scale != 1)
        _txtValue = std::make_shared<gpu::TextField>(60, 40, "0", f.name, f.size, 0xFFFFCC);
    else
        _txtValue = std::make_shared<gpu::TextField>(30 * OR(), 20 * OR(), "0", f.name, f.size, 0xFFFFCC);
    _txtValue->setScaleX(f.scale);
    _txtValue->setScaleY(f.scale);
    _txtValue->setHAlign("left");
    _txtValue->setVAlign("bottom");
    _txtValue->setX(20 * OR());
    addChild(_txtValue);
    setTouchable(false);
}

void ScoreBar_iOS_iPhone_Item::setType(const std::string& type) {
    _type = type;
    const char* icon = type == TYPE_XP          ? "exp_icon"
                       : type == TYPE_COIN      ? "gold_icon"
                       : type == TYPE_TREASURE1 ? "treasure01_icon"
                       : type == TYPE_TREASURE2 ? "treasure02_icon"
                                                : nullptr;
    // A type without an icon is still stored, and its counter then shows x0.
    if (!icon) return;
    // The image is added without clearing the holder, which suits the single call updateTypeItem()
    // makes for a new counter.
    if (auto img = imageOf(icon)) _imageIcon->addChild(img);
}

void ScoreBar_iOS_iPhone_Item::update() {
    long long value = 0;
    auto delta = [](const char* name) {
        // find() is used so that a missing name reads as 0 without adding an entry to the model's
        // map.
        auto it = GemBoxModel::CollectionDelta.find(name);
        return it == GemBoxModel::CollectionDelta.end() ? 0 : it->second;
    };
    // Coins show the round's base amount plus what was gained: a base of 50 and a gain of 12 read
    // x62. The other types show the model's number alone.
    if (_type == TYPE_XP)
        value = GemBoxModel::kalithGemNumber;
    else if (_type == TYPE_COIN)
        value = GameConfig::BASE_GOLD_FOR_EACH_ROUND + static_cast<long long>(GemBoxModel::GoldDelta());
    else if (_type == TYPE_TREASURE1)
        value = delta("treasure1");
    else if (_type == TYPE_TREASURE2)
        value = delta("treasure2");
    _txtValue->setText("x" + std::to_string(value));
    // Every change restarts the hold time, in milliseconds. A hold of 3000 would end at the third
    // tick of the timer.
    disappearTime = HOLD_TIME;
    // A fixed width for each type, not the measured text, so neighbours do not shift as the digits
    // change.
    contentWidth = (_type == TYPE_COIN ? 48 : 42) * OR();
}

void ScoreBar_iOS_iPhone_Item::reset() {
    _txtValue->setText("0");
    // The counter stays in the list for now; with no time left, the next timer tick removes it.
    disappearTime = 0;
}

const std::string& ScoreBar_iOS_iPhone_Item::valueText() const { return _txtValue->text(); }

ScoreBar_iOS_iPhone::ScoreBar_iOS_iPhone() {
    const double row = YOFFSET * OR();
    m_scoreLabel->setPosition(26 * OR(), row - m_scoreLabel->height() * m_scoreLabel->scaleY() / 2);
    _queueContainer = std::make_shared<gpu::Sprite>();
    _queueContainer->setPosition(150 * OR(), row - 20 * OR() / 2 - 4 * OR());
    _queueContainer->setTouchable(false);
    addChild(_queueContainer);
    if (auto up = firstTexture("pause_up_icon")) {
        _pauseBtn = std::make_shared<HudButton>(up, firstTexture("pause_down_icon"));
        // The button starts out of use; setPauseButtonUsable() or checkoutPauseButton() turns it
        // on.
        _pauseBtn->setEnabled(false);
        _pauseBtn->setTouchable(false);
        // Aligned to the right edge in the layer's units. On a stage 640 wide at scale 2, a button
        // 40 wide gets x = (640 - 80) / 2 = 280, which ends at 640 on the stage.
        _pauseBtn->setX((UI::SIZE_NORMAL.x - _pauseBtn->width() * sceneScale()) / sceneScale());
        _pauseBtn->setY(0);
        _conns += _pauseBtn->onTriggered.add([] {
            // Only while the GPU layer runs and the board is not paused.
            auto* layer = gpu::GpuLayer::current();
            // A stopped layer refuses the press, but having no layer at all does not.
            if ((layer && !layer->isStarted()) || GemBoxModel::pauseGame) return;
            if (auto* phone = dynamic_cast<GameBoard_iOS_iPhone*>(Global::gameBoard)) phone->showPauseDialog();
        });
        addChild(_pauseBtn);
    }
    markScoreDirty();
    // The timer is only created here. updateTypeItem() starts it when there is a counter to run
    // down.
    _timer = std::make_unique<platform::Timer>(1000);
    _conns += _timer->addEventListener(platform::TimerEvent::TIMER, [this](platform::Event&) { onTimer(); });
}

ScoreBar_iOS_iPhone::~ScoreBar_iOS_iPhone() {
    if (_mulIcon) platform::Tween::killTweensOf(platform::TweenTarget(_mulIcon));
}

void ScoreBar_iOS_iPhone::beAdded() {
    // The bar joins the board's UI layer unless it is already there. shared_from_this() needs a
    // shared owner, so this cannot be done in the constructor.
    if (auto* layer = Global::gameBoard ? Global::gameBoard->uiLayer().get() : nullptr)
        if (parent() != layer) layer->addChild(std::static_pointer_cast<gpu::DisplayObject>(shared_from_this()));
    ScoreBar::beAdded();
    updateScoreTxt("0");
}

void ScoreBar_iOS_iPhone::listenCollectionPanel() {
    // The flag keeps the subscription to one. The panel may not exist yet, so updateScoreTxt()
    // calls this again at every score text until it succeeds.
    if (_listenCollectionPanelEvent || !Global::gameBoard) return;
    auto panel = Global::gameBoard->getCollectionPanel();
    if (!panel) return;
    _listenCollectionPanelEvent = true;
    _conns += panel->addEventListener(CollectionPanel::ADD_COLLECTABLE, [this](platform::Event& e) {
        if (auto* c = dynamic_cast<CollectionPanelEvent*>(&e)) updateTypeItem(c->collectableName);
    });
    _conns += panel->addEventListener(CollectionPanel::ADD_KALITH_XP_GEM,
                                      [this](platform::Event&) { updateTypeItem(ScoreBar_iOS_iPhone_Item::TYPE_XP); });
}

void ScoreBar_iOS_iPhone::updateScoreTxt(const std::string& text) {
    ScoreBar::updateScoreTxt(text);
    // The text "0" marks a fresh start: counters lose their value and time, and the multiplier
    // icon goes together with its pulse.
    if (text == "0") {
        for (auto& item : _itemsList) item->reset();
        if (_mulIcon) {
            platform::Tween::killTweensOf(platform::TweenTarget(_mulIcon));
            _mulIcon->removeFromParent();
            _mulIcon.reset();
        }
    }
    listenCollectionPanel();
}

void ScoreBar_iOS_iPhone::updateGoldTxt(const std::string& text) {
    ScoreBar::updateGoldTxt(text);
    updateTypeItem(ScoreBar_iOS_iPhone_Item::TYPE_COIN);
}

void ScoreBar_iOS_iPhone::updateTypeItem(const std::string& type) {
    std::shared_ptr<ScoreBar_iOS_iPhone_Item> item;
    // There is one counter for each type; a repeated type refreshes the one that is still on the
    // bar.
    for (auto& i : _itemsList)
        if (i->type() == type) {
            item = i;
            break;
        }
    if (!item) {
        item = std::make_shared<ScoreBar_iOS_iPhone_Item>();
        item->setType(type);
        _itemsList.push_back(item);
    }
    item->update();
    // Among counters with equal time left the one changed last stands first.
    _itemsList.erase(std::find(_itemsList.begin(), _itemsList.end(), item));
    _itemsList.insert(_itemsList.begin(), item);
    // A new counter is not on the display yet, while a refreshed one usually is and needs no
    // second adding.
    if (item->parent() != _queueContainer.get()) _queueContainer->addChild(item);
    resetItemPosition();
    // A running timer is not restarted, so a counter changed between two ticks can lose up to one
    // second of its hold time.
    if (!_timer->running()) _timer->start();
}

void ScoreBar_iOS_iPhone::resetItemPosition() {
    // The counter changed last stands at the left.
    std::stable_sort(_itemsList.begin(), _itemsList.end(),
                     [](const auto& a, const auto& b) { return a->disappearTime > b->disappearTime; });
    // The counters are packed from the left by their fixed widths: after a coin counter of 48
    // units and one of 42, the third starts at 90.
    double x = 0;
    for (auto& i : _itemsList) {
        i->setX(x);
        x += i->contentWidth;
    }
}

void ScoreBar_iOS_iPhone::onTimer() {
    const size_t before = _itemsList.size();
    for (auto& i : _itemsList) i->disappearTime -= 1000;
    // The survivors go into a new list, so nothing is erased from the list while it is being
    // walked. Their order is kept.
    std::vector<std::shared_ptr<ScoreBar_iOS_iPhone_Item>> kept;
    for (auto& i : _itemsList) {
        if (i->disappearTime <= 0)
            i->removeFromParent(true);
        else
            kept.push_back(i);
    }
    _itemsList = std::move(kept);
    // All counters lose the same time, so their order cannot change here; only a removal leaves a
    // gap to close.
    if (_itemsList.size() != before) resetItemPosition();
    if (_itemsList.empty()) _timer->stop();
}

bool ScoreBar_iOS_iPhone::timerRunning() const { return _timer->running(); }

void ScoreBar_iOS_iPhone::showScoreMultiplerNotification() {
    // The old icon goes first, even if no picture is found for the new multiplier.
    if (_mulIcon) {
        platform::Tween::killTweensOf(platform::TweenTarget(_mulIcon));
        _mulIcon->removeFromParent();
        _mulIcon.reset();
    }
    // The fraction is cut off: 2.5 looks for "2X_icon".
    const int whole = static_cast<int>(GemBoxModel::scoreMultiper);
    _mulIcon = imageOf(std::to_string(whole) + "X_icon");
    if (!_mulIcon) return;
    const double size = 24 * OR(), row = YOFFSET * OR();
    _mulIcon->setWidth(size);
    _mulIcon->setHeight(size);
    _mulIcon->setPosition(0, row - size / 2);
    addChild(_mulIcon);
    // The pulse: out and larger in 0.5 s, back in 0.5 s.
    auto icon = _mulIcon.get();
    // The resting place and scale are saved as values, because the way back starts when the icon
    // has already moved and grown.
    const double x0 = icon->x(), y0 = icon->y();
    const double sx = icon->scaleX(), sy = icon->scaleY();
    // The icon grows from 24 to 30 units, a factor of 1.25. Moving it 3 units left and up, half of
    // the 6 gained, keeps its centre in place.
    const double grow = 30.0 / 24.0;
    platform::TweenVars out;
    // The weak pointer lets the way back end quietly if the icon was replaced or removed in the
    // meantime.
    out.onComplete = [weak = std::weak_ptr<gpu::Image>(_mulIcon), x0, y0, sx, sy] {
        auto i = weak.lock();
        if (!i) return;
        fx::tween(i, 0.5, {fx::X(i.get(), x0), fx::Y(i.get(), y0), fx::ScaleX(i.get(), sx), fx::ScaleY(i.get(), sy)});
    };
    fx::tween(_mulIcon, 0.5,
              {fx::X(icon, x0 - 3 * OR()), fx::Y(icon, y0 - 3 * OR()), fx::ScaleX(icon, sx * grow),
               fx::ScaleY(icon, sy * grow)},
              out);
}

void ScoreBar_iOS_iPhone::setPauseButtonUsable(bool usable) {
    ScoreBar::setPauseButtonUsable(usable);
    // While pausing is switched off globally, the button keeps its present state, whatever is
    // asked.
    if (!_pauseBtn || !Global::pauseEnable) return;
    _pauseBtn->setEnabled(usable);
    _pauseBtn->setTouchable(usable);
}

void ScoreBar_iOS_iPhone::checkoutPauseButton() {
    if (!_pauseBtn) return;
    // Here the global switch alone decides, and it also shows or hides the button, which
    // setPauseButtonUsable() does not do.
    const bool allowed = Global::pauseEnable;
    _pauseBtn->setEnabled(allowed);
    _pauseBtn->setTouchable(allowed);
    _pauseBtn->setVisible(allowed);
}

void ScoreBar_iOS_iPhone::markScoreDirty() {
    // Several marks before the next frame share one listener and cost a single text update.
    _dirtyText = true;
    // The GPU layer's frame (which draws the bar) refreshes the score text.
    if (!_refreshConn.connected())
        _refreshConn =
            addEventListener(gpu::EnterFrameEvent::ENTER_FRAME, [this](platform::Event&) { refreshScore(); });
}

void ScoreBar_iOS_iPhone::refreshScore() {
    // The listener serves one frame. Disconnecting and clearing the flag before the text is
    // written lets a mark made during the update count for a later frame.
    _refreshConn.disconnect();
    if (!_dirtyText) return;
    _dirtyText = false;
    updateScoreTxt(MathUtil::number_format(static_cast<int32_t>(GemBoxModel::score())));
}

// ---- power-up bars ----------------------------------------------------------------

void PowerUpProgressBar::init(const std::string& background, const std::string& fill, const std::string& plate) {
    m_bg = imageOf(background);
    if (auto t = firstTexture(fill)) m_gauge = std::make_shared<gpu::GaugeImage>(t);
    m_plate = imageOf(plate);
    // A missing plate counts as 0 by 0, which leaves the other parts near the origin.
    const double pw = m_plate ? m_plate->width() : 0, ph = m_plate ? m_plate->height() : 0;
    const double bh = m_bg ? m_bg->height() : 0;
    if (m_bg) {
        // The background starts 2 pixels inside the plate's right edge and the gauge 4. The plate
        // is added last and covers both joins. With a plate 40 high and a background 20 high, y is
        // 10.
        m_bg->setPosition(pw - 2, (ph - bh) / 2);
        addChild(m_bg);
    }
    if (m_gauge) {
        // Its y follows the background's height, not the gauge's.
        m_gauge->setPosition(pw - 4, (ph - bh) / 2);
        addChild(m_gauge);
    }
    if (m_plate) addChild(m_plate);
    setTouchable(false);
}

void PowerUpProgressBar::showInitializate(bool full) {
    // A full bar keeps its fill; only the other case starts again from empty.
    if (full) return;
    // A fill still running would write its own width over the zero set below.
    platform::Tween::killTweensOf(platform::TweenTarget(this));
    m_target = m_shown = 0;
    if (m_gauge) m_gauge->setMaskWidth(0);
}

void PowerUpProgressBar::update(double width) {
    // The goal changes at once, while m_shown follows it over 0.2 s and is what the mask displays.
    m_target = width;
    auto self = std::static_pointer_cast<PowerUpProgressBar>(shared_from_this());
    platform::Tween::killTweensOf(platform::TweenTarget(this));
    // The tween reads its start from m_shown, so a new goal takes over without a jump: stopped at
    // 30 on the way to 50, a goal of 80 runs from 30 to 80.
    auto accessor = platform::TweenAccessor::functions([this] { return m_shown; },
                                                       [this](double v) {
                                                           m_shown = v;
                                                           if (m_gauge) m_gauge->setMaskWidth(v);
                                                       },
                                                       this, "fill");
    platform::Tween::to(platform::TweenTarget(self), 0.2, {platform::TweenProp{accessor, width}});
}

double PowerUpProgressBar::shownWidth() const { return m_shown; }

void PowerUpProgressBar::setPowerUpIcon(std::shared_ptr<gpu::DisplayObject> icon) {
    // The old icon leaves before the new one is stored, so passing null simply clears the place.
    resetPowerUpIcon();
    m_icon = std::move(icon);
    if (!m_icon) return;
    // Without a plate the icon is measured against itself and lands at 0, 0. On a plate 40 wide,
    // an icon 30 wide gets x = 5.
    const double pw = m_plate ? m_plate->width() : m_icon->width();
    const double ph = m_plate ? m_plate->height() : m_icon->height();
    m_icon->setPosition((pw - m_icon->width()) / 2, (ph - m_icon->height()) / 2);
    addChild(m_icon);
}

void PowerUpProgressBar::resetPowerUpIcon() {
    if (m_icon) m_icon->removeFromParent();
    m_icon.reset();
}

}  // namespace qrx
