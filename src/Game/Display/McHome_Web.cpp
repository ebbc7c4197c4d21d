/*
 * Runs the web home page, from its appearance to the start of a round. takeParts collects the
 * shared controls from the registry and is repeated until their art has arrived; show and hide
 * bring the page up and take it down. One call-to-action is up at a time, either a goal card or
 * the aspiration panel, and m_callToActionDialog remembers it. play hides the page and opens the
 * power-up selection, whose confirmation starts the round. Deferred callbacks hold a weak pointer
 * to m_alive, so they do nothing once the page is gone.
 */
#include "Game/Display/McHome_Web.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "Engine/Classes/SocialNetwork.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Managers/IdleTaskQueue.h"
#include "Engine/Managers/PopupQueueManager.h"
#include "Engine/Managers/StatsManager.h"
#include "Game/Classes/DAPI.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/Goal.h"
#include "Game/Classes/Player.h"
#include "Game/Classes/WeeklyPrize.h"
#include "Game/Display/Dialogs/Aspiration/AspirationDialog.h"
#include "Game/Display/Dialogs/Aspiration/GoalCards.h"
#include "Game/Display/Dialogs/Aspiration/GoalMath.h"
#include "Game/Display/Dialogs/DisplayTweens.h"
#include "Game/Display/Dialogs/PowerUpSelection/Web/PowerUpSelectionDialog.h"
#include "Game/Display/Dialogs/Score/ScoreDialog.h"
#include "Game/Display/Dialogs/SocialFID/SocialFIDBar.h"
#include "Game/Display/Dialogs/hud/HUD.h"
#include "Game/Display/HomeWeb/HomeControls.h"
#include "Game/Display/LeaderBoard3/LeaderBoard3.h"
#include "Game/Display/UIManager.h"
#include "Game/Display/ui/UI.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/Managers/DialogCount.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Managers/NativeDialog.h"
#include "Game/Managers/PlayerManager.h"
#include "Game/Managers/StatsTrackingManager.h"
#include "Game/Managers/Viral/RequestBase.h"
#include "Game/Models/SeenFlagDefinitions.h"
#include "Game/Sounds/Sounds.h"
#include "QLocalization/QLoc.h"
#include "config/ClassRegistry.h"
#include "config/GameClassFactory.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "config/MathUtil.h"
#include "norvo2/rad/buttons/QButton.h"
#include "norvo2/rad/buttons/QButtonEvent.h"
#include "platform/core/Singleton.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/Ease.h"

namespace qrx {

namespace {
constexpr uint32_t PLATE = 0x6B3F1D, INK = 0xFFF4D6, PLAY_PLATE = 0x3E8E2F;

double now() { return static_cast<double>(platform::getTimer()); }

// Prefers the instance currently shown and asks the registry only when there is none.
std::shared_ptr<ScoreDialog> scoreDialog() {
    // An absent score dialog (its art not in yet) counts as not showing.
    auto d = ScoreDialog::M_CURRENT_SHOWN_INSTANCE();
    if (d) return d;
    if (!Global::uiManager) return nullptr;
    return std::dynamic_pointer_cast<ScoreDialog>(UIManager::getInstance().getSingleDialog("ScoreDialog"));
}

platform::TweenVars ease(double (*fn)(double), std::function<void()> done = nullptr, double delay = 0) {
    platform::TweenVars v;
    v.ease = fn;
    v.delay = delay;
    v.onComplete = std::move(done);
    return v;
}
}  // namespace

// One set of callbacks shared by all pages. The hook, registered on the first call, empties it on
// a process reset so that callbacks from before do not carry over.
McHome_Web::Actions& McHome_Web::actions() {
    static Actions a;
    static const platform::ProcessResetHook hook([] { actions() = Actions(); });
    return a;
}

McHome_Web::McHome_Web() {
    setName("McHome");
    m_flyingObjContainer = std::make_shared<FlyingObjContainer>();
    m_logo = EmbeddedArt::getAssetInstance("Logo");
    takeParts();
    // Nothing of the page's own shows before its first show: a new player's
    // guided round comes first.
    for (platform::DisplayObject* own :
         {static_cast<platform::DisplayObject*>(m_playBtn.get()),
          static_cast<platform::DisplayObject*>(m_plainPlay.get()),
          static_cast<platform::DisplayObject*>(m_gifts.get()), static_cast<platform::DisplayObject*>(m_invite.get())})
        if (own) own->setVisible(false);
    Sounds::setSoundManagerMusic();
    Sounds::setSoundManagerSFX();
    // With the goal cards, this week's list arriving schedules a choice.
    m_weekList = DAPI::webLists().homeLeaderboardRebuilt.add([this] {
        if (!panelOn()) delayShowingCallToActionDialog();
    });
}

// Callbacks test whether m_alive has expired, not the value stored in it.
McHome_Web::~McHome_Web() { *m_alive = false; }

bool McHome_Web::aspirationEnabled() { return GameConfig::ENABLE_ASPIRATION_DIALOG; }

// Needs both the setting and the dialog itself, so until the panel's art has been taken the page
// behaves as it does with goal cards.
bool McHome_Web::panelOn() const { return aspirationEnabled() && m_aspirationDialog; }

bool McHome_Web::scoreDialogShowing() {
    auto d = scoreDialog();
    return d && d->IsShowed();
}

// False also when there is no dialog at all, so callers ask scoreDialogShowing first before
// reading it as "rewards still pending".
bool McHome_Web::scoreDialogCollected() {
    auto d = scoreDialog();
    return d && d->IsCollected();
}

platform::DisplayObjectContainer* McHome_Web::flyingObjContainer() const { return m_flyingObjContainer.get(); }

// Can be called again at any time: it takes only what is still missing. The constructor, show and
// showPlayButton call it, so a control whose art arrives late joins the page at the next of these.
void McHome_Web::takeParts() {
    // With neither a manager nor a class factory there is no registry to ask, and get returns null
    // for each part.
    const bool registry = static_cast<bool>(Global::uiManager) || GameClassFactory::hasInstance();
    auto get = [registry](const char* cls) -> std::shared_ptr<platform::DisplayObject> {
        if (!registry) return nullptr;
        return UIManager::getInstance().getSingleDialog(cls);
    };
    std::weak_ptr<bool> alive = m_alive;
    auto onPlay = [this, alive](platform::Event&) {
        if (!alive.expired()) play();
    };
    // The registry's shared parts: each is taken once, placed, wired and added.
    struct Part {
        const char* cls;
        // A failed cast in take leaves the member null, so missing stays true and the part is
        // tried again on the next pass.
        std::function<bool()> missing;
        std::function<bool(const std::shared_ptr<platform::DisplayObject>&)> take;  ///< false: not its kind
    };
    const Part parts[] = {
        {"HUD", [this] { return !m_hud; },
         [this](const auto& o) {
             if (!(m_hud = std::dynamic_pointer_cast<HUD>(o))) return false;
             m_hud->followPlayerHub();
             return true;
         }},
        {"SettingsMenu", [this] { return !m_settingsMenu; },
         [this](const auto& o) {
             if (!(m_settingsMenu = std::dynamic_pointer_cast<SettingsMenu>(o))) return false;
             m_settingsMenu->setX(MENU_X);
             m_settingsMenu->setY(MENU_Y);
             m_settingsMenu->setAlpha(0);
             m_settingsMenu->setMouseEnabled(false);
             m_settingsMenu->setMouseChildren(false);
             return true;
         }},
        {"PlayComponent", [this] { return !m_playBtn; },
         [this, onPlay](const auto& o) {
             if (!(m_playBtn = std::dynamic_pointer_cast<PlayComponent>(o))) return false;
             m_playBtn->setName(PLAY);
             m_playBtn->setX(PLAY_X);
             m_playBtn->setY(PLAY_Y);
             if (m_playBtn->btn) {
                 m_playBtn->btn->setText(QLocalization::QLoc::t("Dialogs", LOCALE_KEYS[0]));
                 m_partConns += m_playBtn->btn->addEventListener(norvo2::QButtonEvent::RELEASE, onPlay);
             }
             // The real control takes over from the plain button, which is hidden and renamed
             // because PLAY now names the real one.
             if (m_plainPlay) {
                 m_plainPlay->setVisible(false);
                 m_plainPlay->setName("homePlainPlay");
             }
             // Makes this same pass run m_initPosition again, now with Play included.
             m_positioned = false;
             return true;
         }},
        {"AspirationDialog", [this] { return !m_aspirationDialog; },
         [this, onPlay](const auto& o) {
             if (!(m_aspirationDialog = std::dynamic_pointer_cast<AspirationDialog>(o))) return false;
             m_aspirationDialog->setVisible(false);
             // Parked one full width to the left, just outside the page.
             m_aspirationDialog->setX(-m_aspirationDialog->width());
             m_aspirationDialog->setY(ASPIRATION_Y);
             if (auto b = m_aspirationDialog->playButton)
                 m_partConns += b->addEventListener(norvo2::QButtonEvent::RELEASE, onPlay);
             return true;
         }},
        {"SocialFIDBar", [this] { return !m_socialFIDBar; },
         [this](const auto& o) {
             if (!(m_socialFIDBar = std::dynamic_pointer_cast<SocialFIDBar>(o))) return false;
             m_socialFIDBar->setVisible(false);
             m_socialFIDBar->setX(-m_socialFIDBar->width());
             return true;
         }},
    };
    bool added = false;
    auto takePart = [&](const Part& part) {
        if (!part.missing()) return;
        auto o = get(part.cls);
        if (!o || !part.take(o)) return;
        addChild(o);
        added = true;
    };
    if (m_logo && m_logo->parent() != this) {
        // Over the play area left of the side panel.
        m_logo->setX(std::max(0.0, (LeaderBoard3::GLOBAL_X - m_logo->width()) / 2));
        m_logo->setY(LOGO_Y);
        addChild(m_logo);
        added = true;
    }
    if (!m_leaderBoard) initLeaderBoard();
    for (const auto& part : parts) takePart(part);
    // Tested only after the registry has been asked, so the plain button is made just when the
    // real control did not come.
    if (!m_playBtn && !m_plainPlay) {
        // Without the Play control's art: a plain Play of the page's frame.
        const double w = UI::SIZE_NORMAL.x, h = UI::SIZE_NORMAL.y;
        m_plainPlay = NativeDialog::button({PLAY, QLocalization::QLoc::t("Dialogs", LOCALE_KEYS[0]), w / 2 - 110,
                                            h - 150, 220, 64, 16, PLAY_PLATE, INK, 16, 26},
                                           [this] { play(); });
        addChild(m_plainPlay);
        added = true;
    }
    if (m_cards.size() < std::size(CARD_CLASSES)) m_cards.resize(std::size(CARD_CLASSES));
    // Each card has its own slot, so one card whose art is late does not hold up the others. The
    // slot number decides which checks in cardQualifies apply.
    for (size_t i = 0; i < m_cards.size(); ++i)
        takePart({CARD_CLASSES[i], [this, i] { return !m_cards[i]; },
                  [this, i](const auto& o) {
                      // The cast goes to a local first, so the slot is written only with a card of
                      // the right kind.
                      auto c = std::dynamic_pointer_cast<GoalCard>(o);
                      if (!c) return false;
                      // A card takes the score dialog's place.
                      c->setAlpha(0);
                      c->setVisible(false);
                      c->setX(ScoreDialog::SHOW_X);
                      c->setY(ScoreDialog::SHOW_Y);
                      c->stopAllMovieClip();
                      m_cards[i] = c;
                      return true;
                  }});
    if (!m_gifts) {
        // The free-gift picker and the invitation selector, by the sound menu.
        auto t = [](const char* key) { return QLocalization::QLoc::t("Dialogs", key); };
        m_gifts = NativeDialog::button({GIFTS, t(LOCALE_KEYS[1]), 110, MENU_Y - 2, 150, 38, 10, PLATE, INK, 10, 16},
                                       [] { actions().gifts(); });
        m_invite = NativeDialog::button({INVITE, t(LOCALE_KEYS[2]), 270, MENU_Y - 2, 150, 38, 10, PLATE, INK, 10, 16},
                                        [] { actions().invite(); });
        addChild(m_gifts);
        addChild(m_invite);
        added = true;
    }
    // Adding a child again moves it to the top, which keeps flying objects above the parts added
    // in this pass.
    if (added || m_flyingObjContainer->parent() != this) addChild(m_flyingObjContainer);  // always on top
    if (!m_positioned) m_initPosition();
    // Done once per page, as soon as both the board and the real Play exist. It follows
    // m_initPosition so that endPositions already knows where Play rests; PLAY_X and PLAY_Y are
    // only the fallback.
    if (!m_particlesPrepared && Global::gameBoard && m_playBtn) {
        m_particlesPrepared = true;
        Global::gameBoard->showParticleAtPos(UI::SIZE_NORMAL.x / 2, 25, HOME_PARTICLE);
        auto end = endPositions.find(m_playBtn);
        const platform::Point at = end != endPositions.end() ? end->second : platform::Point{PLAY_X, PLAY_Y};
        Global::gameBoard->showParticleAtPos(at.x + m_playBtn->width() / 2, at.y + m_playBtn->height() / 2,
                                             PLAY_PARTICLE);
    }
}

void McHome_Web::m_initPosition() {
    m_positioned = true;
    std::vector<Child> onScreen;
    if (m_logo) onScreen.push_back(m_logo);
    if (m_playBtn) onScreen.push_back(m_playBtn);
    getEndPositionAll(onScreen);
    // The logo slides in from the left: one 300 wide starts at x -600 and ends at the place
    // takeParts gave it.
    if (m_logo) initPositions[m_logo] = {-2 * m_logo->width(), m_logo->y()};
    // Play never moves: it is only shown or hidden.
    if (m_playBtn) initPositions[m_playBtn] = endPositions[m_playBtn];
}

// The page's own Play control: the inner button when the art has one, else the whole component,
// else the plain button. The pointer stays owned by the page.
platform::DisplayObject* McHome_Web::ownPlay() const {
    if (m_playBtn)
        return m_playBtn->btn ? static_cast<platform::DisplayObject*>(m_playBtn->btn.get()) : m_playBtn.get();
    return m_plainPlay.get();
}

// The aspiration panel carries its own Play button, which takes precedence while the panel is
// visible.
platform::DisplayObject* McHome_Web::playTarget() const {
    if (m_aspirationDialog && m_aspirationDialog->visible() && m_aspirationDialog->playButton)
        return m_aspirationDialog->playButton.get();
    return ownPlay();
}

// Covers the page's own Play controls only; the button on the aspiration panel is not touched.
void McHome_Web::playButtonInput(bool on) {
    if (m_playBtn) {
        m_playBtn->setMouseEnabled(on);
        m_playBtn->setMouseChildren(on);
    }
    if (m_plainPlay) m_plainPlay->setMouseEnabled(on);
}

// ---- show and hide ------------------------------------------------------------

void McHome_Web::show(bool refreshLeaderboard) {
    // Parts come first, so that art which arrived since the last call is in place before anything
    // is shown or animated.
    takeParts();
    // Set early because delayShowingCallToActionDialog and showAspirationDialog, both reached from
    // here, give up when it is false.
    m_isShown = true;
    setVisible(true);
    // Two clocks start together: m_lastTime for the idle watch and m_showTime for the delay before
    // the first card.
    m_lastTime = m_showTime = now();
    if (Global::startIdle) {
        engine::GlobalEngine::lastInputTick = static_cast<int64_t>(now());
        startIdleWatch();
    }
    showHUD();
    showSettingsMenu();
    // A button appears only when its action has been installed, since a press would otherwise lead
    // nowhere.
    if (m_gifts) m_gifts->setVisible(actions().gifts.installed());
    if (m_invite) m_invite->setVisible(actions().invite.installed());

    // Play shows unless the score dialog is still handing out the round's
    // rewards, or the aspiration panel carries it.
    auto* play = m_playBtn ? static_cast<platform::DisplayObject*>(m_playBtn.get()) : m_plainPlay.get();
    // While rewards are pending Play is hidden; once they are collected its state is left as it
    // is. The logo gives way to the score dialog in both cases.
    if (scoreDialogShowing()) {
        if (play && !scoreDialogCollected()) play->setVisible(false);
        if (m_logo) m_logo->setAlpha(0);
    } else {
        if (play) play->setVisible(true);
        if (m_logo) m_logo->setAlpha(1);
    }
    std::weak_ptr<bool> alive = m_alive;
    // Play accepts input only when the animation has ended and the page is still up; a hide in
    // between has already switched the input off and must keep it off.
    showAppearAnimation(0, 0.5, 0.1, platform::Ease::cubicOut, "sequence", [this, alive] {
        if (!alive.expired() && m_isShown) playButtonInput(true);
    });
    if (Global::gameBoard) Global::gameBoard->startParticles();
    if (auto* lb = LeaderBoard3::getInstance()) lb->show();

    if (!Global::firstPlay && scoreDialogShowing() && !scoreDialogCollected())
        platform::Tween::delayedCall(0.6, [] {
            // The dialog and the HUD are looked up again after the 0.6 seconds, since either may
            // have gone by then.
            if (auto d = scoreDialog()) d->addBonuses();
            if (auto hud = HUD::current()) hud->showHUDTreasurebyExternal();
        });
    // Overrides the visibility set above, because the panel brings its own Play button and takes
    // the logo's place.
    if (panelOn()) {
        if (play) play->setVisible(false);
        if (m_logo) m_logo->setVisible(false);
    }
    // With a refresh and no panel, no card is scheduled here: the arriving list does that through
    // the listener set in the constructor, so the choice is made on fresh data. Without a refresh
    // nothing will arrive, so it is scheduled directly.
    if (refreshLeaderboard) {
        DAPI::queryLeaderboardByScore();
        DAPI::queryLeaderboardByKalith();
        if (panelOn()) checkToShowAspirationDialog();
    } else if (panelOn()) {
        checkToShowAspirationDialog();
    } else {
        delayShowingCallToActionDialog();
    }
}

void McHome_Web::hide() {
    // Input goes off first, so a second press during the animation cannot start another round.
    playButtonInput(false);
    m_isShown = false;
    stopIdleWatch();
    // The card is hidden but still remembered, so the next choice tries the same card before any
    // other.
    if (m_callToActionDialog) hideCallToAction(m_callToActionDialog);
    showDisappearAnimation(0, 0.5, 0.1, platform::Ease::cubicIn, "sequence");
    if (Global::gameBoard) Global::gameBoard->hideParticles();
    if (auto* ui = dynamic_cast<UI_iOS_iPhone*>(Global::ui.get())) ui->disappearScoreBoard();
    if (auto* lb = LeaderBoard3::getInstance()) lb->hide();
    // Play comes back with the page, or with the score dialog's hand-over.
    if (m_playBtn) m_playBtn->setVisible(false);
    if (m_plainPlay) m_plainPlay->setVisible(false);
    if (m_gifts) m_gifts->setVisible(false);
    if (m_invite) m_invite->setVisible(false);
}

void McHome_Web::showHUD() {
    if (!m_hud) return;
    // Sent before the HUD shows, so that it comes up with current figures.
    if (m_refreshHUDAutomatically) PlayerManager::send(PlayerEvent::HUD_DATA_CHANGED);
    m_hud->show();
}

void McHome_Web::hideHUD() {
    if (m_hud) m_hud->hide();
}

void McHome_Web::showSettingsMenu() {
    if (m_settingsMenu) m_settingsMenu->show();
}

void McHome_Web::hideSettingsMenu() {
    if (m_settingsMenu) m_settingsMenu->hide();
}

void McHome_Web::hideSocialFIDBar() {
    if (m_socialFIDBar) m_socialFIDBar->hide();
}

// Brings Play back after a round without a full show. With the panel on, the panel comes up after
// two seconds instead of Play; otherwise Play fades in and a goal card may follow after two
// seconds.
void McHome_Web::showPlayButton() {
    takeParts();
    m_refreshHUDAutomatically = true;
    std::weak_ptr<bool> alive = m_alive;
    if (panelOn()) {
        platform::Tween::delayedCall(2, [this, alive] {
            if (!alive.expired()) showAspirationDialog();
        });
        return;
    }
    auto play = m_playBtn ? std::static_pointer_cast<platform::DisplayObject>(m_playBtn)
                          : std::static_pointer_cast<platform::DisplayObject>(m_plainPlay);
    if (play) {
        // Input stays off during the half-second fade and returns when it completes.
        playButtonInput(false);
        play->setAlpha(0);
        play->setVisible(true);
        displaytween::to(play, 0.5, {{"alpha", 1}}, ease(platform::Ease::cubicIn, [this, alive] {
                             if (!alive.expired()) playButtonInput(true);
                         }));
    }
    platform::Tween::delayedCall(2, [this, alive] {
        if (!alive.expired()) checkToShowCallToActionDialog();
    });
}

// A visible card or aspiration panel counts as Play being shown. The real control is judged by its
// own visibility, while the plain button also needs the page to be up.
bool McHome_Web::isPlayButtonShown() const {
    if (m_callToActionDialog && m_callToActionDialog->visible()) return true;
    if (m_playBtn) return m_playBtn->visible();
    return m_plainPlay && m_plainPlay->visible() && m_isShown;
}

// ---- Play -----------------------------------------------------------------------

void McHome_Web::startRoundAtOnce(const std::vector<std::string>& picks) {
    auto* board = Global::gameBoard;
    // Skipped when the state is already set, so a round that counts as started is not put into
    // that state a second time.
    if (board && board->GameState() != GameBoard::GAME_STARTED) board->setGameState(GameBoard::GAME_STARTED);
    UI::startRoundWithPicks(picks);
}

// The page goes down at once, but the round waits: the selection dialog calls confirmed with the
// chosen power-ups, and onSelectionConfirmed starts it. When no selection can be shown, confirmed
// is called right here with an empty list.
void McHome_Web::play() {
    auto* player = Global::player.get();
    // Counted only until the first-play flag is set, so it measures new players.
    if (player && !player->getSeenFlag(SeenFlagDefinitions::SEEN_FLAG_FIRST_PLAY)) {
        engine::StatsManager::getInstance().milestone("play_button_click");
        engine::StatsManager::getInstance().sendStats(true);
    }
    Sounds::play(Sounds::NAME_UI_RED_KALITH_PLAY_SOUND);
    hide();
    engine::PopupQueueManager::getInstance().closeShownDialogs();
    std::weak_ptr<bool> alive = m_alive;
    // The selection can stay up longer than this page lives, hence the check before calling back.
    auto confirmed = [this, alive](const UI::PowerUpPicks& picks) {
        if (!alive.expired()) onSelectionConfirmed(picks);
    };
    // The selection comes up over the page; without its art the round starts at once.
    const bool selection = Global::ui && Global::uiManager && UI::current()->showPowerUpSelectDialog(confirmed);
    // Without a player the level counts as 0.
    const int level = player ? static_cast<int>(player->level()) : 0;
    if (GameConfig::ENABLE_SOCIAL_FRIENDS_IN_DIRT && level >= GameConfig::FRIEND_DRILL_LEVEL_LIMIT &&
        GameConfig::FRIEND_DRILL_MAX_NUM_PER_ROUND > 0) {
        // The friends bar goes with the selection, so it stays away when the round starts at once.
        if (m_socialFIDBar && selection) m_socialFIDBar->show();
    } else if (panelOn() && Global::gameBoard) {
        // Takes back what showAspirationDialog did when it hid this on the board.
        Global::gameBoard->setKalithVisible(true);
    }
    // Post-loading is started at most once per page, and not for a new user.
    if (!m_postLoadingStarted && !GameModelManager::userIsNew()) {
        m_postLoadingStarted = true;
        if (Global::uiManager) UIManager::getInstance().startPostLoading();
    }
    StatsTrackingManager::instance().onPlayBtnClicked();
    if (!selection) {
        Global::firstPlay = false;
        confirmed({});
    }
}

void McHome_Web::onSelectionConfirmed(const std::vector<std::string>& picks) {
    Sounds::play(Sounds::NAME_UI_PLAY_BUTTON_SOUND);
    Sounds::stop(std::string(Sounds::NAME_UI_HOMEPAGE_BACKGROUND_SOUND));
    hideSettingsMenu();
    hideHUD();
    tryToCloseCallToActionDialogOnGameStart();
    // Written before the round starts and on each start while the feature is on, so without a bar
    // the empty list clears the friends of the previous round.
    if (GameConfig::ENABLE_SOCIAL_FRIENDS_IN_DIRT)
        GemBoxModel::friendUidsWillHelp =
            m_socialFIDBar ? m_socialFIDBar->getFriendUidsCanHelp() : std::vector<std::string>{};
    startRoundAtOnce(picks);
}

// ---- goal cards -------------------------------------------------------------------

std::shared_ptr<norvo2::QBaseDialog> McHome_Web::card(size_t i) const {
    // The callers count through CARD_CLASSES, while m_cards gets its size in takeParts; an index
    // beyond it reads as a missing card.
    return i < m_cards.size() ? m_cards[i] : nullptr;
}

void McHome_Web::hideCallToAction(const std::shared_ptr<norvo2::QBaseDialog>& d) {
    if (!d) return;
    d->hide();
}

bool McHome_Web::callToActionVisible() const { return m_callToActionDialog && m_callToActionDialog->visible(); }

// More than a test: on success it also fills the card and shows it. A false result leaves the card
// as it was, so the caller can simply try another.
bool McHome_Web::cardQualifies(size_t i) {
    auto c = card(i);
    if (!c) return false;
    switch (i) {
        case 0: {
            auto& depths = GemBoxModel::depthOfSuperKaliths;
            if (depths.empty()) return false;
            // Sorts the shared list in place and offers the smallest depth: 40, 15, 30 gives 15.
            std::sort(depths.begin(), depths.end());
            // takeParts has only checked that this is a GoalCard, so the static cast here and in
            // the other cases relies on CARD_CLASSES keeping the order of this switch.
            std::static_pointer_cast<TryToCollectSuperKalith>(c)->setData(depths.front());
            break;
        }
        case 1: {
            auto& sn = engine::GlobalEngine::socialNetwork;
            const auto me = sn ? sn->getLoggedInUserId() : std::nullopt;
            auto above = me ? DAPI::getAbovePlayerAtScoreLeaderboard(*me) : std::nullopt;
            // Covers both a user who is not logged in and one with nobody above.
            if (!above) return false;
            std::static_pointer_cast<TryToPassFriend>(c)->setData(*above);
            break;
        }
        case 2: {
            // The ranking helper reads JSON, so the typed entries are copied into that form. A
            // rank of 0 or less counts as no ranking.
            nlohmann::json board = nlohmann::json::array();
            for (const auto& e : DAPI::leaderboardListByScore())
                board.push_back({{"qid", e.qid}, {"value", e.value}, {"rank", e.rank}, {"isNPC", e.isNPC}});
            const int rank = WeeklyPrize::getMyRanking(board);
            if (rank <= 0) return false;
            std::static_pointer_cast<TryToWinWeeklyPrize>(c)->setData(rank);
            break;
        }
        default: {
            auto goal = Goal::getGoalObject();
            if (!goal || !Global::player || !goalcard::levelGoalHalfWay(*goal, Global::player->getCurrentLevelXP()))
                return false;
            std::static_pointer_cast<TryToLevelUp>(c)->setData(goal);
            break;
        }
    }
    c->show();
    return true;
}

void McHome_Web::delayShowingCallToActionDialog() {
    auto* play = m_playBtn ? static_cast<platform::DisplayObject*>(m_playBtn.get()) : m_plainPlay.get();
    // With Play hidden, for example while rewards are pending or the panel is up, nothing is
    // scheduled.
    if (!m_isShown || !play || !play->visible()) return;
    double delay = 1;
    // The first time waits a full second. Later calls wait only for what is left of the first
    // second after show: 0.4 seconds after it the delay is 0.6, and 3 seconds after it there is
    // none.
    if (m_isFirstShown)
        m_isFirstShown = false;
    else
        delay = std::max(0.0, 1 - (now() - m_showTime) / 1000);
    std::weak_ptr<bool> alive = m_alive;
    platform::Tween::delayedCall(delay, [this, alive] {
        if (!alive.expired()) checkToShowCallToActionDialog();
    });
}

void McHome_Web::checkToShowCallToActionDialog() {
    // Checked when the delay has run out, since the page may have been hidden or a round started
    // meanwhile.
    if (!m_isShown || !Global::gameBoard || Global::gameBoard->GameState() != GameBoard::GAME_STOPPED) return;
    std::vector<size_t> candidates;
    for (size_t i = 0; i < std::size(CARD_CLASSES); ++i) candidates.push_back(i);
    // Draws cards without putting them back until one qualifies or none is left. The card already
    // up is tried first, so it stays as long as it still qualifies; the rest come in random order.
    while (!candidates.empty()) {
        size_t at = candidates.size();
        for (size_t k = 0; k < candidates.size(); ++k)
            if (m_callToActionDialog && card(candidates[k]) == m_callToActionDialog) at = k;
        if (at == candidates.size())
            at = static_cast<size_t>(
                std::clamp(MathUtil::randomIndex(candidates), 0, static_cast<int32_t>(candidates.size()) - 1));
        // at is a position in the remaining list, not a card number: once card 1 has been removed,
        // position 1 means card 2.
        const size_t taken = candidates[at];
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
        if (cardQualifies(taken)) {
            auto c = card(taken);
            // The same card stays up, so its showing is not counted again.
            if (c == m_callToActionDialog) break;
            hideCallToAction(m_callToActionDialog);
            m_callToActionDialog = c;
            auto& stats = StatsTrackingManager::instance();
            switch (taken) {
                case 0:
                    stats.onTryToCollectSuperKalithShown();
                    break;
                case 1:
                    stats.onTryToPassFriendShown();
                    break;
                case 2:
                    stats.onTryToWinWeeklyPrizeShown();
                    break;
                default:
                    stats.onTryToLevelUpShown();
                    break;
            }
            break;
        }
        // A current card was tried first, so reaching this with one means it no longer qualifies.
        // It is taken down before the others are tried.
        if (m_callToActionDialog) {
            hideCallToAction(m_callToActionDialog);
            m_callToActionDialog.reset();
        }
    }
    // When nothing qualified, the score dialog and the logo stay as they are.
    if (!m_callToActionDialog) return;
    // The cards use the score dialog's place, so it has to leave when one comes up.
    if (scoreDialogShowing())
        if (auto d = scoreDialog()) d->hideWithoutMove();
    if (m_logo) displaytween::to(m_logo, 0.3, {{"alpha", 0}});
}

void McHome_Web::tryToCloseCallToActionDialogOnGameStart() {
    // Goes through all card slots, not just the remembered one, and counts each card it closes.
    // The aspiration panel is not in m_cards and is left alone.
    for (size_t i = 0; i < m_cards.size(); ++i) {
        auto c = m_cards[i];
        if (!c || !c->visible()) continue;
        c->hide();
        DialogCount::count("game", "error", "cta", CARD_NAMES[i],
                           Global::gameBoard ? Global::gameBoard->GameState() : std::string());
    }
}

// Holds the panel back while the score dialog is up; showPlayButton brings it later without this
// check.
void McHome_Web::checkToShowAspirationDialog() {
    if (!scoreDialogShowing()) showAspirationDialog();
}

void McHome_Web::showAspirationDialog() {
    if (!m_isShown || !m_aspirationDialog) return;
    if (Global::gameBoard) Global::gameBoard->setKalithVisible(false);
    m_aspirationDialog->showProperComponent();
    // Remembering the panel like a card lets hide take it down and isPlayButtonShown count it.
    m_callToActionDialog = m_aspirationDialog;
    m_aspirationDialog->show();
    if (scoreDialogShowing())
        if (auto d = scoreDialog()) d->hideWithoutMove();
}

// ---- the leaderboard ------------------------------------------------------------

void McHome_Web::initLeaderBoard() {
    if (!m_leaderBoard) {
        const auto& factory = GameClassFactory::hasInstance() ? &GameClassFactory::getInstance() : nullptr;
        const auto cls = factory ? factory->classNameOf("LeaderBoard3") : std::string();
        // Until the class is registered m_leaderBoard stays null, and takeParts tries again on its
        // next pass.
        if (!cls.empty() && ClassRegistry::instance().has(cls)) {
            m_leaderBoard = LeaderBoard3::sharedInstance();
            if (m_leaderBoard) {
                // The panel comes with the page's first show, not over a new player's guided round.
                if (!m_isShown) m_leaderBoard->setVisible(false);
                // Index 0 puts the panel beneath the page's other children.
                addChildAt(m_leaderBoard, 0);
            }
        }
    }
    if (auto* lb = LeaderBoard3::getInstance(); lb && m_leaderBoard) {
        // The list is handed over on each call, also when the panel already exists;
        // resetLeaderboard depends on this.
        lb->setFriendScoreArray(DAPI::leaderboardListByScore());
        if (!panelOn()) delayShowingCallToActionDialog();
    }
}

void McHome_Web::resetLeaderboard() {
    // Reset first, so that initLeaderBoard passes on the list as it stands after the reset.
    DAPI::resetScoreLeaderboard();
    initLeaderBoard();
}

// ---- idle watch -----------------------------------------------------------------

void McHome_Web::startIdleWatch() {
    // A repeated show must not add a second pair of listeners.
    if (m_frameConn.connected()) return;
    std::weak_ptr<bool> alive = m_alive;
    m_frameConn = addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { onIdleFrame(); });
    // The stage is not the page's own, so its listener checks m_alive before calling in; the frame
    // listener sits on the page itself.
    if (Global::stage)
        m_moveConn = Global::stage->addEventListener(platform::MouseEvent::MOUSE_MOVE, [this, alive](platform::Event&) {
            if (!alive.expired()) onStageMouseMove();
        });
}

void McHome_Web::stopIdleWatch() {
    m_frameConn.disconnect();
    m_moveConn.disconnect();
}

void McHome_Web::onStageMouseMove() {
    // Moves count only once the page is idle, where they put off the next prompt. Before that, the
    // wait runs on from show.
    if (m_isIdle) m_lastTime = now();
}

// Called on each frame while the watch is on. A negative m_lastTime means no wait has begun, and
// an open popup holds up everything below, idle tasks and logo included.
void McHome_Web::onIdleFrame() {
    if (m_lastTime < 0 || engine::PopupQueueManager::getInstance().hasActiveDialog()) return;
    const double t = now();
    if (!m_isIdle && t - m_lastTime > m_timeBeforeIdle) {
        m_isIdle = true;
        m_lastTime = t;
        m_idleIndex = 0;
    }
    // The index stops at the last phase, which then repeats: with phases of 5000 and 10000 the
    // prompts come 5000 after idling begins, 10000 after that, and every further 10000.
    if (m_isIdle && !m_idlePhases.empty() &&
        t - m_lastTime >= m_idlePhases[static_cast<size_t>(
                              std::clamp<int32_t>(m_idleIndex, 0, static_cast<int32_t>(m_idlePhases.size()) - 1))]) {
        if (!Global::staticBoardFlag && Global::ui)
            Global::ui->showFriendDialog(NeighborRequest::NEIGHBOR_REQUEST, "", NeighborRequest::FROM_IDLE);
        // The wait starts over even when the prompt was held back, so it is not tried again on the
        // next frame.
        m_lastTime = t;
        m_idleIndex = std::min<int32_t>(m_idleIndex + 1, static_cast<int32_t>(m_idlePhases.size()) - 1);
    }
    engine::IdleTaskQueue::getInstance().checkTasks();
    // Brings the logo back once no card or score dialog needs its place. Testing for exactly 0
    // leaves a fade that is still running alone.
    if (m_logo && m_logo->alpha() == 0 && !callToActionVisible() && !scoreDialogShowing()) m_logo->setAlpha(1);
}

}  // namespace qrx
