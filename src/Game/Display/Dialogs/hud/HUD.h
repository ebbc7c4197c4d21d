#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/core/Connection.h"
#include "platform/core/Hook.h"
#include "platform/display/Point.h"

namespace platform {
class TextField;
class Tween;
}  // namespace platform

namespace qrx {

class QCommonButton;

/// The resource bar: coins, cash, energy with the countdown to the next
/// energy point, experience and level. It only displays: each figure is
/// rewritten from the player when the matching player event arrives, and
/// counts queued by screens are display only. This is the browser layout
/// and the base of the phone bar.
class HUD : public norvo2::QBaseDialog {
public:
    static constexpr double TIME_BACK_HIDE_POSITION = 25;
    static constexpr double TIME_BACK_SHOW_POSITION = 0;
    static constexpr const char* GOLD_ICON = "gold";
    static constexpr const char* TREASURE1_ICON = "treasure1";
    static constexpr const char* TREASURE2_ICON = "treasure2";
    static constexpr const char* XP_ICON = "xp";
    static constexpr const char* CASH_ICON = "cash";
    static constexpr const char* COUNTER = "ui";
    static constexpr const char* KINGDOM = "hud";
    static constexpr const char* PHYLUM_COIN = "coin";
    static constexpr const char* PHYLUM_CASH = "cash";
    static constexpr const char* PHYLUM_ENERGY = "energy";
    static constexpr const char* PHYLUM_LEVEL = "level";
    static constexpr const char* CLASS_ADD = "add";
    static constexpr const char* PHYLUM_EMERALD = "emerald";
    static constexpr const char* PHYLUM_SAPPHIREPHIRE = "sapphire";
    /// The treasure drop-down stays closed below this level and closes this long after it is let go.
    static constexpr int TREASURE_LEVEL = 6;
    static constexpr double TREASURE_CLOSE_SECONDS = 1.5;
    /// The count of a figure: 0.3 s, quadratic ease-out.
    static constexpr double COUNT_SECONDS = 0.3;

    HUD();
    ~HUD() override;

    // Parts of the art (bound by name; any may be missing).
    std::shared_ptr<platform::TextField> goldTxt, cashTxt, energyTxt, expTxt, levelTxt, timeTxt;
    std::shared_ptr<platform::DisplayObject> timeBack, coinComponent, cashComponent, energyComponent, xpComponent,
        hud_treasure;
    std::shared_ptr<platform::DisplayObject> energyProgressBarMask, xpProgressBarMask;
    std::shared_ptr<platform::DisplayObject> goldIcon, cashIcon, energyIcon, hearIcon;
    std::shared_ptr<QCommonButton> addGoldBtn, addCashBtn, addEnergyBtn;

    void initDisplay() override;
    void show() override;
    void hide() override;
    /// The end of the hide slide: only makes the bar invisible.
    void showAllComponent();
    std::optional<InterestedEvents> getInterestedEvent() override;
    /// Takes the player events from the player hub as well, where they are
    /// sent (the stage sees none of them); a second call adds nothing.
    void followPlayerHub();

    virtual void onDataChanged(platform::Event* e);
    virtual void onGoldChanged(platform::Event* e);
    virtual void onCashChanged(platform::Event* e);
    virtual void onEnergyChanged(platform::Event* e);
    virtual void onXpChanged(platform::Event* e);
    virtual void onTreasureChanged(platform::Event* e);

    void hideAllComponent();
    void showComponentByName(const std::vector<std::string>& names);
    /// Opens the treasure drop-down and holds it open until released.
    virtual void showHUDTreasurebyExternal();
    /// Releases it: it closes after its delay and follows the pointer again.
    virtual void hideHUDTreasureByExternal();
    /// Plays the gain count of a treasure figure.
    virtual void addTreasureAnimation(const std::string& treasure);
    bool treasureOpen() const { return m_treasureOpen; }
    /// The bar last built (the browser edition has one).
    static std::shared_ptr<HUD> current();
    virtual void checkLevel() {}
    /// Queues a display-only count of the coin figure by `value`, down unless `isAdd`.
    virtual void changeGoldTextFieldManual(int32_t value, bool isAdd = false);
    virtual void changeTreasureTextFieldManual(const std::string& treasure, int32_t value, bool isAdd = false);
    void addEnergyAnimation();
    /// Flies an energy icon to a stage point, then calls back.
    virtual void flyEnergyToPostion(platform::Point to, std::function<void()> callback);
    virtual std::shared_ptr<platform::DisplayObject> getDisplayObjct(const std::string& name) const;
    virtual void showAddCashDialog(platform::Event* e = nullptr);
    virtual void showAddCoinsDialog(platform::Event* e = nullptr);
    virtual void showAddEnergyDialog(platform::Event* e = nullptr) { (void)e; }

    /// Whether the score dialog is up (add actions are dropped then).
    static platform::Hook<bool()>& scoreDialogShowing();
    /// The host page's payment page (0 cash, 1 coins); nothing outside a browser.
    static platform::Hook<void(int)>& showAddGoldAndCashDialog();

    bool timeBackVisible() const { return m_timeBackVisible; }
    bool countRunning() const { return m_isPlayGoldTextFieldAnimation; }
    /// The experience fill's share of its full width, from 0 to 1.
    static double experienceRatio(int xp, int currentLevelXP, int nextLevelXP);

protected:
    struct CountEntry {
        int32_t value = 0;
        bool isAdd = false;
    };
    virtual void playGoldTextFieldAnimation();
    virtual void updateGoldText(double value);
    virtual void updateEnergyText(double value);
    virtual void updateTimeBack();
    virtual void onEnergyTimerChanged(platform::Event& e);
    /// The number a figure shows (the browser figures carry digit grouping).
    virtual int32_t figureValue(const platform::TextField& field) const;
    /// Tweens `from` to `to` in 0.3 s, writing each step through `write`, then `done`.
    std::shared_ptr<platform::Tween> countFigure(double from, double to, std::function<void(double)> write,
                                                 std::function<void()> done);
    void setFillWidth(const std::shared_ptr<platform::DisplayObject>& mask, double full, double ratio);

    bool m_timeBackVisible = false;
    std::deque<CountEntry> m_goldTweenParams;
    bool m_isPlayGoldTextFieldAnimation = false;
    double m_energyFillWidth = 0, m_xpFillWidth = 0;
    std::map<std::string, std::shared_ptr<platform::DisplayObject>> m_components;
    platform::ConnectionBag m_hubConns;
    platform::ScopedConnection m_timerConn;

private:
    void openTreasure();
    void closeTreasureLater();
    void closeTreasure();
    /// Tweens the drop-down's backing to `backScale` of its width and the sapphire counter to `sapphireAlpha`.
    void slideTreasure(double backScale, double sapphireAlpha);
    bool m_treasureOpen = false, m_treasureHeld = false;
    std::shared_ptr<platform::Tween> m_treasureClose;
    double m_treasureBackScale = 1;
    platform::ConnectionBag m_treasureConns;
};

}  // namespace qrx
