#pragma once
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Game/Display/McHome.h"
#include "Game/Managers/PopupManager.h"
#include "platform/core/Connection.h"
#include "platform/display/Sprite.h"

namespace qrx {

class CraftDialog;
class Gem;
class GemBox;
class ScoreBar;
class SuperPowerEntrance;
class SuperPowerUpDialog;

/// A layout size in pixels.
struct UISize {
    double x = 760;
    double y = 600;
};

/// The HUD controller as the play scene, its effects and the round flow use
/// it. The base answers with the neutral behaviour (no widgets, no home
/// page); the HUD proper derives from it and fills the hooks in.
class UI : public platform::Sprite {
public:
    using Size = UISize;
    static constexpr const char* DIALOG_LAYER_NAME = "dialogs_layer";
    static constexpr const char* EFFECT_LAYER_NAME = "effect_layer";
    static constexpr const char* TOP_LAYER_NAME = "top_layer";
    static constexpr const char* MAIN_LAYER_NAME = "main_game";
    static constexpr const char* PRELOADER_LAYER_NAME = "prelaoder";
    /// The layout size of the screen; the play scene's variants set it.
    static inline Size SIZE_NORMAL{};

    /// Subscribes to the new board's drill-start, time and score signals.
    /// In the browser edition the score bar follows the board's score.
    virtual void registerGameEvents(GemBox& box);
    /// In the browser edition puts the score bar into the round.
    virtual void initGameStart();
    virtual void resetTimeBar() {}
    virtual void appearDrillDepth() {}
    virtual void showReadyAnimation() {}
    /// Whether a home page exists (the scene shows it for returning players).
    virtual bool hasHomePage() const { return m_homePage != nullptr; }
    virtual void showHomePage() {
        if (m_homePage) m_homePage->show();
    }
    /// The home page (null before it is made); the setter replaces it and adds the new one.
    const std::shared_ptr<McHome>& homePage() const { return m_homePage; }
    void setHomePage(std::shared_ptr<McHome> page) {
        if (m_homePage && m_homePage->parent() == this) removeChild(m_homePage.get());
        m_homePage = std::move(page);
        if (m_homePage) addChild(m_homePage);
    }
    /// The time bar: whether it exists, is visible and on the display list.
    virtual bool timeBarShown() const { return false; }
    /// Its position in its parent plus (30, 30), in stage pixels.
    virtual platform::Point timeBarTarget() const { return {}; }
    virtual void playTimeBarHighlight(int /*flashes*/, double /*seconds*/) {}
    /// The friends-in-dirt bar: the centre of a friend's icon in stage
    /// pixels while it is on the display (none: no bar, or no such icon).
    virtual std::optional<platform::Point> friendIconCentre(const std::string& /*uid*/) const { return std::nullopt; }
    /// Flies the friend's icon to a stage point (grown 20 px in 0.2 s, then
    /// 0.3 s to the point while shrinking to one cell) and disposes it there.
    virtual void flyFriendIcon(const std::string& /*uid*/, platform::Point /*to*/, double /*cellSize*/) {}
    virtual void removeFriendItemByQid(const std::string& /*uid*/) {}
    /// Whether the HUD has a friends-in-dirt bar.
    virtual bool hasFriendsInDirtBar() const { return false; }
    /// Writes the next hidden friend's depth on the bar (a friend gem was used).
    virtual void showNextFriendInDirtDepth() {}
    /// The HUD's work when the round state changes ("started", "over", "stop"):
    /// the HUD controller of both editions does it, the round end included.
    virtual void onGameStateChange(const std::string& /*state*/) {}

    // -- in-round calls of the board ------------------------------------------
    /// A gem of a charged colour was collected: grow that colour's bar.
    virtual void updateGemCollection(const std::string& /*colour*/) {}
    /// Stage point near the right end of the colour's fill gauge; (0, 0) without a bar.
    virtual platform::Point getPosOfPowerUpBar(const std::string& /*colour*/) const { return {}; }
    virtual void updateScoreBarGoldText(const std::string& text);
    virtual void showScoreMultiplerIcon(double x, double y, const std::string& texture);
    /// The closing's announcement after the clock ran out.
    virtual bool showTimeUpAnimation() { return false; }
    virtual void setPauseButtonUsable(bool /*usable*/) {}
    virtual void disableImpulseButton() {}
    /// The friend drill parks beside a friend gem; the drills' two passes
    /// (the first returns its length in s); the bought drill shows with no gem.
    virtual void showFriendDrill(const std::shared_ptr<Gem>& /*gem*/, const std::string& /*uid*/) {}
    virtual double friendDrillFirstLine(int /*row*/) { return 1; }
    virtual void friendDrillSecondLine(int /*row*/) {}
    virtual double impulseDrillFirstLine(int /*row*/) { return 1; }
    virtual void impulseDrillShow() {}
    virtual void impulseDrillSecondLine(int /*row*/) {}

    /// Opens the browser's friend selector for a request type ("66004" gift,
    /// "66005" invitation, "66006" item request; `item` the gift or item
    /// asked for, "" for none): the prize-bar form for gifts while incentive
    /// gifts are on. A new dialog each time, queued behind others unless `queued` is false.
    void showFriendDialog(const std::string& type, const std::string& item, const std::string& source,
                          const std::vector<std::string>& defaultIds = {},
                          const std::vector<std::string>& preferredIds = {}, bool queued = true);
    /// Queues the browser store on a tab ("buyEnergyConfigs" when empty,
    /// "buyTreasure1Configs", "buyTreasure2Configs"); `source` goes to its counters.
    static void showShopDialog(const std::string& source, const std::string& tab = "");

    // -- the level-up mark the player's level check keeps ---------------------
    /// For `LEVEL_UP` marks the level-up popup as needed; other
    /// types are ignored. The mark lives across rounds: only a level check
    /// changes it.
    virtual void markNeedPopups(const std::string& type) {
        if (type == PopupManager::LEVEL_UP) m_need_popup_level_up = true;
    }
    /// For `LEVEL_UP` clears the mark; other types are ignored.
    void unMarkNeedlessPopups(const std::string& type) {
        if (type == PopupManager::LEVEL_UP) m_need_popup_level_up = false;
    }
    bool levelUpMarked() const { return m_need_popup_level_up; }

    // -- the browser round ------------------------------------------------------
    using PowerUpPicks = std::vector<std::string>;
    using PowerUpIcons = std::map<std::string, std::shared_ptr<platform::DisplayObject>>;
    /// Opens the power-up selection with the configuration's power-ups and
    /// holds the treasure drop-down open. `onClose` gets the picks at Play
    /// (none: the round starts on the board); `onHide` the picks' icons
    /// (none: onPowerUpSelectDialogHide). False when the selection cannot
    /// come up (its art has not arrived): the caller starts the round itself.
    bool showPowerUpSelectDialog(std::function<void(const PowerUpPicks&)> onClose,
                                 std::function<void(const PowerUpIcons&)> onHide = nullptr);
    /// The round is set going: the board's state becomes started.
    void onPowerUpSelectDialogHide(const PowerUpIcons& icons);
    /// Starts the round on the board with the non-empty picks.
    static void startRoundWithPicks(const PowerUpPicks& picks);
    /// The browser score bar, made once through the class table's "ScoreBar" row.
    const std::shared_ptr<ScoreBar>& webScoreBar();
    /// The browser score bar rests at the top right, over the column right of
    /// the board: its left edge this far in from the stage's right edge.
    static constexpr double WEB_SCORE_BAR_FROM_RIGHT = 254;
    static constexpr double WEB_SCORE_BAR_Y = 4;
    /// The browser round's time bar rests at this y, in the band above the grid.
    static constexpr double WEB_TIME_BAR_Y = 10;
    /// The browser round's depth text rests here, right of the board; it
    /// slides in from, and back out to, x `WEB_DEPTH_TEXT_AWAY_X`.
    static constexpr double WEB_DEPTH_TEXT_X = 485;
    static constexpr double WEB_DEPTH_TEXT_Y = 485;
    static constexpr double WEB_DEPTH_TEXT_AWAY_X = 900;
    /// Round start: the browser bar goes into the board's UI layer and slides
    /// in from beyond the right edge (0.3 s); the round's end slides it back out.
    void appearWebScoreBar();
    void disappearWebScoreBar();
    /// Whether the class table is the browser edition's (its "ScoreBar" row is `ScoreBar_Web`).
    static bool browserRound();
    /// The crafting dialog, made once from its art on first access (null
    /// while the art has not arrived).
    const std::shared_ptr<CraftDialog>& craftDialog();
    /// What a browser round earned for the combo after it.
    struct RoundEndMoments {
        /// The friends dug up in the round (no configured characters).
        std::vector<std::string> thankFriends;
        bool levelUp = false;
        /// The board entry now just below the player, when the position improved.
        std::string passedQid;
        /// The new position on the score board when it improved to 1, 2 or 3 (else 0).
        int position = 0;
        /// The round's total when it is the week's new best (else below 0).
        int newHighScore = -1;
    };
    /// Queues the moments into "LANDING_SCREEN_BACK" in the combo's order
    /// (an earlier round's entries are dropped); the score dialog shows the queue.
    static void queueRoundEndCombo(const RoundEndMoments& moments);

    // -- super power-ups ------------------------------------------------------------
    /// The super power-up entrance and picker, made from their art once, on
    /// first access (null while their art has not arrived). No screen places
    /// the entrance; the browser's console does.
    const std::shared_ptr<SuperPowerEntrance>& superPowerUpEntrance();
    const std::shared_ptr<SuperPowerUpDialog>& superPowerUpDialog();
    /// The chosen super power-up's large icon flies from the entrance's icon
    /// to the round's super power-up bar (the HUD proper has the bar).
    virtual void flyChosenSuperPowerUp() {}

protected:
    std::shared_ptr<McHome> m_homePage;
    bool m_need_popup_level_up = false;
    std::shared_ptr<ScoreBar> m_webScoreBar;
    std::shared_ptr<CraftDialog> m_craftDialog;
    platform::ConnectionBag m_webBoxConns;
    std::shared_ptr<SuperPowerEntrance> m_superPowerUpEntrance;
    std::shared_ptr<SuperPowerUpDialog> m_superPowerUpDialog;
};

}  // namespace qrx
