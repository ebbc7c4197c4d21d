#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Game/Display/McHome.h"
#include "platform/core/Connection.h"
#include "platform/core/Hook.h"

namespace platform {
class Sprite;
}
namespace norvo2 {
class QBaseDialog;
}

namespace qrx {

class AspirationDialog;
class FlyingObjContainer;
class HUD;
class PlayComponent;
class SettingsMenu;
class SocialFIDBar;

/// The browser edition's home page between rounds: the resource bar, the
/// sound menu, the logo, the side-panel leaderboard, Play (its own or the
/// aspiration panel's), the friends-in-dirt bar beside the selection, the
/// goal cards and the flying-coin layer. While shown it watches for an idle
/// player and pumps the engine's idle tasks.
///
/// Its parts are the dialog registry's shared instances; a part whose art
/// has not arrived is taken at a later showing.
class McHome_Web : public McHome {
public:
    static constexpr const char* PLAY = "homePlay";
    static constexpr const char* GIFTS = "homeGifts";
    static constexpr const char* INVITE = "homeInvite";
    /// The texts it shows: package "Dialogs".
    static constexpr const char* LOCALE_KEYS[] = {"UI_Dialog_Home_Play", "UI_Dialog_Home_SendGift",
                                                  "MFSWall_Invite_Btn"};
    static constexpr const char* HOME_PARTICLE = "HomeUIParitcle";
    static constexpr const char* PLAY_PARTICLE = "PlayButtonParticle";
    /// Where the Play control and the sound menu sit.
    static constexpr double PLAY_X = 141.6, PLAY_Y = 470, MENU_X = 10, MENU_Y = 560;
    static constexpr double ASPIRATION_Y = 132, LOGO_Y = 70;
    /// The four goal cards in the order the page walks them, with the names it counts them by.
    static constexpr const char* CARD_CLASSES[] = {"TryToCollectSuperKalith", "TryToPassFriend", "TryToWinWeeklyPrize",
                                                   "TryToLevelUp"};
    static constexpr const char* CARD_NAMES[] = {"super_kalith", "exceed_friend", "weekly_reward", "level_up"};

    /// Where Gifts and Invite lead (the free-gift picker and the friend
    /// selector); uninstalled, the buttons are not shown.
    struct Actions {
        platform::Hook<void()> gifts{"McHome_Web.gifts", [] {}};
        platform::Hook<void()> invite{"McHome_Web.invite", [] {}};
    };
    static Actions& actions();

    McHome_Web();
    ~McHome_Web() override;
    bool isShown() const override { return m_isShown; }
    platform::DisplayObjectContainer* flyingObjContainer() const override;
    void hideSocialFIDBar() override;
    void show(bool refreshLeaderboard = true) override;
    void hide() override;
    void showPlayButton() override;
    bool isPlayButtonShown() const override;
    void initLeaderBoard() override;
    void resetLeaderboard() override;
    void resetCallToActionDialog() override { m_callToActionDialog.reset(); }
    void refreshHUDAutomatically(bool flag) override { m_refreshHUDAutomatically = flag; }
    void tryToCloseCallToActionDialogOnGameStart() override;

    void showHUD();
    void hideHUD();
    void showSettingsMenu();
    void hideSettingsMenu();
    /// Play, from the page's button or the aspiration panel's.
    void play();
    /// The selection's confirm: the round starts with these power-ups.
    void onSelectionConfirmed(const std::vector<std::string>& picks);
    /// Picks the goal card to show (the aspiration panel off).
    void checkToShowCallToActionDialog();
    void delayShowingCallToActionDialog();
    void checkToShowAspirationDialog();
    void showAspirationDialog();

    /// The side-panel leaderboard, when its class was there to make.
    platform::DisplayObject* leaderBoard() const { return m_leaderBoard.get(); }
    /// The Play a player would press now: the page's, or the aspiration panel's while that shows.
    platform::DisplayObject* playTarget() const;
    const std::shared_ptr<norvo2::QBaseDialog>& callToActionDialog() const { return m_callToActionDialog; }
    bool idle() const { return m_isIdle; }
    int idleIndex() const { return m_idleIndex; }
    bool idleWatchRunning() const { return m_frameConn.connected(); }
    std::shared_ptr<platform::DisplayObject> logo() const { return m_logo; }

    double m_timeBeforeIdle = 180000;
    std::vector<double> m_idlePhases{30000, 90000, 180000};

protected:
    void m_initPosition() override;

private:
    /// Takes the parts whose art has arrived and are not on the page yet.
    void takeParts();
    static bool aspirationEnabled();
    /// The aspiration panel is switched on and its art is in.
    bool panelOn() const;
    static bool scoreDialogShowing();
    static bool scoreDialogCollected();
    static void startRoundAtOnce(const std::vector<std::string>& picks);
    std::shared_ptr<norvo2::QBaseDialog> card(size_t i) const;
    bool cardQualifies(size_t i);
    void hideCallToAction(const std::shared_ptr<norvo2::QBaseDialog>& d);
    bool callToActionVisible() const;
    void startIdleWatch();
    void stopIdleWatch();
    void onIdleFrame();
    void onStageMouseMove();
    void playButtonInput(bool on);
    /// The page's own Play: the Play control's button, or a plain one without its art.
    platform::DisplayObject* ownPlay() const;

    std::shared_ptr<platform::DisplayObject> m_logo;
    std::shared_ptr<platform::DisplayObject> m_leaderBoard;
    std::shared_ptr<PlayComponent> m_playBtn;
    std::shared_ptr<platform::Sprite> m_plainPlay, m_gifts, m_invite;
    std::shared_ptr<HUD> m_hud;
    std::shared_ptr<SettingsMenu> m_settingsMenu;
    std::shared_ptr<SocialFIDBar> m_socialFIDBar;
    std::shared_ptr<FlyingObjContainer> m_flyingObjContainer;
    std::shared_ptr<AspirationDialog> m_aspirationDialog;
    std::vector<std::shared_ptr<norvo2::QBaseDialog>> m_cards;
    std::shared_ptr<norvo2::QBaseDialog> m_callToActionDialog;
    double m_lastTime = -1;
    bool m_isIdle = false;
    int32_t m_idleIndex = 0;
    bool m_isFirstShown = true;
    double m_showTime = 0;
    bool m_isShown = false;
    bool m_refreshHUDAutomatically = true;
    bool m_postLoadingStarted = false;
    bool m_particlesPrepared = false;
    bool m_positioned = false;
    platform::ScopedConnection m_frameConn, m_moveConn, m_weekList;
    platform::ConnectionBag m_partConns;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace qrx
