/*
 * Runs last week's prize in two steps: a check that asks for the old leaderboard, and a settlement
 * that stamps the week, ranks the player, grants the rewards and queues the popup. The run's asked
 * flag limits the query, while the player's stored time marks the week as settled.
 */
#include "Game/Classes/WeeklyPrize.h"

#include "Engine/Classes/SocialNetwork.h"
#include "Engine/GlobalEngine.h"
#include "Game/Classes/DAPI.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/Player.h"
#include "Game/Managers/PopupManager.h"
#include "Game/Models/UserData.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "platform/core/Singleton.h"

namespace qrx {

namespace {

// The reset hook is registered on the first call and puts the flag back to false, so a process
// reset allows a new query.
bool& checked() {
    static bool asked = false;
    static const platform::ProcessResetHook hook([] { checked() = false; });
    return asked;
}

bool gameUnderWay() { return Global::gameBoard && Global::gameBoard->GameState() != GameBoard::GAME_STOPPED; }

// A missing or non-numeric value counts as 0, and fractions are cut off: 12.9 gives 12.
int64_t wholeValue(const nlohmann::json& e) {
    const auto v = e.is_object() ? e.find("value") : e.end();
    if (!e.is_object() || v == e.end() || !v->is_number()) return 0;
    return static_cast<int64_t>(v->get<double>());
}

}  // namespace

bool WeeklyPrize::hasCheckedOnEnterGame() { return checked(); }

void WeeklyPrize::checkWeeklyPrize() {
    if (Global::isQSCOpened || checked()) return;
    if (gameUnderWay()) return;
    auto* blob = Player::blob();
    if (!blob || blob->is_new) return;
    // Set only after the early exits, so a call made during a game or before the player's blob
    // exists leaves a later one free to ask.
    checked() = true;
    if (Global::player && Global::player->weeklyPrizeAquiredTime() < DAPI::getLeaderboardResetTimeOfLastWeek())
        DAPI::queryLeaderboardOfLastWeekByScore();
}

// Other entries count as active when they are not NPCs and their whole value is above 0. With the
// board A 500, player 300, NPC 200, B 0, the rank is 2 but only A is active.
int WeeklyPrize::getMyRanking(const nlohmann::json& board) {
    if (!board.is_array()) return -1;
    const auto& sn = engine::GlobalEngine::socialNetwork;
    const std::string me = sn ? sn->getLoggedInUserId().value_or("") : std::string();
    int rank = -1, active = 0;
    for (size_t i = 0; i < board.size(); ++i) {
        const auto& e = board[i];
        const std::string qid = e.is_object() ? e.value("qid", std::string()) : std::string();
        if (!me.empty() && qid == me) {
            rank = static_cast<int>(i) + 1;
            continue;
        }
        const bool npc = e.is_object() && e.value("isNPC", false);
        if (wholeValue(e) > 0 && !npc) ++active;
    }
    if (active < GameConfig::ACTIVE_FRIENDS_REQUIRED_TO_WIN_WEEKY_PRIZE) return -1;
    return rank;
}

void WeeklyPrize::conditionallyWinWeeklyPrize(const nlohmann::json& board, double resetTime) {
    if (!board.is_array() || gameUnderWay() || !Global::player) return;
    // Stamped before the rank is known, so a week that earns nothing is settled too.
    Global::player->setWeeklyPrizeAquiredTime(resetTime);
    const int rank = getMyRanking(board);
    if (rank <= 0) return;
    const auto items = GameConfig::getWeeklyPrizesByRank(rank);
    if (items.empty()) return;
    Player::Json rewards = Player::Json::object();
    for (const auto& item : items) rewards[item.name] = item.num;
    Global::player->giveRewards(rewards, "earn|reward");
    PopupManager::Json data = {
        {"myRanking", rank}, {"myScore", wholeValue(board[static_cast<size_t>(rank - 1)])}, {"rewards", rewards}};
    // Rank is 1-based, so it is also the index of the entry just below the player: rank 2 reads
    // index 2. In last place there is none and beatQid is left out.
    if (static_cast<size_t>(rank) < board.size())
        data["beatQid"] = board[static_cast<size_t>(rank)].value("qid", std::string());
    auto& popups = PopupManager::getInstance();
    popups.schedulePopup(POPUP_QUEUE, POPUP_TYPE, 0, data);
    popups.show(POPUP_QUEUE);
}

}  // namespace qrx
