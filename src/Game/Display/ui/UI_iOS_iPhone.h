#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Game/Classes/RoundRewards.h"
#include "Game/Display/ui/UI.h"
#include "platform/core/Connection.h"

namespace platform::gpu {
class Sprite;
class TextField;
}  // namespace platform::gpu

namespace qrx {

class ScoreBar;
class TimeProgressBar;

/// The phone HUD around a round: score bar, time bar in its container, the
/// depth text, the board's score/time/drill signals, and the round's end.
/// Its widgets are built once per process and re-parented every round,
/// since the play scene empties its HUD layer when a round is over.
class UI_iOS_iPhone : public UI {
public:
    static constexpr const char* SCORELAYER = "score_layer";
    static constexpr const char* ACHIEVEMENTLAYER = "achievement_layer";
    static inline double PROGRESS_BAR_MAX_WIDTH = 640;
    static inline double PROGRESS_BAR_MIN_WIDTH = 25;

    /// What a round that ran to its end left for the bookkeeping, taken at
    /// game over (the board's disposal clears the model before the stop).
    struct Outcome {
        RoundResult earned;
        int bonus = 0;  ///< drill-down, special gem and power-up bonuses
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
    bool timeBarShown() const override;
    void onGameStateChange(const std::string& state) override;
    /// The player leaves a running round from the pause panel: the HUD goes,
    /// the way back follows, and the round's end books nothing.
    void goBack();

    static std::string formatTimeLeft(int seconds);
    static int depthToMeter(int depth);
    static std::string formatDepth(int depth);
    /// The drill-down bonus share step at `d` rows below the dirt band.
    static int drillBonusK(int d);

    const std::shared_ptr<ScoreBar>& getScoreBar() const { return m_scoreBar; }
    const std::shared_ptr<TimeProgressBar>& timeBar() const { return m_timeBar; }
    const std::shared_ptr<platform::gpu::TextField>& drillDepthText() const { return m_depthText; }
    const std::shared_ptr<platform::gpu::Sprite>& timeBarContainer() const { return m_timeContainer; }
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
    void hideWidgets();

private:
    bool m_initial = false;
    bool m_quitRound = false;
    bool m_lastStopQuit = false;
    int m_booked = 0;
    Outcome m_result;
    std::shared_ptr<platform::Sprite> m_scoreDialogLayer, m_achievementDialogLayer;
    std::shared_ptr<ScoreBar> m_scoreBar;
    std::shared_ptr<TimeProgressBar> m_timeBar;
    std::shared_ptr<platform::gpu::Sprite> m_timeContainer;
    std::shared_ptr<platform::gpu::TextField> m_depthText;
    platform::ConnectionBag m_boxConns;
};

}  // namespace qrx
