// The phone HUD controller's hand-over to the screens after a round: the
// grant, the score dialog and the round-end popup queues.
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/RoundRewards.h"
#include "Game/Display/Dialogs/Score/ScoreDialog_iOS_iPhone.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Global.h"
#include "platform/tween/Tween.h"

namespace qrx {

void UI_iOS_iPhone::appearScoreBoard() {
    // The round is the player's before any dialog shows it (and the level
    // before it is remembered): a dialog that is missing or cut short loses nothing.
    m_grant = RoundRewards::grant(m_result.earned);
    auto dialog = ScoreDialog_iOS_iPhone::sharedInstance();
    if (!dialog) {
        RoundRewards::announce(m_grant);
        return;
    }
    dialog->setData({static_cast<int>(m_result.earned.score), m_result.bonus, 0, 0, m_result.earned.kaliths});
    dialog->show();
}

void UI_iOS_iPhone::disappearScoreBoard() {
    if (auto dialog = ScoreDialog_iOS_iPhone::shownInstance()) dialog->close();
}

void UI_iOS_iPhone::genPopups() {
    m_have_popup_queue = false;
    m_have_popup_queue_second = false;
}

void UI_iOS_iPhone::afterRoundBooked() {
    genPopups();
    auto dialog = ScoreDialog_iOS_iPhone::shownInstance();
    if (!dialog) return;
    // The home page's score state starts the sequence; without a home page the controller does.
    if (!hasHomePage()) platform::Tween::delayedCall(0.6, [dialog] { dialog->addBonuses(); });
}

}  // namespace qrx
