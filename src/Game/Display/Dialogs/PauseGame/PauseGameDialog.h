#pragma once
#include <memory>

#include "norvo2/rad/dialogs/QBaseDialog.h"

namespace qrx {

class PauseGameLoginFBViralComponent;

/// The panel over a paused round: Resume continues it; Restart and Quit
/// abandon it (nothing earned is awarded, nothing spent given back) and lead
/// to the power-up selection or the leaderboard. Shows a login prompt or a
/// tip, mutes the sound effects and shows the banner ad while open.
class PauseGameDialog : public norvo2::QBaseDialog {
public:
    PauseGameDialog();
    ~PauseGameDialog() override;

    void initDisplay() override;
    std::string getTitleString() override;
    /// Opens the panel; the play scene has paused the board and the tweens.
    void show() override;
    void close() override;
    /// Whether the panel is up (over a paused round).
    bool panelOpen() const { return m_open; }

    void onResumeGame();
    void onReStartGame();
    void onQuitGame();

    std::shared_ptr<norvo2::QButton> resumeBtn, restartBtn, quitBtn;
    std::shared_ptr<PauseGameLoginFBViralComponent> tip;

private:
    void count(const std::string& action);
    void leaveCurrentGame();
    bool m_open = false;
    platform::ConnectionBag m_buttons;
};

/// The same panel bound to the tall screen's art.
class PauseGameDialog_IPhone5 : public PauseGameDialog {};

}  // namespace qrx
