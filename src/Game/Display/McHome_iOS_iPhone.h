#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/Display/McHome.h"
#include "platform/core/Connection.h"
#include "platform/core/Hook.h"

namespace norvo2 {
class QBaseDialog;
}

namespace qrx {

class HUD_iOS_iPhone;
class HUDBelowDialog;
class LeaderBoardDialogMobile;

/// The phone home page: the resource bar, the bottom bar, the power-up
/// selection and the leaderboard as named parts, a small state machine that
/// decides which show, the login sync after a social login and the way back
/// to the first screen after a logout.
class McHome_iOS_iPhone : public McHome {
public:
    static constexpr const char* UI_STATE_HOMESCREEN = "HOMESCREEMT";
    static constexpr const char* UI_STATE_LEADERBOARD = "LEADERBOARD";
    static constexpr const char* UI_STATE_POWERUPSELECTION = "POWERUPSELECTION";
    static constexpr const char* UI_STATE_SCOREDIALOG = "SCOREDIALOG";
    static constexpr const char* HUD_NAME = "hud_top";
    static constexpr const char* HUD_BELOW_NAME = "hud_below";
    static constexpr const char* PLAYBTN_NAME = "play_btn";
    static constexpr const char* POWERUPSELECTION_NAME = "power_up_selection";
    static constexpr const char* LEADERBOARD_NAME = "leaderBoard";
    /// The first social login's energy award.
    static constexpr int REWARD_ENERGY_NUM = 50;
    /// How often a login sync that met a save in flight looks whether it has landed.
    static constexpr int64_t BUSY_RETRY_MS = 100;
    /// The phone home page the HUD controller holds (`Global::ui`), or null.
    static McHome_iOS_iPhone* installed();

    /// The phone selection dialog takes these through its typed
    /// `setCallbacks`; another dialog in its place gets them through setData,
    /// in this order: the configured power-ups (`const
    /// std::vector<PowerUpValueObject>*`), the play callback (`PlayCallback`),
    /// the remove callback (`CloseCallback`, empty), the close callback
    /// (`CloseCallback`) and the icon-effect callback (`IconCallback`).
    using PlayCallback = std::function<void(const std::vector<std::string>& picks)>;
    using CloseCallback = std::function<void()>;
    using IconCallback = std::function<void(const std::map<std::string, std::shared_ptr<platform::DisplayObject>>&)>;

    /// What the home page asks of the score dialog; the score dialog installs it.
    struct ScoreDialogHooks {
        platform::Hook<bool()> showing{"McHome_iOS_iPhone.scoreDialog.showing", [] { return false; }};
        platform::Hook<bool()> collected{"McHome_iOS_iPhone.scoreDialog.collected", [] { return true; }};
        platform::Hook<void()> addBonuses{"McHome_iOS_iPhone.scoreDialog.addBonuses", [] {}};
    };
    static ScoreDialogHooks& scoreDialog();
    /// The call-to-action, update and weekly-result prompts waiting for the
    /// leaderboard; the wiring pass joins them.
    static platform::Hook<void()>& pendingPrompts();
    /// Joins `prompt` to the pending prompts once per process under `name`,
    /// ahead of those joined before when `first`.
    static void joinPendingPrompt(const platform::WiringKey& key, const std::string& name, std::function<void()> prompt,
                                  bool first = false);
    /// Queues the first login's success dialog through the popup scheduler.
    static std::function<void()>& loginSuccessDialog();

    McHome_iOS_iPhone();
    ~McHome_iOS_iPhone() override;

    void init() override;
    /// Attaches the four parts (creating each once) and starts push notifications.
    void initMC();
    void setUIState(const std::string& state, bool reset = false);
    const std::string& uiState() const { return m_uiState; }
    void onPlayClick(platform::Event* e = nullptr);
    void show(bool refresh = true) override;
    void refreshHUDAutomatically(bool flag) override { m_refreshHUDAutomatically = flag; }
    bool refreshFlag() const { return m_refreshHUDAutomatically; }
    void clearMcHome();
    void removeAllChildInMcHome();
    void clearUIWhenClickSettingButton();
    void revertUI();
    void enableSomePartCanBeClick(const std::vector<std::string>* names);
    void enableAllPartCanBeClick();
    bool leaderboardShown() const;
    void onSyncDataAgain();
    /// Whether a part takes input (both of its switches).
    bool partTakesInput(const std::string& name) const;

    const std::shared_ptr<HUD_iOS_iPhone>& hud() const { return m_hud; }
    const std::shared_ptr<HUDBelowDialog>& hudBelow() const { return m_hudBelow; }
    const std::shared_ptr<norvo2::QBaseDialog>& powerUpSelection() const { return m_powerUpSelection; }
    const std::shared_ptr<LeaderBoardDialogMobile>& leaderBoard() const { return m_leaderBoard; }
    bool syncNoticeShowing() const { return m_syncNotice; }
    bool postLoadingStarted() const { return m_postLoadingStarted; }
    /// A round has started: the parts are detached and the first screen, if up, is taken down.
    void leaveForRound();
    /// The round start the selection dialog's Play hands the picks to.
    void startRound(const std::vector<std::string>& picks);

protected:
    /// The leaderboard's placement by the screen class; Android overrides it.
    virtual void placeLeaderBoard();
    void onLogon();
    void onLogout();
    void startLoginSync();
    void onSyncSuccess();
    void onSyncTrouble(const std::string& type);
    /// The login's merge found a save in flight: it goes again once that has landed.
    void syncAfterTheSaveInFlight();
    void endSync();
    void showHud(int mode);
    void hideHud();
    void showBottomBar();
    void hideBottomBar();
    void showSelection();
    void hideSelection();
    void bringLeaderboardIn();
    void takeLeaderboardOut();
    void achievementOrLeaderboard();
    void onUnlockClosed();
    void askPostLoad();
    std::vector<platform::DisplayObjectContainer*> attachedParts() const;
    platform::DisplayObjectContainer* partByName(const std::string& name) const;

    std::string m_uiState;
    std::shared_ptr<HUD_iOS_iPhone> m_hud;
    std::shared_ptr<HUDBelowDialog> m_hudBelow;
    std::shared_ptr<norvo2::QBaseDialog> m_powerUpSelection;
    std::shared_ptr<LeaderBoardDialogMobile> m_leaderBoard;
    bool m_refreshHUDAutomatically = false;
    bool m_postLoadingStarted = false;
    bool m_syncNotice = false;
    int32_t m_syncNoticeId = 0;
    bool m_syncPending = false;
    bool m_returnRetried = false;
    /// The login sync met a merge begun before it, which has not ended yet.
    bool m_mergeBeforeLogin = false;
    uint64_t m_busyTimer = 0;
    std::string m_loggedQid;
    std::vector<std::string> m_partNames{HUD_NAME, HUD_BELOW_NAME, PLAYBTN_NAME, POWERUPSELECTION_NAME,
                                         LEADERBOARD_NAME};
    platform::ConnectionBag m_sessionConns, m_achievementConns, m_syncConns;
    platform::ScopedConnection m_achievementListConn;
};

}  // namespace qrx
