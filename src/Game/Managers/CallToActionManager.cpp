/*
 * Works through a fixed order of checks and shows the first goal that applies. Each check that
 * succeeds stores its numbers in the m_saved_ fields, caculateCurrentCTA() stores the matching
 * type, and updateDisplay() builds the text from both. A check that fails leaves its fields as
 * they were, so they are only meaningful together with the current type. A new goal therefore
 * needs a check, a place in the order and a branch in updateDisplay().
 */
#include "Game/Managers/CallToActionManager.h"

#include <cmath>

#include "Engine/Test/TestConsole.h"
#include "Game/Classes/Goal.h"
#include "Game/Classes/Player.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "QLocalization/QLoc.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "config/MathUtil.h"

namespace qrx {

using QLocalization::QLoc;

// With a goal of 1000 and a level that starts at 400 the span is 600. 200 left is a third of it
// and is returned; 300 is exactly half and still counts; 400 gives none. A goal without both
// numbers gives none as well.
std::optional<int> CallToActionManager::nextLevelKaliths(const std::optional<nlohmann::ordered_json>& goal,
                                                         int currentLevelXP) {
    if (!goal || !goal->is_object()) return std::nullopt;
    const auto k = goal->find("kalith"), left = goal->find("kalithLeft");
    if (k == goal->end() || left == goal->end() || !k->is_number() || !left->is_number()) return std::nullopt;
    const double span = k->get<double>() - currentLevelXP;
    // At the top level the goal is the level itself: nothing is left to span.
    if (span <= 0) return std::nullopt;
    if (left->get<double>() / span > 0.5) return std::nullopt;
    return left->get<int>();
}

std::optional<int> CallToActionManager::passFriendMargin(int friendScore, int myScore) {
    if (friendScore <= myScore) {
        engine::TestConsole::FATAL("CallToActionManager.checkCTAPassYourFriend friend above has no higher score");
        return std::nullopt;
    }
    // The limit itself is excluded: at 1000 points a friend with 1400 gives 400, one with 1500
    // gives none. With a score of 0 the limit is 0, so no friend is near enough.
    if (friendScore < 1.5 * myScore) return friendScore - myScore;
    return std::nullopt;
}

// Rounds down: 36 hours give 1 day, 23 hours give 0.
int CallToActionManager::wholeDays(double ms) { return static_cast<int>(std::floor(ms / (24.0 * 3600 * 1000))); }

// Looks one level above the one the player's experience gives, and at the first item only. An item
// name outside this list gives "", which the strip takes as no kind.
std::string CallToActionManager::getNextLevelUpFirstAward() {
    const int xp = Global::player ? static_cast<int>(Global::player->xp()) : 0;
    const auto items = GameConfig::getAwardItemsByLevel(Player::getLevelByXP(xp) + 1);
    if (!items || items->empty()) return "";
    const std::string& n = items->front().name;
    if (n == "energy") return ENERGY;
    if (n == "coin") return COIN;
    if (n == "cash") return CASH;
    if (n == "treasure1") return EMERALD;
    if (n == "treasure2") return SAPPHIRE;
    return "";
}

bool CallToActionManager::checkCTANextLevel() {
    const int levelXP = Global::player ? Global::player->getCurrentLevelXP() : 0;
    const auto left = nextLevelKaliths(Goal::getGoalObject(), levelXP);
    if (!left) return false;
    m_saved_kaliths_to_level_up = *left;
    return true;
}

bool CallToActionManager::checkCTAPassYourFriend() {
    auto& board = LeaderBoardManager::getInstance();
    const int r = board.getMyRankByScore();
    // Rank 1 has nobody above, and a lower number is no usable rank. From rank 4 the lookup below
    // asks for rank 3.
    if (r <= 1) return false;
    const auto f = board.getQidByRankOfScore(r - 1);
    if (!f || f->empty()) return false;
    const auto margin = passFriendMargin(board.getScoreByQid(*f), static_cast<int>(board.myScore()));
    // Without a margin the choice moves on to the tournament.
    if (!margin) return false;
    m_saved_score_need_to_pass_friend = *margin;
    m_saved_qid_to_pass = *f;
    return true;
}

bool CallToActionManager::checkCTAWeeklyTournament() {
    auto& board = LeaderBoardManager::getInstance();
    const auto third = board.getQidByRankOfScore(3);
    // The tournament is offered only when a third place exists and, as tested below, has points.
    if (!third) return false;
    if (third->empty()) {
        engine::TestConsole::FATAL("CallToActionManager.checkCTAWeeklyTournament no id in third place");
        return false;
    }
    if (board.getScoreByQid(*third) <= 0) return false;
    m_saved_weekly_tournament_reset_time = LeaderBoardManager::timeLeftBeforeNextLeaderBoardReset();
    return true;
}

// Succeeds unconditionally, which makes it the fallback: the chain in caculateCurrentCTA() cannot
// end without a type.
bool CallToActionManager::checkCTAPassYourSelf() {
    m_saved_my_score_to_pass = static_cast<int>(LeaderBoardManager::getInstance().myScore());
    return true;
}

void CallToActionManager::caculateCurrentCTA() {
    // Without a user the board cannot rank: the strip keeps what it shows.
    if (LeaderBoardManager::getInstance().myQid().empty()) return;
    // The order is the priority. A player close to the next level sees that goal even if a friend
    // is also within reach.
    if (checkCTANextLevel())
        m_saved_cta_type = NEXT_LEVEL;
    else if (checkCTASuperKalith())
        m_saved_cta_type = SUPER_KALITH;
    else if (checkCTAPassYourFriend())
        m_saved_cta_type = PASS_YOUR_FRIEND;
    else if (checkCTAWeeklyTournament())
        m_saved_cta_type = WEEKLY_TOURNAMENT;
    else if (checkCTAPassYourSelf())
        m_saved_cta_type = PASS_YOUR_SELF;
    m_saved_cta_enabled = true;
    updateDisplay();
}

void CallToActionManager::updateDisplay() {
    // The manager does not own the strip. The lock keeps it alive during this call and is empty
    // once the strip is gone; the choice stays saved then.
    auto strip = m_dialog.lock();
    if (!strip) {
        engine::TestConsole::FATAL("CTAManager updateDisplay when ui not hooked");
        return;
    }
    const std::string& k = m_saved_cta_type;
    // Looks up the unit word with the same number that the text shows, so the two agree.
    auto count = [](const char* key, int n) { return QLoc::tk("Dialogs", key, "", n); };
    if (k == NEXT_LEVEL) {
        const int n = m_saved_kaliths_to_level_up;
        // The kind handed over here is the award, such as COIN, and not the type NEXT_LEVEL; the
        // other branches pass the type.
        strip->setInfo(
            getNextLevelUpFirstAward(),
            QLoc::t("Dialogs", "UI_Dialog_CTA_IPhone_Next_Level",
                    {{"num", MathUtil::number_format(n)}, {"kaliths", count("UI_Dialog_CTA_IPhone_Kaliths", n)}}),
            "");
    } else if (k == PASS_YOUR_FRIEND) {
        const int n = m_saved_score_need_to_pass_friend;
        strip->setInfo(
            k,
            QLoc::t("Dialogs", "UI_Dialog_CTA_IPhone_Pass_Your_Friend",
                    {{"num", MathUtil::number_format(n)}, {"points", count("UI_Dialog_CTA_IPhone_Points", n)}}),
            m_saved_qid_to_pass);
    } else if (k == WEEKLY_TOURNAMENT) {
        const int d = wholeDays(m_saved_weekly_tournament_reset_time);
        strip->setInfo(k,
                       QLoc::t("Dialogs", "UI_Dialog_CTA_IPhone_Weekly_Tournament",
                               {{"num", d}, {"days", count("UI_Dialog_CTA_IPhone_Days", d)}}),
                       "");
    } else {
        // A score below zero is shown as 0.
        strip->setInfo(k,
                       QLoc::t("Dialogs", "UI_Dialog_CTA_IPhone_Pass_Yourself",
                               {{"num", MathUtil::number_format(std::max(0, m_saved_my_score_to_pass))}}),
                       "");
    }
}

}  // namespace qrx
