#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/Classes/RoundRewards.h"
#include "Game/Display/ui/UI.h"
#include "platform/core/Connection.h"
#include "platform/core/Hook.h"

namespace platform {
class WiringKey;
}
namespace platform::gpu {
class DisplayObject;
class Sprite;
class TextField;
}  // namespace platform::gpu

namespace qrx {

class FriendDrill;
class FriendsInDirtBar;
class SuperPowerUpBar;
class HudButton;
class PowerUpProgressBar;
class ScoreBar;
class TimeProgressBar;

/// The phone HUD around a round: score bar, time bar in its container, the
/// depth text, the board's score/time/drill signals, and the round's end.
/// Its widgets are built once per process and re-parented every round,
/// since the play scene empties its HUD layer when a round is over.
class UI_iOS_iPhone : public UI {
public:
    /// What the home page and the fly-in ask of the round's end (the wiring pass installs it).
    static void installScoreDialogHooks(const platform::WiringKey& key);
    static constexpr const char* SCORELAYER = "score_layer";
    static constexpr const char* ACHIEVEMENTLAYER = "achievement_layer";
    static inline double PROGRESS_BAR_MAX_WIDTH = 640;
    static inline double PROGRESS_BAR_MIN_WIDTH = 25;
    static inline int POWER_UP_PROGRESS_WIDTH = 180;
    /// Cash prices of the first to fifth paid drill of a round.
    static constexpr int IMPULES_BUY_PRICE[5] = {5, 9, 18, 32, 65};
    /// The caption once five drills were bought in the round (never charged).
    static constexpr int IMPULES_MAX_PRICE = 124;
    /// How long a purchase prompt may keep the round paused before it counts
    /// as declined (runtime timer ms; the store answers within it or not at all).
    static inline int64_t PURCHASE_TIMEOUT_MS = 120000;

    /// What a round that ran to its end left for the bookkeeping, taken at
    /// game over (the board's disposal clears the model before the stop).
    struct Outcome {
        RoundResult earned;
        int bonus = 0;  ///< drill-down, special gem and power-up bonuses
        int secondsPlayed = 0;
        int rushes = 0;                          ///< times rush mode was entered
        int powerUpsPicked = 0;                  ///< chosen before the round (0-3)
        int friendsDugUp = 0;                    ///< NPC friends included
        std::map<std::string, int> powerUpUses;  ///< power-up type -> uses
        int total() const { return static_cast<int>(earned.score) + bonus; }
    };

    UI_iOS_iPhone();
    ~UI_iOS_iPhone() override;

    /// Builds the widgets on the first call only.
    void init();
    void registerGameEvents(GemBox& box) override;
    void initGameStart() override;
    void resetTimeBar() override;
    void appearDrillDepth() override;
    void disappearDrillDepth();
    void appearTimeBar();
    void disappearTimeBar();
    void appearScoreBar();
    void disappearScoreBar();
    void showReadyAnimation() override;
    bool showTimeUpAnimation() override;
    bool timeBarShown() const override;
    platform::Point timeBarTarget() const override;
    void playTimeBarHighlight(int flashes, double seconds) override;
    void onGameStateChange(const std::string& state) override;
    /// The player leaves a running round from the pause panel: the HUD goes,
    /// the way back follows, and the round's end books nothing.
    void goBack();

    // -- power-up bars ---------------------------------------------------------
    void appearPowerUpBarUI();
    void disappearPowerUpBarUI();
    void updateGemCollection(const std::string& colour) override;
    platform::Point getPosOfPowerUpBar(const std::string& colour) const override;
    /// The chosen power-ups' icons fly from their places in the selection
    /// dialog (stage points by power-up type) to their bars.
    void onPowerUpSelectDialogHide(const std::map<std::string, platform::Point>& icons);
    const std::shared_ptr<PowerUpProgressBar>& powerUpBar(const std::string& colour) const;
    /// The chosen super power-up's icon; off the display in a round without one.
    const std::shared_ptr<SuperPowerUpBar>& superPowerUpBar() const { return m_superPowerUpBar; }
    /// The super power-up entrance panel's icon (a classic object on the
    /// stage), from which the chosen super power-up flies in; none until that
    /// panel exists, and the phone never chooses a super power-up.
    static platform::Hook<std::shared_ptr<platform::DisplayObject>()>& superPowerEntranceIcon();
    /// The first picture in the icon holder of the entrance a UI made last;
    /// none while there is none or it holds no picture.
    static std::shared_ptr<platform::DisplayObject> lastEntranceIcon();
    void flyChosenSuperPowerUp() override { flySuperPowerUp(); }
    const std::shared_ptr<platform::gpu::Sprite>& powerUpsContainer() const { return m_powersSprite; }

    // -- score bar calls of the board --------------------------------------------
    void updateScoreBarGoldText(const std::string& text) override;
    void showScoreMultiplerIcon(double x, double y, const std::string& texture) override;
    void setPauseButtonUsable(bool usable) override;

    // -- friends-in-dirt bar --------------------------------------------------------
    const std::shared_ptr<FriendsInDirtBar>& friendsInDirtBar() const { return m_friendsInDirtBar; }
    std::optional<platform::Point> friendIconCentre(const std::string& uid) const override;
    void flyFriendIcon(const std::string& uid, platform::Point to, double cellSize) override;
    void removeFriendItemByQid(const std::string& uid) override;
    bool hasFriendsInDirtBar() const override { return m_friendsInDirtBar != nullptr; }
    void showNextFriendInDirtDepth() override;

    // -- drill animations -----------------------------------------------------------
    /// Each made by factory name "FriendDrill" on first use, then kept.
    const std::shared_ptr<FriendDrill>& friendDrill();
    const std::shared_ptr<FriendDrill>& impulesDrill();
    void showFriendDrill(const std::shared_ptr<Gem>& gem, const std::string& uid) override;
    double friendDrillFirstLine(int row) override;
    void friendDrillSecondLine(int row) override;
    double impulseDrillFirstLine(int row) override;
    void impulseDrillShow() override;
    void impulseDrillSecondLine(int row) override;

    // -- paid drill button -------------------------------------------------------
    void enableImpulseButton();
    void disableImpulseButton() override;
    const std::shared_ptr<HudButton>& getImpulesButton() const { return m_impulseButton; }
    /// After a cloud merge: the free caption turns into the first price.
    void updateImpulseBuyButton();
    int impulseBought() const { return m_use_impulesBuy; }
    int impulseTimes() const { return m_impulseTimes; }
    int impulseSuccessTimes() const { return m_impulseSuccessTimes; }
    /// The week's board after the last booked round.
    bool newHighScore() const { return m_new_high_score; }
    int newPosition() const { return m_new_position; }
    bool leaderBoardPositionImproved() const { return m_leader_board_position_improved; }
    /// Whether a purchase prompt holds the round.
    bool purchasePending() const { return m_purchase != nullptr; }

    // -- the round's end: score dialog and the popups after a round ----------
    /// Grants the round (coins, experience, treasures, level awards: one save),
    /// then fills and shows the score dialog; without one the bar is told at once.
    void appearScoreBoard();
    /// Closes the score dialog if it is up.
    void disappearScoreBoard();
    /// The level-up mark, also telling telemetry the level reached.
    void markNeedPopups(const std::string& type) override;
    /// Whether the last level check found a level-up, and whether the round-end queues got entries.
    bool needLevelUp() const { return m_need_popup_level_up; }
    bool havePopupQueue() const { return m_have_popup_queue; }
    bool havePopupQueueSecond() const { return m_have_popup_queue_second; }
    const RoundGrant& lastGrant() const { return m_grant; }

    static std::string formatTimeLeft(int seconds);
    static int depthToMeter(int depth);
    static std::string formatDepth(int depth);
    /// The drill-down bonus share step at `d` rows below the dirt band.
    static int drillBonusK(int d);

    const std::shared_ptr<ScoreBar>& getScoreBar() const { return m_scoreBar; }
    const std::shared_ptr<TimeProgressBar>& timeBar() const { return m_timeBar; }
    const std::shared_ptr<platform::gpu::TextField>& drillDepthText() const { return m_depthText; }
    const std::shared_ptr<platform::gpu::Sprite>& timeBarContainer() const { return m_timeContainer; }
    /// The real friends dug up in the last round that ran to its end (NPC friends left out).
    const std::vector<std::string>& thankFriends() const { return m_thank_friends; }
    /// The last round that ran to its end, and whether the latest stop was a quit.
    const Outcome& lastResult() const { return m_result; }
    bool lastStopWasQuit() const { return m_lastStopQuit; }
    int roundsBooked() const { return m_booked; }

protected:
    void onScoreChange();
    void onTimeUpdate(int seconds);
    void onDrillDown();
    void onGameOver();
    void resetGame();
    void onRoundStopped();
    /// The round-end achievement checks and the round's settling, before the round is booked.
    void checkRoundAchievements();
    void hideWidgets();
    /// After a booked stop: the popups the round earned, then the score state.
    void afterRoundBooked();
    void genPopups();
    void onImpulseBuy();
    void goAnimationComplete();

private:
    struct Purchase;
    void setPowerUpUI();
    void setFriendsInDirtBar();
    void flySuperPowerUp();
    /// An icon of the fly-in landed: its bar shows the icon, the flying one goes.
    void onPowerUpIconFlyToGemBarComplete(const std::shared_ptr<platform::gpu::DisplayObject>& icon,
                                          const std::string& colour);
    void onSuperPowerUpFlyComplete(const std::shared_ptr<platform::gpu::DisplayObject>& icon);
    void createTimeBar();
    void setImpulseCaption();
    void executeDrillComponent();
    void recordCurrency(int price);
    void checkoutCanUseImpulesButtonDuringPlayingGame();
    void pauseForPurchase();
    void resumeAfterPurchase();
    void onImpulseBuySuccessly();
    void cancelBuy();
    void growPowerUpBar(const std::string& colour, double width);
    /// The round's "round_end" counters (none for a new user).
    void recordGameOverCounter(int total);
    /// The week's high score and rank at a booked stop; a better rank tells the friends passed.
    void bookLeaderboard(int total);
    /// The browser round's share of it: the page's weekly table (the side panel's board).
    void bookWebLeaderboard(int total);
    void sendPassFriendPushNotification();

    bool m_initial = false;
    bool m_syncListened = false;
    bool m_quitRound = false;
    bool m_lastStopQuit = false;
    int m_booked = 0;
    Outcome m_result;
    std::vector<std::string> m_thank_friends;
    RoundGrant m_grant;
    bool m_have_popup_queue = false, m_have_popup_queue_second = false;
    std::shared_ptr<platform::Sprite> m_scoreDialogLayer, m_achievementDialogLayer;
    std::shared_ptr<ScoreBar> m_scoreBar;
    std::shared_ptr<TimeProgressBar> m_timeBar;
    std::shared_ptr<platform::gpu::Sprite> m_timeContainer;
    std::shared_ptr<platform::gpu::TextField> m_depthText;
    std::shared_ptr<HudButton> m_impulseButton;
    std::shared_ptr<FriendDrill> m_friendDrill, m_impulesDrill;
    std::shared_ptr<FriendsInDirtBar> m_friendsInDirtBar;
    std::shared_ptr<SuperPowerUpBar> m_superPowerUpBar;
    std::shared_ptr<platform::gpu::Sprite> m_powersSprite;
    std::map<std::string, std::shared_ptr<PowerUpProgressBar>> m_powerUpProgressDic;
    std::vector<std::shared_ptr<platform::gpu::DisplayObject>> m_orders;
    bool m_new_high_score = false, m_leader_board_position_improved = false;
    int m_new_position = 0;
    int m_use_impulesBuy = 0, m_impulseTimes = 0, m_impulseSuccessTimes = 0;
    std::shared_ptr<Purchase> m_purchase;
    platform::ConnectionBag m_boxConns, m_conns;
};

}  // namespace qrx
