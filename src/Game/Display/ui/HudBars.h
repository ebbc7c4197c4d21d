#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Connection.h"
#include "platform/gpu/Sprite.h"
#include "platform/signals/Signal.h"

namespace platform {
class Timer;
}
namespace platform::gpu {
class GaugeImage;
class Image;
class TextField;
}  // namespace platform::gpu

namespace qrx {

class IEffect;

/// The phone HUD's number fonts: the bitmap face when the phone's embedded
/// bitmap fonts are registered, else the art registry's number font.
struct HudFont {
    std::string name;
    double size;
    double scale;  ///< the field's own scale (the bitmap faces are drawn at half size)
};
HudFont hudNumberFont(const char* bitmapFace, double bitmapSize, double plainSize);

/// A button of the GPU layer: up and down images and a caption. While it is
/// disabled it draws at half opacity and ignores touches; a touch that ends
/// on an enabled, touchable button triggers it.
class HudButton : public platform::gpu::Sprite {
public:
    HudButton(std::shared_ptr<platform::gpu::Texture> up, std::shared_ptr<platform::gpu::Texture> down);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    void setCaption(const std::string& text, double size);
    const std::string& caption() const;
    double captionSize() const;
    /// Presses it as a touch would (only when enabled and touchable).
    void trigger();
    platform::Signal<> onTriggered;

private:
    std::shared_ptr<platform::gpu::Image> m_up, m_down;
    std::shared_ptr<platform::gpu::TextField> m_caption;
    bool m_enabled = true;
};

/// The round clock as a gauge and a minutes-and-seconds text, with a
/// highlight that can flash over the gauge.
class TimeProgressBar : public platform::gpu::Sprite {
public:
    TimeProgressBar();
    ~TimeProgressBar() override;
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
    /// Flashes the highlight `count` times (below 1: once), each rise and
    /// each fall taking `duration` s of the tween clock; a new request takes
    /// over from the alpha reached.
    void playHighlightAnimation(int count = 1, double duration = 0.5);
    /// The highlight while a flash runs, else null.
    std::shared_ptr<platform::gpu::Image> shownHighlight() const;
    const std::shared_ptr<platform::gpu::TextField>& label() const { return m_label; }
    /// Starts the bar's idle sparkle through the effect registry: made on the
    /// first call, the same effect replayed at every later one.
    void addEffect();
    /// Stops the idle sparkle and takes its particles off, if it was made.
    void hideProgressEffect();
    /// Where the idle particles go. The phone bar has no clipping container
    /// of its own, so they go into the bar, over the gauge.
    platform::gpu::DisplayObjectContainer* barContainer() { return this; }
    /// The idle effect, null until the first `addEffect`.
    const std::shared_ptr<IEffect>& idleEffect() const { return m_effect; }
    /// The fill at the full round length and at 0 s.
    static inline double MAX_WIDTH = 640;
    static inline double MIN_WIDTH = 25;

protected:
    void flashStep(int risesLeft, bool rising, double duration);
    std::shared_ptr<platform::gpu::DisplayObject> m_fill;
    std::shared_ptr<platform::gpu::TextField> m_label;
    std::shared_ptr<platform::gpu::Image> m_barHighlight;
    std::shared_ptr<IEffect> m_effect;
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
    virtual void updateScoreTxt(const std::string& text);
    virtual void updateGoldTxt(const std::string& text);
    virtual void showScoreMultiplerNotification() {}
    /// A multiplier dirt raised the round's multiplier at a tile (stage x, y), with its icon's texture name.
    virtual void showScoreMultiplerNotification(double /*x*/, double /*y*/, const std::string& /*textName*/) {
        showScoreMultiplerNotification();
    }
    virtual void hideScoreMultiplerNotification() {}
    virtual void setPauseButtonUsable(bool usable) { m_pauseUsable = usable; }
    const std::string& scoreText() const { return m_score; }
    const std::string& goldText() const { return m_gold; }
    bool pauseUsable() const { return m_pauseUsable; }
    const std::shared_ptr<platform::gpu::TextField>& scoreLabel() const { return m_scoreLabel; }
    void setPauseUsable(bool v) { setPauseButtonUsable(v); }

protected:
    std::shared_ptr<platform::gpu::TextField> m_scoreLabel;
    std::string m_score = "0";
    std::string m_gold = "0";
    bool m_pauseUsable = false;
};

/// One short-lived counter of the phone score bar: an icon and "x" + value.
class ScoreBar_iOS_iPhone_Item : public platform::gpu::Sprite {
public:
    static constexpr const char* TYPE_XP = "XP";
    static constexpr const char* TYPE_COIN = "coin";
    static constexpr const char* TYPE_TREASURE1 = "MoneyTreasure01";
    static constexpr const char* TYPE_TREASURE2 = "MoneyTreasure02";
    static constexpr int HOLD_TIME = 5000;

    ScoreBar_iOS_iPhone_Item();
    /// Sets the type once and adds its icon (none for an unknown type).
    void setType(const std::string& type);
    const std::string& type() const { return _type; }
    /// Reads the value of its type from the round, shows it, holds 5 s.
    void update();
    void reset();
    const std::string& valueText() const;
    double disappearTime = 0;
    double contentWidth = 0;

private:
    std::string _type;
    std::shared_ptr<platform::gpu::Sprite> _imageIcon;
    std::shared_ptr<platform::gpu::TextField> _txtValue;
};

/// The phone score bar: the score (refreshed once per drawn frame from a
/// dirty flag), the multiplier icon, the counters of what the round just
/// collected, and the pause button.
class ScoreBar_iOS_iPhone : public ScoreBar {
public:
    static constexpr int YOFFSET = 26;
    ScoreBar_iOS_iPhone();
    ~ScoreBar_iOS_iPhone() override;
    void beAdded() override;
    void updateScoreTxt(const std::string& text) override;
    void updateGoldTxt(const std::string& text) override;
    void showScoreMultiplerNotification() override;
    void setPauseButtonUsable(bool usable) override;
    /// Hides the pause button while pausing is not allowed (tutorial round).
    void checkoutPauseButton();
    /// Updates the counter of `type` (made on first use).
    void updateTypeItem(const std::string& type);
    /// One tick of the counters' 1 s runtime timer.
    void onTimer();
    /// The score changed: its text is formatted at the GPU layer's next frame
    /// (so at most once per drawn frame, with the latest score).
    void markScoreDirty();
    bool scoreDirty() const { return _dirtyText; }
    const std::vector<std::shared_ptr<ScoreBar_iOS_iPhone_Item>>& items() const { return _itemsList; }
    const std::shared_ptr<platform::gpu::Image>& multiplierIcon() const { return _mulIcon; }
    const std::shared_ptr<HudButton>& pauseButton() const { return _pauseBtn; }
    bool timerRunning() const;

private:
    void listenCollectionPanel();
    void resetItemPosition();
    /// Formats the board's score into the text and stops listening to the frame.
    void refreshScore();
    bool _dirtyText = false;
    /// The frame listener that refreshes the text, there only while it is
    /// dirty: the frame broadcast then skips the bar (and the HUD) on the
    /// many frames where the score did not change.
    platform::ScopedConnection _refreshConn;
    bool _listenCollectionPanelEvent = false;
    std::unique_ptr<platform::Timer> _timer;
    platform::ConnectionBag _conns;
    std::shared_ptr<platform::gpu::Image> _mulIcon;
    std::shared_ptr<HudButton> _pauseBtn;
    std::shared_ptr<platform::gpu::Sprite> _queueContainer;
    std::vector<std::shared_ptr<ScoreBar_iOS_iPhone_Item>> _itemsList;
};

/// A power-up's charge bar: a plate with the power-up's icon and a gauge.
class PowerUpProgressBar : public platform::gpu::Sprite {
public:
    /// Builds the bar from its background, fill and plate textures (any may be missing).
    virtual void init(const std::string& background, const std::string& fill, const std::string& plate);
    /// Starts the bar empty (0 px).
    void showInitializate(bool full = true);
    /// Tweens the visible fill to `width` px (0.2 s of the tween clock).
    virtual void update(double width);
    double targetWidth() const { return m_target; }
    /// The fill's visible width now.
    double shownWidth() const;
    void setPowerUpIcon(std::shared_ptr<platform::gpu::DisplayObject> icon);
    void resetPowerUpIcon();
    const std::shared_ptr<platform::gpu::DisplayObject>& icon() const { return m_icon; }
    /// The gauge (for the spawn trail's start), null when the art is missing.
    const std::shared_ptr<platform::gpu::GaugeImage>& gauge() const { return m_gauge; }

protected:
    std::shared_ptr<platform::gpu::Image> m_bg, m_plate;
    std::shared_ptr<platform::gpu::GaugeImage> m_gauge;
    std::shared_ptr<platform::gpu::DisplayObject> m_icon;
    double m_target = 0;
    double m_shown = 0;
};

class PowerUpProgressBar_iOS_iPhone : public PowerUpProgressBar {};

}  // namespace qrx
