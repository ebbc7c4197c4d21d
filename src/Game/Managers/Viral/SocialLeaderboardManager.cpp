/*
 * Keeps a map from whole depths to user ids and answers lookups for depths given as text. The map
 * is a snapshot of the player's list taken at construction, so later changes show only after
 * initUserList runs again.
 */
#include "Game/Managers/Viral/SocialLeaderboardManager.h"

#include <algorithm>
#include <cmath>

#include "Engine/Classes/SocialNetwork.h"
#include "Engine/GlobalEngine.h"
#include "Game/Classes/Player.h"
#include "config/Global.h"

namespace qrx {

namespace {
/// A depth as text: "7", "7.0" and " 7" name the same depth; none for junk.
std::optional<int> depthOf(const std::string& text) {
    try {
        size_t used = 0;
        const double d = std::stod(text, &used);
        // std::stod accepts "nan" and "inf" without throwing, and neither can be converted to an
        // int.
        if (!std::isfinite(d)) return std::nullopt;
        return static_cast<int>(std::trunc(d));
    } catch (...) {
        return std::nullopt;
    }
}
}  // namespace

SocialLeaderboardManager::SocialLeaderboardManager() { initUserList(); }

void SocialLeaderboardManager::initUserList() {
    // Fractions are cut off, so entries at 7.2 and 7.9 share depth 7 and the later one in the list
    // wins.
    m_index.clear();
    if (Global::player && Global::player->leaderBoardListByDepth)
        for (const auto& e : *Global::player->leaderBoardListByDepth)
            if (std::isfinite(e.value)) m_index[static_cast<int>(std::trunc(e.value))] = e.qid;
    m_npc = SocialNetworkUser{SLB_NPC_ID, "", "", "https://graph.orvex.example/254000000/picture?type=square", ""};
    // Written last so that the computer player replaces any friend recorded at depth 30.
    m_index[SLB_MAX_DEPTH] = SLB_NPC_ID;
}

std::optional<std::string> SocialLeaderboardManager::getUserIDByDepthX(const std::string& depth) const {
    const auto d = depthOf(depth);
    if (!d) return std::nullopt;
    const auto it = m_index.find(*d);
    if (it == m_index.end()) return std::nullopt;
    return it->second;
}

std::optional<SocialLeaderboardManager::DepthItem> SocialLeaderboardManager::getNextUserItemByDepthX(
    const std::string& depth) const {
    auto d = depthOf(depth);
    if (!d) return std::nullopt;
    for (int x = *d; x <= SLB_MAX_DEPTH;) {
        // Steps before looking, so the starting depth itself is never returned. From 24 it tries
        // 26, 28 and 30; depths of the other parity are passed over.
        x += SLB_DEPTH_INDENT;
        if (auto it = m_index.find(x); it != m_index.end()) return DepthItem{x, it->second};
    }
    return std::nullopt;
}

std::optional<SocialNetworkUser> SocialLeaderboardManager::getUserItemByDepth(const std::string& depth) const {
    const auto id = getUserIDByDepthX(depth);
    if (!id) return std::nullopt;
    // Answered before the social network is consulted, so the computer player is found even
    // without one.
    if (*id == SLB_NPC_ID) return m_npc;
    // The index holds one friend per depth, the player's own deepest depth included.
    const auto& sn = engine::GlobalEngine::socialNetwork;
    if (!sn) return std::nullopt;
    if (auto f = sn->getFriendById(*id)) return SocialNetworkUser::from(*f);
    return std::nullopt;
}

}  // namespace qrx
