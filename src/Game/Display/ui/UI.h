#pragma once
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Game/Classes/HudView.h"
#include "Game/Display/McHome.h"
#include "platform/core/Connection.h"
#include "platform/display/Sprite.h"

namespace qrx {

class CraftDialog;
class GemBox;
class ScoreBar;
class SuperPowerEntrance;
class SuperPowerUpDialog;

/// The HUD controller as the play scene, its effects and the round flow use
/// it. The base answers with the neutral behaviour (no widgets, no home
/// page); the HUD proper derives from it and fills the hooks in.
class UI : public HudView {
public:
    /// In the browser edition the score bar follows the board's score.
    void registerGameEvents(GemBox& box) override;
    /// In the browser edition puts the score bar into the round.
    void initGameStart() override;
    void showHomePage() override;
    bool homePageShown() const override { return m_homePage && m_homePage->isShown(); }
    /// The setter replaces the home page and adds the new one.
    void setHomePage(std::shared_ptr<McHome> page);
    void updateScoreBarGoldText(const std::string& text) override;
    void showScoreMultiplerIcon(double x, double y, const std::string& texture) override;
    void showFriendDialog(const std::string& type, const std::string& item, const std::string& source,
                          const std::vector<std::string>& defaultIds = {},
                          const std::vector<std::string>& preferredIds = {}, bool queued = true) override;
    /// The HUD controller behind `Global::ui` (null without one).
    static UI* current();
    /// Queues the browser store on a tab ("buyEnergyConfigs" when empty,
    /// "buyTreasure1Configs", "buyTreasure2Configs"); `source` goes to its counters.
    static void showShopDialog(const std::string& source, const std::string& tab = "");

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
    std::shared_ptr<ScoreBar> m_webScoreBar;
    std::shared_ptr<CraftDialog> m_craftDialog;
    platform::ConnectionBag m_webBoxConns;
    std::shared_ptr<SuperPowerEntrance> m_superPowerUpEntrance;
    std::shared_ptr<SuperPowerUpDialog> m_superPowerUpDialog;
};

}  // namespace qrx
