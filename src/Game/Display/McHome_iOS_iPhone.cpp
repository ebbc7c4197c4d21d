/*
 * Runs the phone's home page as a small state machine: setUIState() picks which of the HUD, bottom
 * bar, power-up selection and leaderboard are visible, and remembers the state so that revertUI()
 * can rebuild it. initMC() gets those parts through HomeParts and puts them on the page; a part
 * that is still null is skipped by the show and hide helpers. Confirming a selection leads to
 * startRound(), which stores the picks, starts the board and takes the parts off. Separately, a
 * Logon event starts a sync whose outcome arrives as PlayerManager events and ends in
 * onSyncSuccess(), a timed retry, or a notice with a retry button.
 */
#include "Game/Display/McHome_iOS_iPhone.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <set>

#include "Engine/GlobalEngine.h"
#include "Engine/Managers/ErrorManager.h"
#include "Engine/Managers/PopupQueueManager.h"
#include "Engine/Model/ModelManager.h"
#include "Game/Achievement/AchievementController.h"
#include "Game/Achievement/manager/AchievementManager.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpSelectionDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/PowerUpUnlock/PowerUpUnlock_iOS_iPhone.h"
#include "Game/Display/Dialogs/hud/HUD_iOS_iPhone.h"
#include "Game/Display/HomeParts.h"
#include "Game/Display/HomeScreen_iOS_iPhone.h"
#include "Game/Display/LeaderBoard/LeaderBoardDialogMobile.h"
#include "Game/Display/ui/HUDBelowDialog.h"
#include "Game/Display/ui/UI.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/Events/FacebookEvent.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/Managers/AdManager.h"
#include "Game/Managers/FBConnectionIncentiveManager.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Managers/LoadingViewManager.h"
#include "Game/Managers/NativeDialogManager.h"
#include "Game/Managers/PlayerManager.h"
#include "Game/Managers/PopupManager.h"
#include "Game/Managers/PushNotificationManager.h"
#include "Game/Managers/QIDManager.h"
#include "Game/Managers/TrackManager.h"
#include "Game/Models/UserData.h"
#include "Game/Sounds/Sounds.h"
#include "Game/Test/TestCodes.h"
#include "Game/Test/TestTimer.h"
#include "Game/Utils/HardwareInfo.h"
#include "QLocalization/QLoc.h"
#include "config/Defines.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/core/HookReset.h"
#include "platform/core/Singleton.h"
#include "platform/core/Text.h"
#include "platform/display/Stage.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace qrx {

// Null when there is no UI yet or when the installed home page is of another class, so callers
// have to check the result.
McHome_iOS_iPhone* McHome_iOS_iPhone::installed() {
    return Global::ui ? dynamic_cast<McHome_iOS_iPhone*>(Global::ui->homePage().get()) : nullptr;
}

namespace {

// The reset assigns fresh hooks into the same static object, so a reference taken earlier through
// scoreDialog() stays valid but sees the defaults again.
McHome_iOS_iPhone::ScoreDialogHooks& scoreHooks() {
    static McHome_iOS_iPhone::ScoreDialogHooks h;
    static const platform::ProcessResetHook hook([] { scoreHooks() = McHome_iOS_iPhone::ScoreDialogHooks(); });
    return h;
}

// Both flags are set together because the first covers only the part itself and the second covers
// the controls inside it. A null part is ignored.
void setInput(platform::DisplayObjectContainer* part, bool on) {
    if (!part) return;
    part->setMouseEnabled(on);
    part->setMouseChildren(on);
}

// A missing factory and a factory that returns null both give null, which initMC() takes as "not
// there yet" and tries again on its next call.
template <class T>
std::shared_ptr<T> fetch(const std::function<std::shared_ptr<T>()>& f) {
    return f ? f() : nullptr;
}

std::shared_ptr<HomeScreen_iOS_iPhone> firstScreen() { return fetch(HomeParts::get().homeScreen); }

// The phone tutorial's sections do not exist in this build: its section is
// always the one after the tutorial.
bool tutorialOver() { return true; }

bool roundRunning() { return Global::gameBoard && Global::gameBoard->GameState() == GameBoard::GAME_STARTED; }

}  // namespace

McHome_iOS_iPhone::ScoreDialogHooks& McHome_iOS_iPhone::scoreDialog() { return scoreHooks(); }

// init() runs inside the constructor, so it is this class's version that is called, even if a
// further subclass overrides it.
McHome_iOS_iPhone::McHome_iOS_iPhone() {
    setName("homePage");
    init();
}

// The timer's callback captures this, so a retry still waiting must be cancelled before the page
// goes. Zero means no timer is set.
McHome_iOS_iPhone::~McHome_iOS_iPhone() {
    if (m_busyTimer) platform::clearTimeout(m_busyTimer);
}

void McHome_iOS_iPhone::init() {
    McHome::init();
    // The achievement records follow the player's data from here on.
    AchievementManager::getInstance().syncData();
    TestCodes::startTest();
    Sounds::setSoundManagerMusic();
    Sounds::setSoundManagerSFX();
    AdManager::getInstance().init("320x50", 0, 430);
    auto& session = FacebookManager::getInstance();
    m_sessionConns += session.addEventListener(FacebookEvent::Logon, [this](platform::Event&) { onLogon(); });
    m_sessionConns += session.addEventListener(FacebookEvent::Logout, [this](platform::Event&) { onLogout(); });
    auto& ach = AchievementController::getInstance();
    // Undoes what achievementOrLeaderboard() or the achievement button did: both hid the bottom
    // bar and left the leaderboard out while the achievement view was up.
    m_achievementConns += ach.addEventListener(AchievementController::ACHIEVEMENT_CLOSED, [this](platform::Event&) {
        showBottomBar();
        if (m_hud) m_hud->hideHUDTreasureByExternal();
        bringLeaderboardIn();
    });
    m_achievementConns += ach.addEventListener(AchievementController::AWARD_CASH, [this](platform::Event&) {
        if (m_hud) m_hud->hideHUDTreasureByExternal();
    });
    m_achievementConns += ach.addEventListener(AchievementController::AWARD_EMERALD, [this](platform::Event&) {
        if (m_hud) m_hud->showHUDTreasurebyExternal();
    });
}

// May be called again: a part is fetched, named and wired only while its pointer is null, then
// added to the page on each call. The addChild order is also the drawing order, with the HUD at
// the back and the leaderboard in front.
void McHome_iOS_iPhone::initMC() {
    auto& parts = HomeParts::get();
    if (!m_hud) {
        m_hud = fetch(parts.hud);
        if (m_hud) {
            m_hud->setName(HUD_NAME);
            m_hud->initInterestedListener();
        }
    }
    if (m_hud) {
        addChild(m_hud);
        setInput(m_hud.get(), true);
    }
    if (!m_hudBelow) {
        m_hudBelow = fetch(parts.bottomBar);
        if (m_hudBelow) {
            // Measured up from the bottom edge: with an Offset_Ratio of 2 the bar sits 100 units
            // above it.
            m_hudBelow->setY(UI::SIZE_NORMAL.y - 50 * Defines::Offset_Ratio);
            m_hudBelow->setName(HUD_BELOW_NAME);
        }
    }
    if (m_hudBelow) {
        addChild(m_hudBelow);
        setInput(m_hudBelow.get(), true);
    }
    if (!m_powerUpSelection && parts.dialog) {
        m_powerUpSelection = parts.dialog("PowerUpSelectionDialog");
        if (m_powerUpSelection) {
            m_powerUpSelection->setName(POWERUPSELECTION_NAME);
            // The selection's play callback ends in startRound() with the chosen power-ups, while
            // its close callback returns the page to the leaderboard state.
            const auto round = PowerUpSelectionDialog_iOS_iPhone::roundStart(
                [this](const std::vector<std::string>& picks) { startRound(picks); });
            PlayCallback play = round.play;
            CloseCallback close = [this] { setUIState(UI_STATE_LEADERBOARD); };
            IconCallback icons = round.icons;
            if (auto* phone = dynamic_cast<PowerUpSelectionDialog_iOS_iPhone*>(m_powerUpSelection.get()))
                phone->setCallbacks(play, nullptr, close, icons);
            else
                m_powerUpSelection->setData(PowerUpSelectionDialog_iOS_iPhone::Data{play, nullptr, close, icons});
        }
    }
    if (m_powerUpSelection) {
        addChild(m_powerUpSelection);
        // Added hidden; setUIState() reveals it later. showSelection() tests visible(), so a
        // selection left visible here would never get its show() call.
        m_powerUpSelection->setVisible(false);
        setInput(m_powerUpSelection.get(), true);
    }
    if (!m_leaderBoard) {
        m_leaderBoard = fetch(parts.leaderBoard);
        if (m_leaderBoard) {
            m_leaderBoard->setName(LEADERBOARD_NAME);
            // Connected inside the fetch block so that repeated initMC() calls don't add a second
            // listener. The leaderboard and bar go before the achievement view opens, and
            // ACHIEVEMENT_CLOSED brings them back.
            m_achievementListConn = m_leaderBoard->addEventListener(
                LeaderBoardDialogMobile::ACHIEVEMENT_LIST_BTN_CLICKED, [this](platform::Event&) {
                    takeLeaderboardOut();
                    hideBottomBar();
                    AchievementController::getInstance().showView();
                });
        }
    }
    if (m_leaderBoard) {
        placeLeaderBoard();
        addChild(m_leaderBoard);
        // bringLeaderboardIn() returns at once for a visible board, so it must start hidden for
        // the first slide-in, refresh and prompts to happen.
        m_leaderBoard->setVisible(false);
        setInput(m_leaderBoard.get(), true);
    }
    PushNotificationManager::getInstance().init();
}

// Picks the scale and top offset by resolution level, then centres the board horizontally.
void McHome_iOS_iPhone::placeLeaderBoard() {
    if (!m_leaderBoard) return;
    const int level = HardwareInfo::getInstance().resolutionLevel();
    const double W = UI::SIZE_NORMAL.x;
    double scale = 0, y = 0;
    switch (level) {
        case 1:
            scale = 0.5, y = 44;
            break;
        case 2:
            scale = 0.75, y = 66;
            break;
        case 3:
            scale = Defines::scaleXY;
            // A screen 1136 high gets 88 + 35 = 123; other heights at this level get 88.
            y = 88 + (Defines::fullScreenHeight == 1136 ? 35 : 0);
            break;
        default:
            engine::ErrorManager::addError("McHome_iOS_iPhone.init_leaderBoard, fail to detect screen");
            // An unknown level is logged and leaves the board's scale and position as they were,
            // rather than applying the zeros above.
            return;
    }
    m_leaderBoard->setScaleX(scale);
    m_leaderBoard->setScaleY(scale);
    // The width is read after scaling, so the order matters. On a stage 640 wide, a board whose
    // scaled width is 600 lands at x = 20.
    m_leaderBoard->setX((W - m_leaderBoard->width()) / 2);
    m_leaderBoard->setY(y);
}

// Asking for the current state does nothing unless reset is true, which runs the state's steps
// again.
void McHome_iOS_iPhone::setUIState(const std::string& state, bool reset) {
    if (state == m_uiState && !reset) return;
    // Recorded before the branches run, so the new state holds even if the score dialog branch
    // returns early, and callbacks fired by the steps below already see it.
    m_uiState = state;
    if (state == UI_STATE_LEADERBOARD) {
        hideSelection();
        achievementOrLeaderboard();
    } else if (state == UI_STATE_POWERUPSELECTION) {
        showHud(HUD_iOS_iPhone::SHOW_TREASURE);
        showBottomBar();
        takeLeaderboardOut();
        engine::PopupQueueManager::getInstance().closeShownDialogs();
        auto& find = HomeParts::get().dialog;
        // Looked up only when there are unlocked power-ups to announce. Its close callback,
        // onUnlockClosed(), then brings up the selection, so exactly one of the two opens first.
        auto unlock = !Global::unlockPowerUp.empty() && find ? find("PowerUpUnlock_iOS_iPhone") : nullptr;
        if (unlock) {
            CloseCallback closed = [this] { onUnlockClosed(); };
            unlock->setData(PowerUpUnlock_iOS_iPhone::Data{Global::unlockPowerUp, closed});
            unlock->show();
        } else {
            // Without the unlock popup's art the selection comes at once.
            showSelection();
            if (!GameModelManager::userIsNew()) askPostLoad();
        }
    } else if (state == UI_STATE_SCOREDIALOG) {
        if (!scoreHooks().showing()) return;
        takeLeaderboardOut();
        hideSelection();
        showHud(HUD_iOS_iPhone::SHOW_TREASURE);
        showBottomBar();
        // The bonuses wait 0.6 seconds and are skipped if already collected. The callback captures
        // nothing, so it doesn't depend on this page still existing.
        if (!scoreHooks().collected()) platform::Tween::delayedCall(0.6, [] { scoreHooks().addBonuses(); });
    }
}

void McHome_iOS_iPhone::onUnlockClosed() {
    showSelection();
    if (auto b = GameModelManager::loggedInUserBlob(); b && !b->is_new) askPostLoad();
}

void McHome_iOS_iPhone::askPostLoad() {
    // The phone registry loads everything in its two start-up phases; the
    // post-load is asked for once all the same.
    m_postLoadingStarted = true;
}

// Uncollected achievements take precedence over the leaderboard: their view opens instead, and
// closing it brings the board in through ACHIEVEMENT_CLOSED.
void McHome_iOS_iPhone::achievementOrLeaderboard() {
    auto& ach = AchievementController::getInstance();
    if (!ach.skipDisplay && ach.needCollect()) {
        showHud(HUD_iOS_iPhone::ONLY_SHOW);
        hideBottomBar();
        ach.showView();
        return;
    }
    showHud(HUD_iOS_iPhone::HIDE_TREASURE);
    showBottomBar();
    bringLeaderboardIn();
    // skipDisplay works for one pass only: it lets the leaderboard through once, and the next call
    // checks needCollect() again.
    ach.skipDisplay = false;
}

// Slides the board in from the right edge to x = 0 over 0.2 seconds. Since a visible board returns
// early, the refresh, sound and pending prompts happen once per entry, not on repeated calls.
void McHome_iOS_iPhone::bringLeaderboardIn() {
    if (!m_leaderBoard || m_leaderBoard->visible()) return;
    m_leaderBoard->refresh();
    m_leaderBoard->setVisible(true);
    m_leaderBoard->setX(UI::SIZE_NORMAL.x);
    const double x = 0;
    platform::TweenVars v;
    v.ease = platform::Ease::linear;
    platform::DisplayObject* o = m_leaderBoard.get();
    platform::Tween::to(
        platform::TweenTarget(m_leaderBoard), 0.2,
        {{platform::TweenAccessor::member(o, &platform::DisplayObject::x, &platform::DisplayObject::setX, "x"), x}}, v);
    Sounds::play(Sounds::NAME_UI_DIALOG_IN_SOUND);
    pendingPrompts()();
}

namespace {
// The names guard against joining twice; the queue holds the order in which the prompts are asked.
struct PendingPrompts {
    std::set<std::string> joined;
    std::deque<std::function<void()>> queue;
};
PendingPrompts& pending() {
    static PendingPrompts p;
    static const platform::ProcessResetHook hook([] { pending() = PendingPrompts(); });
    return p;
}
}  // namespace

// Does nothing until something is installed, so bringLeaderboardIn() can call it without a check.
// A process reset removes the installed function.
platform::Hook<void()>& McHome_iOS_iPhone::pendingPrompts() {
    static platform::Hook<void()> h{"McHome_iOS_iPhone.pendingPrompts", [] {}};
    static const platform::ProcessResetHook hook([] { platform::unhook(h); });
    return h;
}

// Adds a prompt to those asked when the leaderboard slides in. One joined with first goes ahead of
// all earlier ones: joining A, then B, then C with first gives C, A, B.
void McHome_iOS_iPhone::joinPendingPrompt(const platform::WiringKey& key, const std::string& name,
                                          std::function<void()> prompt, bool first) {
    auto& p = pending();
    // A name already joined is dropped, and its prompt with it; the earlier prompt keeps its
    // place.
    if (!p.joined.insert(name).second) return;
    if (first)
        p.queue.push_front(std::move(prompt));
    else
        p.queue.push_back(std::move(prompt));
    // Each join installs the same function, which reads the shared queue when it runs and so
    // covers prompts joined later. Running doesn't empty the queue, so each prompt is called at
    // every slide-in and must decide for itself whether to ask.
    pendingPrompts().install(key, [] {
        // A copy: a prompt may open a screen that asks again.
        const auto queue = pending().queue;
        for (const auto& ask : queue) ask();
    });
}

void McHome_iOS_iPhone::takeLeaderboardOut() {
    if (!m_leaderBoard || !m_leaderBoard->visible()) return;
    // A slide-in still running would go on moving the board after it is parked off the left side
    // below, so it is stopped first.
    platform::Tween::killTweensOf(platform::TweenTarget(m_leaderBoard.get()));
    m_leaderBoard->setVisible(false);
    m_leaderBoard->setX(-UI::SIZE_NORMAL.x);
}

// Sends HUD_DATA_CHANGED before showing, but only for the first show after the flag was set; later
// shows reuse what the HUD has.
void McHome_iOS_iPhone::showHud(int mode) {
    if (!m_hud) return;
    if (m_refreshHUDAutomatically) {
        PlayerManager::send(PlayerEvent::HUD_DATA_CHANGED);
        m_refreshHUDAutomatically = false;
    }
    m_hud->customizedShow(mode);
}

void McHome_iOS_iPhone::hideHud() {
    if (m_hud) m_hud->hide();
}
void McHome_iOS_iPhone::showBottomBar() {
    if (m_hudBelow) m_hudBelow->show();
}
void McHome_iOS_iPhone::hideBottomBar() {
    if (m_hudBelow) m_hudBelow->hide();
}
// The visibility checks here and in hideSelection() make repeated calls harmless: show() and
// hide() run only on a real change.
void McHome_iOS_iPhone::showSelection() {
    if (m_powerUpSelection && !m_powerUpSelection->visible()) m_powerUpSelection->show();
}
void McHome_iOS_iPhone::hideSelection() {
    if (m_powerUpSelection && m_powerUpSelection->visible()) m_powerUpSelection->hide();
}

// Works as a toggle between the leaderboard and the selection; in the home-screen and score-dialog
// states a click does nothing.
void McHome_iOS_iPhone::onPlayClick(platform::Event*) {
    if (m_uiState == UI_STATE_LEADERBOARD)
        setUIState(UI_STATE_POWERUPSELECTION);
    else if (m_uiState == UI_STATE_POWERUPSELECTION)
        setUIState(UI_STATE_LEADERBOARD);
}

// The parts are shown by setUIState(), not here: this call only brings up the banner ad, for
// players who are not new, and ignores its argument.
void McHome_iOS_iPhone::show(bool) {
    if (!GameModelManager::userIsNew() && tutorialOver()) AdManager::getInstance().showBannerAd();
}

// Hides the page's bars, records the picks, starts the board, then takes the parts off the page.
void McHome_iOS_iPhone::startRound(const std::vector<std::string>& picks) {
    Sounds::play(Sounds::NAME_UI_PLAY_BUTTON_SOUND);
    Sounds::stop(Sounds::NAME_UI_HOMEPAGE_BACKGROUND_SOUND);
    GemBoxModel::setClickable(false);
    hideHud();
    hideBottomBar();
    // Empty slots are dropped, so picks of "", "ScrambleBomb", "" become a list of one.
    auto chosen = std::make_shared<std::vector<std::string>>();
    for (auto& p : picks)
        if (!p.empty()) chosen->push_back(p);
    // Must be set before startGame(), so that the starting round finds this round's picks and not
    // the last one's.
    GemBoxModel::choicePowerUps = chosen;
    if (std::find(chosen->begin(), chosen->end(), "ScrambleBomb") != chosen->end())
        AchievementManager::getInstance().checkShuffleSelect();
    if (Global::gameBoard) Global::gameBoard->startGame();
    removeAllChildInMcHome();
}

void McHome_iOS_iPhone::leaveForRound() {
    removeAllChildInMcHome();
    // The first screen is taken off only if it is attached somewhere; it is hidden as well, so it
    // doesn't count as visible in onSyncDataAgain().
    if (auto screen = firstScreen(); screen && screen->parent()) {
        screen->setVisible(false);
        screen->parent()->removeChild(screen.get());
    }
}

// Hides the parts but leaves them attached and the state unchanged, unlike
// removeAllChildInMcHome().
void McHome_iOS_iPhone::clearMcHome() {
    takeLeaderboardOut();
    hideHud();
    hideBottomBar();
    hideSelection();
}

// Only detaches: the shared pointers keep the parts alive with their listeners, ready for initMC()
// to add again. The parent check skips a part that is not on this page.
void McHome_iOS_iPhone::removeAllChildInMcHome() {
    for (platform::DisplayObject* p : std::initializer_list<platform::DisplayObject*>{
             m_hud.get(), m_hudBelow.get(), m_powerUpSelection.get(), m_leaderBoard.get()})
        if (p && p->parent() == this) removeChild(p);
}

// Leaves m_uiState alone on purpose of the pair: revertUI() reads it to put back what was hidden
// here.
void McHome_iOS_iPhone::clearUIWhenClickSettingButton() {
    if (m_uiState == UI_STATE_LEADERBOARD) {
        takeLeaderboardOut();
        hideHud();
    } else if (m_uiState == UI_STATE_POWERUPSELECTION) {
        hideSelection();
        hideHud();
    }
}

void McHome_iOS_iPhone::revertUI() {
    if (m_uiState == UI_STATE_LEADERBOARD) {
        achievementOrLeaderboard();
    } else if (m_uiState == UI_STATE_POWERUPSELECTION) {
        showHud(HUD_iOS_iPhone::SHOW_TREASURE);
        showSelection();
    } else if (m_uiState == UI_STATE_HOMESCREEN) {
        // The player's data was reset when the logout happened; nothing is
        // reset or saved here, however much later this runs.
        hideBottomBar();
        if (auto screen = firstScreen()) screen->show();
    }
}

// Gives null for an unknown name and for a part not fetched yet, so callers treat both the same
// way.
platform::DisplayObjectContainer* McHome_iOS_iPhone::partByName(const std::string& name) const {
    if (name == HUD_NAME) return m_hud.get();
    if (name == HUD_BELOW_NAME) return m_hudBelow.get();
    if (name == POWERUPSELECTION_NAME) return m_powerUpSelection.get();
    if (name == LEADERBOARD_NAME) return m_leaderBoard.get();
    return nullptr;
}

// Switches all parts off first, then the named ones on. With only HUD_NAME in the list, the HUD
// alone takes input; with a null list, nothing does.
void McHome_iOS_iPhone::enableSomePartCanBeClick(const std::vector<std::string>* names) {
    for (auto& n : m_partNames)
        if (auto* p = partByName(n); p && p->parent() == this) setInput(p, false);
    if (!names) return;
    for (auto& n : *names)
        if (auto* p = partByName(n); p && p->parent() == this) setInput(p, true);
}

void McHome_iOS_iPhone::enableAllPartCanBeClick() {
    for (auto& n : m_partNames)
        if (auto* p = partByName(n); p && p->parent() == this) setInput(p, true);
}

bool McHome_iOS_iPhone::partTakesInput(const std::string& name) const {
    auto* p = partByName(name);
    return p && p->mouseEnabled() && p->mouseChildren();
}

// The state alone is not enough, because opening the settings or the achievement view takes the
// board out while the state stays the same.
bool McHome_iOS_iPhone::leaderboardShown() const {
    return m_uiState == UI_STATE_LEADERBOARD && m_leaderBoard && m_leaderBoard->visible();
}

// ---- The social session.

void McHome_iOS_iPhone::onLogon() {
    // Kept so that onLogout() can tell whether the session has really moved on to another user.
    m_loggedQid = FacebookManager::getInstance().qid;
    startLoginSync();
    auto& track = TrackManager::getInstance();
    track.associate("fb_connect", Defines::appVersion, Defines::platformOS, Defines::deviceType);
    // An id that doesn't parse as a number comes back as NaN and is sent as 0.
    const double anonymous = platform::toNumber(QIDManager::getAQID().value_or(""));
    track.associate("snuid_device_mapping", Defines::AnonymousId, "", "", "", std::isnan(anonymous) ? 0 : anonymous);
    auto& fb = FacebookManager::getInstance();
    track.demographic({"0", fb.myFirstName, fb.myLastName, fb.myName, fb.mySex, fb.myLocale});
}

void McHome_iOS_iPhone::startLoginSync() {
    TestTimer::getInstance().markSyncStart();
    LoadingViewManager::getInstance().showLoading();
    auto& hub = PlayerManager::getInstance();
    // Drops the listeners of an earlier login, so one outcome isn't handled twice. The new ones
    // are connected before the save below, so that an outcome sent at once is still heard.
    m_syncConns.clear();
    m_syncPending = true;
    m_syncConns += hub.addEventListener(PlayerEvent::SYNC_SUCCESS, [this](platform::Event&) { onSyncSuccess(); });
    // Busy is no failure: the save in flight lands and the merge goes after it.
    m_syncConns += hub.addEventListener(PlayerEvent::SYNC_BUSY, [this](platform::Event&) {
        TestTimer::getInstance().markSyncFinish("Busy");
        PlayerManager::send(PlayerEvent::ACHIEVEMENT_DATA_CHANGED);
        syncAfterTheSaveInFlight();
    });
    // A new account's first merge ends early while its upload goes: once that
    // has landed, the merge goes again and finds the copy. Only a second early
    // end tells the player.
    m_returnRetried = false;
    m_syncConns += hub.addEventListener(PlayerEvent::SYNC_RETURN, [this](platform::Event&) {
        if (m_returnRetried) {
            onSyncTrouble(PlayerEvent::SYNC_RETURN);
            return;
        }
        m_returnRetried = true;
        syncAfterTheSaveInFlight();
    });
    for (const char* t : {PlayerEvent::SYNC_FAIL}) {
        const std::string type = t;
        m_syncConns += hub.addEventListener(t, [this, type](platform::Event&) {
            // The merge that was in flight at the login ends for the user
            // before it (its identity no longer holds): not this sync's
            // outcome, which its own merge, once that one has gone, brings.
            if (m_mergeBeforeLogin) return;
            onSyncTrouble(type);
        });
    }
    // Read before this login's own save starts, as afterwards a busy state could no longer be told
    // apart from that save.
    m_mergeBeforeLogin = engine::ModelManager::getInstance().blobSavingIsBusyState();
    if (m_mergeBeforeLogin) syncAfterTheSaveInFlight();
    GameModelManager::forceSaveUserBlob();
}

// Polls until no save is in flight, then forces one. At most one timer waits at a time, so several
// busy or early-return events lead to a single retry.
void McHome_iOS_iPhone::syncAfterTheSaveInFlight() {
    if (m_busyTimer) return;
    m_busyTimer = platform::setTimeout(
        [this] {
            // Cleared first, or the call below that waits again would return at its guard and the
            // polling would stop.
            m_busyTimer = 0;
            // The sync may have succeeded while the timer was waiting; then there is nothing left
            // to retry.
            if (!m_syncPending) return;
            if (engine::ModelManager::getInstance().blobSavingIsBusyState()) {
                syncAfterTheSaveInFlight();
            } else {
                // From here a SYNC_FAIL belongs to this login's own merge, so it must no longer be
                // ignored.
                m_mergeBeforeLogin = false;
                GameModelManager::forceSaveUserBlob();
            }
        },
        BUSY_RETRY_MS);
}

void McHome_iOS_iPhone::onSyncSuccess() {
    // Later saves send the same events, and without this each would be handled as a login outcome
    // again.
    m_syncConns.clear();
    m_syncPending = false;
    m_mergeBeforeLogin = false;
    TestTimer::getInstance().markSyncFinish("Success");
    AchievementManager::getInstance().canCheckWeeklyTournament = true;
    PlayerManager::send(PlayerEvent::ACHIEVEMENT_DATA_CHANGED);
    LoadingViewManager::getInstance().hideLoading();
    if (auto screen = firstScreen()) screen->close();
    // A trouble notice may still be open from an earlier attempt; it is closed because the sync it
    // offers to retry has now succeeded.
    if (m_syncNotice) {
        NativeDialogManager::getInstance().dismissDialog(m_syncNoticeId);
        m_syncNotice = false;
    }
    auto& incentive = FBConnectionIncentiveManager::instance();
    incentive.setPromoTime();
    if (!incentive.hasLoginedFacebook()) {
        // Recorded along with the grant, so later syncs skip this block and the energy is given
        // only for the first login.
        incentive.recordLoginFacebook();
        if (Global::player) Global::player->addEnergy(REWARD_ENERGY_NUM, "earn|incentive");
        TrackManager::getInstance().economy("energy", REWARD_ENERGY_NUM, "", "earn", "fb_incentive");
        PlayerManager::send(PlayerEvent::ENERGY_CHANGED);
        // The success dialog is held back while a round is running or the game is still starting,
        // but the energy has been added by then either way.
        if (Global::initComplete && !GameModelManager::userIsNew() && tutorialOver() && !roundRunning()) {
            if (auto& success = loginSuccessDialog()) success();
        }
        if (!Global::initComplete || GameModelManager::userIsNew() || !tutorialOver()) return;
    }
    // The option is stored on the player, so the install is tracked once and not at each login.
    if (Global::player && !Global::player->getOption(Defines::FB_HAS_RECORD_INSTALL)) {
        TrackManager::getInstance().install("");
        Global::player->setOption(Defines::FB_HAS_RECORD_INSTALL, true);
    }
    if (Global::player && Global::player->getOption(Defines::ANDROID_HAS_PAID))
        AdManager::getInstance().hideBannerAd();
    else
        AdManager::getInstance().showBannerAd();
}

// Leaves the sync listeners connected and m_syncPending set, so that a retry from the notice is
// still followed to its outcome.
void McHome_iOS_iPhone::onSyncTrouble(const std::string& type) {
    TestTimer::getInstance().markSyncFinish(type == PlayerEvent::SYNC_RETURN ? "Return" : "Fail");
    engine::ErrorManager::addError("McHome_iOS_iPhone.loginSync " + type);
    onSyncDataAgain();
}

// The loading view goes first, even if a notice is already open; only one notice is shown at a
// time.
void McHome_iOS_iPhone::onSyncDataAgain() {
    LoadingViewManager::getInstance().hideLoading();
    if (m_syncNotice) return;
    m_syncNotice = true;
    auto again = [this] {
        m_syncNotice = false;
        auto screen = firstScreen();
        // The player may have left the first screen before answering. The retry, with its loading
        // view, then doesn't start.
        if (screen && screen->visible() && screen->stage()) {
            LoadingViewManager::getInstance().showLoading();
            GameModelManager::forceSaveUserBlob();
        }
    };
    auto& dialogs = NativeDialogManager::getInstance();
    // Unanswered (the system closed it, or its time-out): a later trouble may ask again.
    dialogs.setHandler(again, [this] { m_syncNotice = false; });
    // The id is kept so that onSyncSuccess() can dismiss the notice.
    m_syncNoticeId = dialogs.showOneButtonDialog(QLocalization::QLoc::t("Dialogs", "SyncDataAgain_title"),
                                                 QLocalization::QLoc::t("Dialogs", "SyncDataAgain"));
}

void McHome_iOS_iPhone::onLogout() {
    // The session has switched to the device's anonymous user: that user,
    // and only that one, starts again as a new player, now.
    if (GameModelManager::loggedInUserId() != m_loggedQid || m_loggedQid.empty()) GameModelManager::resetUserBlob();
    m_loggedQid.clear();
    // Set directly rather than through setUIState(), so nothing on screen changes yet; the first
    // screen opens when revertUI() next runs.
    m_uiState = UI_STATE_HOMESCREEN;
    if (m_hudBelow && m_hudBelow->parent() == this) m_hudBelow->onCloseTpPress();
    AdManager::getInstance().hideBannerAd();
}

// Returned by reference so the action can be replaced; an empty function turns the dialog off, as
// onSyncSuccess() checks before calling. A process reset restores the default, which queues the
// dialog through PopupManager.
std::function<void()>& McHome_iOS_iPhone::loginSuccessDialog() {
    static const auto queue = [] { PopupManager::getInstance().oldShowDialog("FBLoginSuccessDialog", true, {}); };
    static std::function<void()> f = queue;
    static const platform::ProcessResetHook hook([] { loginSuccessDialog() = queue; });
    return f;
}

}  // namespace qrx
