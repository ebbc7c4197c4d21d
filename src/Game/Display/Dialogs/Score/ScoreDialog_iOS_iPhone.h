#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/Classes/RoundRewards.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/core/Connection.h"
#include "platform/core/Hook.h"

namespace platform {
class DisplayObjectContainer;
class MovieClip;
class TextField;
}  // namespace platform

namespace qrx {

/// The phone build's end-of-round dialog. The round's rewards are already
/// the player's when it comes (the HUD controller granted them); the dialog
/// tallies the bonus into the score, lets the popup scheduler show the two
/// round-end queues, flies the rewards into the resource bar, fills the
/// level bar and offers OK, which leads back to the leaderboard (through a
/// full-screen ad where one is due) or to the tutorial's next step.
///
/// A plain child of the HUD controller's score layer: the popup queue does
/// not manage it and it sends no close event.
class ScoreDialog_iOS_iPhone : public norvo2::QBaseDialog {
public:
    static constexpr int FALL_ANIMATION_REPEAT_TIMES = 4;
    /// How often a wait on a round-end queue checks that a popup is still up
    /// (seconds): a queue whose popups were all skipped never completes.
    static constexpr double QUEUE_CHECK_SECONDS = 1;
    /// How long OK waits for a full-screen ad to report its close (seconds).
    static constexpr double AD_CLOSE_TIMEOUT_SECONDS = 60;
    static constexpr int SECTION_FIRST = 1;
    static constexpr int SECTION_SECOND = 2;
    static constexpr int SECTION_OVER = 999;
    static constexpr const char* LANDING_SCREEN_BACK = "LANDING_SCREEN_BACK";
    static constexpr const char* LANDING_SCREEN_BACK_SECOND = "LANDING_SCREEN_BACK_SECOND";
    static constexpr const char* UI_STATE_LEADERBOARD = "LEADERBOARD";
    static constexpr const char* UI_STATE_POWERUPSELECTION = "POWERUPSELECTION";

    /// What the dialog asks of the screens around it. The stand-ins are a
    /// game without them: no queue entries, no home page, no tutorial, no ad;
    /// `installHooks` reaches the real ones.
    struct Hooks {
        /// The popup scheduler's show of a named queue.
        platform::Hook<void(const std::string&)> showQueue{"ScoreDialog_iOS_iPhone.showQueue",
                                                           [](const std::string&) {}};
        /// Whether the round put entries into the first / second queue.
        platform::Hook<bool()> havePopupQueue{"ScoreDialog_iOS_iPhone.havePopupQueue", [] { return false; }};
        platform::Hook<bool()> havePopupQueueSecond{"ScoreDialog_iOS_iPhone.havePopupQueueSecond",
                                                    [] { return false; }};
        /// The home page: state changes, the bar's refresh flag, its input lock.
        platform::Hook<void(const std::string&)> setHomeState{"ScoreDialog_iOS_iPhone.setHomeState",
                                                              [](const std::string&) {}};
        platform::Hook<void(bool)> refreshHUDAutomatically{"ScoreDialog_iOS_iPhone.refreshHUDAutomatically",
                                                           [](bool) {}};
        platform::Hook<void(bool)> homeInput{"ScoreDialog_iOS_iPhone.homeInput", [](bool) {}};
        /// Where the dialog lives: the HUD controller's score layer.
        platform::Hook<platform::DisplayObjectContainer*()> scoreLayer{
            "ScoreDialog_iOS_iPhone.scoreLayer", []() -> platform::DisplayObjectContainer* { return nullptr; }};
        /// The tutorial's phone section and its end.
        platform::Hook<int()> tutorialSection{"ScoreDialog_iOS_iPhone.tutorialSection", [] { return SECTION_OVER; }};
        platform::Hook<void(int)> setTutorialSection{"ScoreDialog_iOS_iPhone.setTutorialSection", [](int) {}};
        /// Tutorial section 2: the gift popup when logged in, else the login prompt.
        platform::Hook<bool()> loggedIn{"ScoreDialog_iOS_iPhone.loggedIn", [] { return false; }};
        platform::Hook<void()> showGiftToFriends{"ScoreDialog_iOS_iPhone.showGiftToFriends", [] {}};
        platform::Hook<void()> showLoginPrompt{"ScoreDialog_iOS_iPhone.showLoginPrompt", [] {}};
        /// The full-screen ad: whether one may be shown now, and showing it;
        /// `closed` runs when the ad reports its close ("closeFullScreenAd").
        platform::Hook<bool()> adReady{"ScoreDialog_iOS_iPhone.adReady", [] { return false; }};
        platform::Hook<void(std::function<void()>)> showAd{"ScoreDialog_iOS_iPhone.showAd",
                                                           [](const std::function<void()>&) {}};
        /// Whether the device is an Android one (its ad close goes to the ad-removal manager).
        platform::Hook<bool()> android{"ScoreDialog_iOS_iPhone.android", [] { return false; }};
        /// The Android ad close's own way back (the ad-removal manager); an ad
        /// that times out goes to the leaderboard on every platform.
        platform::Hook<void()> androidAdClosed{"ScoreDialog_iOS_iPhone.androidAdClosed", [] {}};
        /// Achievement checks (the installed ones reach the achievement manager) and telemetry milestones.
        platform::Hook<void()> checkScore{"ScoreDialog_iOS_iPhone.checkScore", [] {}};
        platform::Hook<void()> checkScoreRound{"ScoreDialog_iOS_iPhone.checkScoreRound", [] {}};
        platform::Hook<void()> checkScoreWithoutVorsher{"ScoreDialog_iOS_iPhone.checkScoreWithoutVorsher", [] {}};
        platform::Hook<void()> checkLevel{"ScoreDialog_iOS_iPhone.checkLevel", [] {}};
        platform::Hook<void()> checkTutorialFinish{"ScoreDialog_iOS_iPhone.checkTutorialFinish", [] {}};
        platform::Hook<void(int)> checkCoinDig{"ScoreDialog_iOS_iPhone.checkCoinDig", [](int) {}};
        platform::Hook<void(const std::string&, const std::string&)> milestone{
            "ScoreDialog_iOS_iPhone.milestone", [](const std::string&, const std::string&) {}};
    };
    static Hooks& hooks();
    /// The HUD controller (score layer, queue flags), its home page, the
    /// popup scheduler, the ad and achievement managers and the shared
    /// dialogs; the tutorial's hooks are the guide's (GuideWiring).
    static void installHooks(const platform::WiringKey& key);

    /// Where the end-of-round sequence is; for the screens that wait on it and for tests.
    enum class Step { Idle, Shown, Tally, FirstQueue, FlyIn, Experience, LevelBar, SecondQueue, WaitingForOk, Closed };

    /// The dialog last shown (set by show, never cleared).
    static std::weak_ptr<ScoreDialog_iOS_iPhone> M_CURRENT_SHOWN_INSTANCE;

    ScoreDialog_iOS_iPhone();
    ~ScoreDialog_iOS_iPhone() override;
    /// The one shared dialog, built from its art on first use; null while the art is missing.
    static std::shared_ptr<ScoreDialog_iOS_iPhone> sharedInstance();
    /// The dialog while it is up, else null.
    static std::shared_ptr<ScoreDialog_iOS_iPhone> shownInstance();

    void initDisplay() override;
    /// The round's figures; the coins, treasures and levels come from the round's grant.
    struct Data {
        int score = 0;
        int drillDownBonus = 0;
        int specialGemBonus = 0;
        int powerUpBonus = 0;
        int kalithGemNumber = 0;
    };
    void setData(const norvo2::DialogData& data) override { setData(dataOr<Data>(data)); }
    void setData(const Data& data);
    /// The same with the grant given (tests; the HUD passes RoundRewards::lastGrant()).
    void setRound(int score, int drillDownBonus, int specialGemBonus, int powerUpBonus, const RoundGrant& grant);
    void show() override;
    /// The end-of-round sequence; the home page's score state starts it.
    void addBonuses();
    void close() override;
    void hideWithoutMove();
    /// The base's centring is off: the dialog keeps the place show gives it.
    void centerDialog() override {}

    bool IsShowed() const { return m_shown; }
    bool IsCollected() const { return false; }
    Step step() const { return m_step; }
    int basicScore() const { return m_score; }
    int bonus() const { return m_bonus; }
    /// The reward icons listed for the fly-in, in order (gold, xp, treasure1, treasure2).
    std::vector<std::string> listedIcons() const;
    double levelBarFullWidth() const;
    /// The bar's fill as a fraction of its full width.
    double levelBarFraction() const;

    // Art parts.
    std::shared_ptr<platform::TextField> scoreTip, scoreTxt, bonusTxt, bonusNumber, goldTxt, xpTxt, treasure1Txt,
        treasure2Txt, levelNum;
    std::shared_ptr<platform::DisplayObject> scoreTip_HcenterLayout, ScoreDialogBonusNumber_HLayout,
        levelNumEmptyContainer, levelEmptyContainer, resultTextContainer, detailEmptyContainer, bonusTipTextContainer,
        bonusNumberTextContainer, starIcon, scoreNum_HcenterLayout;
    std::shared_ptr<platform::MovieClip> goldIcon, xpIcon, treasure1Icon, treasure2Icon, progressBarMask;
    std::shared_ptr<norvo2::QButton> close_btn;

private:
    /// Runs `f` after `seconds` unless the sequence was restarted or closed since.
    void later(double seconds, std::function<void()> f);
    void setStep(Step s) { m_step = s; }
    void tallyDone();
    void showQueue(const char* queue, Step step, std::function<void()> next);
    void backFromQueue(std::function<void()> next);
    void fallGoldTreasureAnimation();
    void flyKind(const std::string& icon, int kindIndex);
    void pieceLanded(const std::shared_ptr<platform::DisplayObject>& piece, const std::string& icon);
    void experienceStep();
    void moveLevelBar();
    void secondQueueStep();
    void sequenceEnd();
    void onOk();
    void leaveByAd();
    void onAdClosed(const std::shared_ptr<int>& ad, bool timedOut);
    void setLevelNum(int level);
    void setFill(double fraction);
    double fillScale(double fraction) const;
    double fractionOf(double xp, int level) const;
    std::shared_ptr<platform::MovieClip> iconByName(const std::string& name) const;
    std::shared_ptr<platform::TextField> textByName(const std::string& name) const;
    platform::DisplayObjectContainer* flyLayer() const;
    /// The resource bar's icon and its place, recorded at its first use.
    bool barIcon(const std::string& name, std::shared_ptr<platform::DisplayObject>& icon, double box[4]);

    int m_score = 0, m_bonus = 0;
    RoundGrant m_grant;
    std::vector<std::string> m_icons;
    std::map<std::string, std::array<double, 4>> m_barBoxes;
    int m_piecesInFlight = 0;
    double m_fillBase = 1;
    bool m_shown = false;
    bool m_okDone = false;
    Step m_step = Step::Idle;
    /// Replaced on every run and at close: callbacks of an older run see it expired.
    std::shared_ptr<int> m_run = std::make_shared<int>(0);
    platform::ScopedConnection m_queueDone, m_okConn;
    /// Replaced at each ad shown: a late or second close of an older ad is ignored.
    std::shared_ptr<int> m_ad;
};

}  // namespace qrx
