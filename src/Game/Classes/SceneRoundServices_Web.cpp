/*
 * Finds the extra-time challenger for the logged-in player: without a social network, a login or a
 * matching leaderboard entry the result is empty, otherwise the entry's qid, value and NPC flag
 * are copied into an ExtraTimeFriend.
 */
#include "Game/Classes/SceneRoundServices_Web.h"

#include "Engine/Classes/SocialNetwork.h"
#include "Engine/GlobalEngine.h"
#include "Game/Classes/DAPI.h"

namespace qrx {

std::optional<ExtraTimeFriend> SceneRoundServices_Web::getChallengingPlayerAtScoreLeaderboard(double score) {
    auto& sn = engine::GlobalEngine::socialNetwork;
    const auto me = sn ? sn->getLoggedInUserId() : std::nullopt;
    if (!me) return std::nullopt;
    const auto entry = DAPI::getChallengingPlayerAtScoreLeaderboard(*me, score, CHALLENGE_RATIO);
    if (!entry) return std::nullopt;
    ExtraTimeFriend f;
    f.qid = entry->qid;
    f.score = entry->value;
    f.isNPC = entry->isNPC;
    return f;
}

}  // namespace qrx
