// The phone HUD controller's hand-over to the screens after a round: the
// grant, the score dialog, the level-up mark, the round-end popup queues and
// the round-end counters.
#include <cmath>
#include <string>

#include "Game/Classes/DAPI.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/Player.h"
#include "Game/Classes/RoundRewards.h"
#include "Game/Display/Dialogs/FlyToHUDAnimationUtil.h"
#include "Game/Display/Dialogs/RateDialog/RatePromptDialog.h"
#include "Game/Display/Dialogs/Score/ScoreDialog.h"
#include "Game/Display/Dialogs/Score/ScoreDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/hud/HUD_iOS_iPhone.h"
#include "Game/Display/HomeParts.h"
#include "Game/Display/McHome_iOS_iPhone.h"
#include "Game/Display/UIManager.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "Game/Managers/PopupManager_iOS_iPhone.h"
#include "Game/Managers/RatingPromptManager.h"
#include "Game/Managers/TrackConstants.h"
#include "Game/Managers/TrackManager.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "platform/tween/Tween.h"

namespace qrx {

void UI_iOS_iPhone::appearScoreBoard() {
    // The round is the player's before any dialog shows it (and the level
    // before it is remembered): a dialog that is missing or cut short loses nothing.
    m_grant = RoundRewards::grant(m_result.earned);
    if (browserRound()) {
        // The browser's own dialog shows the round the grant has just credited;
        // the home page's return starts its tally.
        auto web = UIManager::getInstance().getSingleDialogAs<ScoreDialog>("ScoreDialog");
        if (!web) {
            RoundRewards::announce(m_grant);
            return;
        }
        web->setRound(static_cast<int>(m_result.earned.score), m_result.bonus, 0, 0, m_grant);
        web->show();
        return;
    }
    auto dialog = ScoreDialog_iOS_iPhone::sharedInstance();
    if (!dialog) {
        RoundRewards::announce(m_grant);
        return;
    }
    dialog->setData(ScoreDialog_iOS_iPhone::Data{static_cast<int>(m_result.earned.score), m_result.bonus, 0, 0,
                                                 m_result.earned.kaliths});
    dialog->show();
}

void UI_iOS_iPhone::disappearScoreBoard() {
    if (auto dialog = ScoreDialog_iOS_iPhone::shownInstance()) dialog->close();
    // The browser's score dialog has no close of its own: it slides away.
    if (auto& web = ScoreDialog::M_CURRENT_SHOWN_INSTANCE(); web && web->IsShowed()) web->hide();
}

void UI_iOS_iPhone::markNeedPopups(const std::string& type) {
    if (type != PopupManager::LEVEL_UP) return;
    UI::markNeedPopups(type);
    const double level = Global::player ? Global::player->level() : 0;
    TrackManager::getInstance().milestone("level", std::to_string(std::isfinite(level) ? static_cast<int>(level) : 0));
}

void UI_iOS_iPhone::genPopups() {
    auto& popups = PopupManager::getInstance();
    // Entries of an earlier round never stay.
    popups.clear(PopupManager::LANDING_SCREEN_BACK);
    popups.clear(PopupManager_iOS_iPhone::LANDING_SCREEN_BACK_SECOND);
    m_have_popup_queue = false;
    m_have_popup_queue_second = false;
    auto queued = [&popups](const char* queue) {
        auto q = popups.queue(queue);
        return q ? q->size() : 0;
    };
    const int total = m_result.total();
    if (browserRound()) {
        // The browser shows the round's moments as the steps of one combo dialog.
        RoundEndMoments m;
        m.thankFriends = m_thank_friends;
        m.levelUp = m_need_popup_level_up;
        if (m_leader_board_position_improved) {
            // The entry now just below the player on the page's weekly table.
            if (auto below = DAPI::getPlayerAtScoreLeaderboardPosition(m_new_position + 1)) m.passedQid = below->qid;
            m.position = m_new_position;
        }
        if (m_new_high_score) m.newHighScore = total;
        queueRoundEndCombo(m);
        m_have_popup_queue = queued(PopupManager::LANDING_SCREEN_BACK) > 0;
        return;
    }
    // The week's board: a new best, the friend just passed, a place on the podium.
    if (m_new_high_score)
        popups.schedulePopup(PopupManager::LANDING_SCREEN_BACK, PopupManager::NEW_HIGH_SCORE, 0, total);
    if (m_leader_board_position_improved) {
        auto& board = LeaderBoardManager::getInstance();
        const auto below = passedFriends(board.getFriendQidsOrderByScore(), board.myQid(), 1);
        if (!below.empty())
            popups.schedulePopup(PopupManager::LANDING_SCREEN_BACK, PopupManager::EXCEED_FRIEND, 0,
                                 PopupManager::Json::array({below.front()}));
        if (m_new_position >= 1 && m_new_position <= 3)
            popups.schedulePopup(PopupManager::LANDING_SCREEN_BACK, PopupManager::GOOD_POSITION, 0, m_new_position);
    }
    const size_t second0 = queued(PopupManager_iOS_iPhone::LANDING_SCREEN_BACK_SECOND);
    if (m_need_popup_level_up) {
        popups.schedulePopup(PopupManager_iOS_iPhone::LANDING_SCREEN_BACK_SECOND, PopupManager::LEVEL_UP);
        const double level = Global::player ? Global::player->level() : 0;
        if (level >= 4)
            popups.schedulePopup(PopupManager_iOS_iPhone::LANDING_SCREEN_BACK_SECOND,
                                 PopupManager_iOS_iPhone::INVITE_FRIENDS, 0, true);
    }
    auto& rating = RatingPromptManager::instance();
    const bool byScore = m_new_high_score && rating.checkScoreToPromptTheRatingDialog(total);
    if (byScore || (m_need_popup_level_up && rating.checkLevelUpToPromptTheRatingDialog())) {
        auto& find = HomeParts::get().dialog;
        if (auto prompt = std::dynamic_pointer_cast<RatePromptDialog>(find ? find("RatePromptDialog") : nullptr))
            prompt->setTriggerSource(byScore ? "high_score" : "level_up");
        popups.schedulePopup(PopupManager_iOS_iPhone::LANDING_SCREEN_BACK_SECOND, PopupManager_iOS_iPhone::RATE_PROMPT);
    }
    // An entry dropped in quiet mode sets no flag.
    m_have_popup_queue = queued(PopupManager::LANDING_SCREEN_BACK) > 0;
    m_have_popup_queue_second = queued(PopupManager_iOS_iPhone::LANDING_SCREEN_BACK_SECOND) > second0;
}

void UI_iOS_iPhone::installScoreDialogHooks(const platform::WiringKey& key) {
    auto& h = McHome_iOS_iPhone::scoreDialog();
    h.showing.install(key, [] { return ScoreDialog_iOS_iPhone::shownInstance() != nullptr; });
    h.collected.install(key, [] {
        auto d = ScoreDialog_iOS_iPhone::shownInstance();
        return d && d->IsCollected();
    });
    h.addBonuses.install(key, [] {
        if (auto d = ScoreDialog_iOS_iPhone::shownInstance()) d->addBonuses();
    });
    // The score dialog's fly-in lands on the home page's resource bar.
    FlyToHUDAnimationUtil::barIcon().install(
        key, [](const std::string& name) -> std::shared_ptr<platform::DisplayObject> {
            auto* ui = dynamic_cast<UI*>(Global::ui.get());
            auto* home = ui ? dynamic_cast<McHome_iOS_iPhone*>(ui->homePage().get()) : nullptr;
            return home && home->hud() ? home->hud()->getDisplayObjct(name) : nullptr;
        });
}

void UI_iOS_iPhone::recordGameOverCounter(int total) {
    if (GameModelManager::userIsNew()) return;
    auto& track = TrackManager::getInstance();
    const char* counter = TrackConstants::ROUND_END;
    const auto text = [](auto n) { return std::to_string(n); };
    const std::string level = "level" + text(Global::player ? static_cast<int>(Global::player->level()) : 1);
    const RoundResult& r = m_result.earned;
    track.count(counter, level, text(m_result.secondsPlayed), text(r.depth), text(m_result.rushes),
                text(m_result.powerUpsPicked), total);
    auto& popups = PopupManager::getInstance();
    size_t queued = 0;
    for (const char* name : {PopupManager::LANDING_SCREEN_BACK, PopupManager_iOS_iPhone::LANDING_SCREEN_BACK_SECOND})
        if (auto q = popups.queue(name)) queued += q->size();
    track.count(counter, "popups", "", "", "", "", static_cast<int64_t>(queued));
    track.count(counter, "friend_in_dirt", "", "", "", "", m_result.friendsDugUp);
    track.count(counter, "impulse_buy", "drill", "", "", "", m_impulseSuccessTimes);
    const auto treasure = r.collected.find(GameConfig::GAME_ITEM_TREASURE1_NAME);
    track.count(counter, level, text(std::llround(r.coins)), text(r.kaliths),
                text(treasure == r.collected.end() ? 0 : treasure->second), text(m_result.bonus), total);
    for (const auto& [type, uses] : m_result.powerUpUses)
        track.count(counter, level, "power_ups", "click", type, "", uses);
}

void UI_iOS_iPhone::afterRoundBooked() {
    genPopups();
    recordGameOverCounter(m_result.total());
    auto* home = dynamic_cast<McHome_iOS_iPhone*>(homePage().get());
    if (home) {
        // The home page's score state starts the score dialog's sequence.
        home->setUIState(McHome_iOS_iPhone::UI_STATE_SCOREDIALOG);
        home->show();
        return;
    }
    if (browserRound() && homePage() && !GameModelManager::userIsNew()) {
        // The browser home starts the score dialog's tally when it shows.
        homePage()->resetCallToActionDialog();
        homePage()->show();
        return;
    }
    if (auto dialog = ScoreDialog_iOS_iPhone::shownInstance())
        platform::Tween::delayedCall(0.6, [dialog] { dialog->addBonuses(); });
}

}  // namespace qrx
