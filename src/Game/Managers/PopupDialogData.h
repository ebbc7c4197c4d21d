#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Game/Managers/Viral/MFSListItemData.h"

namespace qrx {

// The data of the dialogs the popup scheduler and the selector rolls queue
// by class name; each dialog takes its struct as its `Data`.

/// The level-up dialog's level.
struct LevelUpDialogData {
    int level = 0;
    /// A popup request's level (a JSON number or text; 0 for anything else).
    static int levelOf(const nlohmann::ordered_json& level);
};

/// The friend wall's request type, gift and friends (none: the wall asks the list buffer).
struct MFSWallDialogData {
    std::string type;
    std::string giftName;
    std::optional<std::vector<SocialNetworkUser>> friendList;
    /// The popup scheduler's record: {"type", "giftName", "friendList": [{"uid", "name"} or uid]};
    /// friends the friend list does not know are left out.
    static MFSWallDialogData fromRecord(const nlohmann::ordered_json& record);
};

/// The after-round combo's queue.
struct ViralComboDialogData {
    nlohmann::ordered_json queue;  ///< a JSON list of {type, priority, para}
};

/// The tutorial's invitation.
struct FtueInviteData {
    bool withoutSlide = false;
    /// Without a list the dialog asks the friend-list buffer for "preselected_invite" itself.
    std::optional<std::vector<std::string>> friends;
};

}  // namespace qrx
