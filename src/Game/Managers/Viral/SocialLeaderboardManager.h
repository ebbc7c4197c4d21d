#pragma once
#include <map>
#include <optional>
#include <string>

#include "Game/Managers/Viral/MFSListItemData.h"

namespace qrx {

/// Friends indexed by the depth they reached, with a computer-player at the
/// bottom depth 30: who stands at a depth, and who is next further down.
class SocialLeaderboardManager {
public:
    static constexpr int SLB_DEPTH_INDENT = 2;
    static constexpr int SLB_MAX_DEPTH = 30;
    static constexpr const char* SLB_NPC_ID = "254000000";

    struct DepthItem {
        int depth = 0;
        std::string uid;
        bool operator==(const DepthItem& o) const { return depth == o.depth && uid == o.uid; }
    };

    /// Builds the index from the player's depth list.
    SocialLeaderboardManager();
    void initUserList();
    /// The id at a depth given as text ("7" and "7.0" name the same depth).
    std::optional<std::string> getUserIDByDepthX(const std::string& depth) const;
    /// The nearest indexed depth deeper than `depth` on its 2-depth grid.
    std::optional<DepthItem> getNextUserItemByDepthX(const std::string& depth) const;
    /// The friend record at a depth (none when nobody or an unknown friend).
    std::optional<SocialNetworkUser> getUserItemByDepth(const std::string& depth) const;
    const SocialNetworkUser& getNPCData() const { return m_npc; }

private:
    std::map<int, std::string> m_index;
    SocialNetworkUser m_npc;
};

}  // namespace qrx
