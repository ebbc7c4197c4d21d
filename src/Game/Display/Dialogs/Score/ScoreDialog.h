#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/Classes/RoundRewards.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/core/Hook.h"
#include "platform/display/Rectangle.h"

namespace platform {
class TextField;
}

namespace qrx {

/// The browser edition's end-of-round dialog: filled with the round's
/// results and what the round end granted for them, it counts the bonus into the score when
/// the home page comes back, flies the rewards to the resource bar, shrinks
/// to its small backing and hands Play and the queued popups back.
class ScoreDialog : public norvo2::QBaseDialog {
public:
    static constexpr double SHOW_X = 162;
    static constexpr double SHOW_Y = 108;
    /// The dialog last shown (never cleared).
    static std::shared_ptr<ScoreDialog>& M_CURRENT_SHOWN_INSTANCE();
    /// Whether the last shown dialog is up (other screens drop user actions then).
    static bool blocking();

    /// What runs once the tally is over: the queued popups, then the
    /// game-over friend selector (the browser edition's wiring installs it).
    struct Hooks {
        platform::Hook<void()> gameOverSelector{"ScoreDialog.gameOverSelector", [] {}};
    };
    static Hooks& hooks();

    ScoreDialog();
    ~ScoreDialog() override;

    void initDisplay() override;
    std::string getTitleString() override;
    /// Fills the dialog with the round's score and bonuses and shows the
    /// coins, experience and treasures the round end granted; it grants nothing.
    void setRound(int score, int drillDownBonus, int specialGemBonus, int powerUpBonus, const RoundGrant& grant);
    void show() override;
    /// The tally and the reward flights.
    void addBonuses();
    void hide() override;
    void hideWithoutMove();

    bool IsShowed() const { return m_isShowed; }
    bool IsCollected() const { return m_isCollected; }
    int basicScore() const { return m_basicScore; }
    int bonusScore() const { return m_bonusScore; }
    int coins() const { return m_goldBonseValue; }
    /// The reward icons listed this round ("gold", "xp", "treasure1", "treasure2").
    const std::vector<std::string>& iconKinds() const { return m_iconKinds; }
    int flightsPending() const { return m_flyIconsNumber; }
    bool finished() const { return m_finished; }

    std::shared_ptr<platform::TextField> scoreTxt, bonusTxt, bonusNumber, goldTxt, xpTxt, treasure1Txt, treasure2Txt;
    std::shared_ptr<platform::DisplayObject> bonseLayOut, scoreBoard, goldIcon, xpIcon, treasure1Icon, treasure2Icon,
        allTxts, smallBacking;

private:
    struct HudIcon {
        std::shared_ptr<platform::DisplayObject> icon;
        platform::Rectangle box;
    };
    void recordHudIcons();
    void flyRewards();
    void flyCopy(const std::string& kind, const std::shared_ptr<platform::DisplayObject>& from, int j);
    void landed(const std::string& kind);
    void finish();
    void layOutScore();
    std::shared_ptr<platform::DisplayObject> iconOf(const std::string& kind) const;

    int m_basicScore = 0, m_bonusScore = 0, m_goldBonseValue = 0;
    bool m_isShowed = false, m_isCollected = false, m_finished = false;
    std::vector<std::string> m_iconKinds;
    int m_flyIconsNumber = 0;
    std::map<std::string, HudIcon> m_hudIconDict;
    std::shared_ptr<double> m_count = std::make_shared<double>(0), m_bonusCount = std::make_shared<double>(0);
    std::shared_ptr<int> m_run = std::make_shared<int>(0);
};

}  // namespace qrx
