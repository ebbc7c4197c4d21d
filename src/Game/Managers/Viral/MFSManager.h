#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Game/Managers/Viral/MFSListItemData.h"
#include "platform/core/Connection.h"
#include "platform/core/Hook.h"
#include "platform/events/EventDispatcher.h"

namespace qrx {

class RequestBase;

/// One group of a friend-filter answer: its name and its friends' uids.
struct FriendGroup {
    std::string name;
    std::vector<std::string> qids;
};
/// A friend-filter answer: groups in order.
using FriendAnswer = std::vector<FriendGroup>;

/// The friend-selector manager (`Global::mfsManager`): the player's friends
/// in groups, the per-friend request cooldowns (player flags prefix + uid
/// holding the server time in ms of the last request, 0 after a cancel),
/// sending requests for the selectors and matching the page's answers, and
/// the roll-table popups on landing and after a round. It re-fires a copy
/// of every request event of the requests sent through it.
class MFSManager : public platform::EventDispatcher {
public:
    using Json = nlohmann::ordered_json;

    static constexpr const char* MFS_GROUP_ALL = "AllFriends";
    static constexpr const char* MFS_GROUP_APP = "app";
    static constexpr const char* MFS_GROUP_LIKES_GAMES = "LikesGames";
    static constexpr const char* MFS_GROUP_NEIGHBORS = "neighbors";
    static constexpr const char* MFS_GROUP_NOT_NEIGHBORS = "not_neighbors";
    static constexpr int MFS_NEIGHBOR = 0;
    static constexpr int MFS_GIFT = 1;
    static constexpr int MFS_REQUEST = 2;
    static constexpr int MFS_MYSTERY_GIFT = 3;
    static constexpr const char* TIME_LIMIT_FLAG_PREFIX_0 = "mfs_0_";
    static constexpr const char* TIME_LIMIT_FLAG_PREFIX_1 = "mfs_1_";
    static constexpr int MAX_FRIENDS_NUM_50 = 50;
    static constexpr int MAX_FRIENDS_NUM_12 = 12;

    static constexpr const char* MFS_DESIRE_ROLL_NAME = "mfs_desire_roll";
    static constexpr const char* MFS_DESIRE_ROLL_STRONG = "roll_mfs_strong";
    static constexpr const char* MFS_DESIRE_ROLL_WEAK = "roll_mfs_weak";
    static constexpr const char* MFS_LANDING_ROLL_NAME = "roll_mfs_landing";
    static constexpr const char* MFS_DIALOG_INVITE_50 = "invite_50";
    static constexpr const char* MFS_DIALOG_INVITE_12 = "invite_12";
    static constexpr const char* MFS_DIALOG_GIFT = "gift";
    static constexpr const char* MFS_DIALOG_GIFT_50 = "gift_50";
    // Older names of the same values.
    static constexpr const char* DESIRE_FLAG = MFS_DESIRE_ROLL_NAME;
    static constexpr const char* ROLL_STRONG = MFS_DESIRE_ROLL_STRONG;
    static constexpr const char* ROLL_WEAK = MFS_DESIRE_ROLL_WEAK;
    static constexpr const char* GROUP_LIKES_GAMES = MFS_GROUP_LIKES_GAMES;

    /// A page that has not answered a request after this long never will:
    /// the request is cancelled and its friends' cooldowns cleared.
    static constexpr int64_t PENDING_TIMEOUT_MS = 5 * 60 * 1000;

    MFSManager();
    ~MFSManager() override;
    /// The manager in Global::mfsManager, made on first use.
    static MFSManager& getInstance();

    /// Builds the groups from the social layer.
    void initFriendsData();
    /// A group's uids ("AllFriends", "neighbors", "not_neighbors",
    /// "LikesGames"); empty for another name.
    const std::vector<std::string>& group(const std::string& name) const;
    /// The eligible friends of a selector kind (MFS_NEIGHBOR .. MFS_MYSTERY_GIFT).
    std::vector<SocialNetworkUser> getMFSUserList(int kind) const;

    /// The cooldown of a flag prefix in ms: 6 h for "mfs_0_", 18 h otherwise.
    static int64_t cooldownOf(const std::string& prefix);
    /// The flag prefix + uid holds a number at least the prefix's cooldown
    /// old (absent or not a number counts as 0).
    bool isFriendEligibleForRequest(const std::string& uid, const std::string& prefix) const;
    /// Stamps (or, with reset, clears to 0) the friends' flags; one save.
    void markRequestSentTime(const std::vector<std::string>& uids, const std::string& prefix, bool reset = false);

    /// Sends through the manager: stamps the recipients under `prefix` (none:
    /// no cooldown), listens before anyone else, and keeps the request
    /// pending until its outcome (or PENDING_TIMEOUT_MS).
    void sendRequest(const std::shared_ptr<RequestBase>& request, const std::vector<std::string>& uids,
                     const std::optional<std::string>& prefix);
    /// The page's answer of a request: found by ("sendkey", "counter") of
    /// the data; results with a key send it, without cancel it.
    void requestResults(const Json& results, const std::string& text, const Json& data);
    /// The page callback "onRequestSendComplete" (results, a text, the
    /// request data): routed by the data's "handler"; "MFS_MANAGER" and any
    /// other non-empty handler but "COOL_DOWN_MANAGER" reach requestResults;
    /// "COOL_DOWN_MANAGER" goes to the cover cooldowns (CoolDownManager).
    static void onRequestSendComplete(const Json& args);
    /// Registers the page callbacks the manager answers (with a page bridge).
    static void registerPageCallbacks();
    /// The requests sent through the manager still waiting for the page.
    const std::vector<std::shared_ptr<RequestBase>>& pendingRequests() const { return m_requests; }

    /// The eligible friends of one group of a filter answer under a prefix,
    /// in order, at most `max` (0: none).
    std::vector<SocialNetworkUser> getEligibleFriendListFromGameEvent(const FriendAnswer& answer,
                                                                      const std::string& groupName,
                                                                      const std::string& prefix, int max = 0) const;
    /// "LikesGames" under "mfs_0_".
    std::vector<SocialNetworkUser> getInviteListWithMaxNum(const FriendAnswer& answer, int max) const;
    /// "AllFriends" under "mfs_0_".
    std::vector<SocialNetworkUser> getGiftListWithMaxNum(const FriendAnswer& answer, int max) const;
    /// The picker record of a uid: the social layer's friend, else (phone)
    /// the social session's; none when neither knows it.
    virtual std::optional<SocialNetworkUser> friendById(const std::string& uid) const;

    /// The popup of landing on the home page (roll "roll_mfs_landing").
    void conditionallyShowingMFSDialogOnEnterGame();
    /// The popup after a round (roll the table named by "mfs_desire_roll").
    void conditionallyShowingMFSDialogOnGameOver();
    void markDesireAsStrong();
    void markDesireAsWeak();
    /// Opens the gift selector (event id, item, source) for the after-round
    /// popup; the wiring pass installs the HUD controller's (the stand-in
    /// opens none).
    using FriendDialogOpener =
        platform::Hook<void(const std::string& eventId, const std::string& item, const std::string& source)>;
    static FriendDialogOpener& friendDialogOpener();

private:
    void listenTo(const std::shared_ptr<RequestBase>& request);
    void drop(const RequestBase* request);
    void onPendingTimeout(const std::weak_ptr<RequestBase>& request);
    bool mayShowPopupNow() const;
    void showMysteryGiftOnLanding();
    void openWall(bool invite, const FriendAnswer& answer, bool landingFirst);

    std::map<std::string, std::vector<std::string>> m_originalData;
    std::vector<std::shared_ptr<RequestBase>> m_requests;
    std::map<const RequestBase*, platform::ConnectionBag> m_listening;
    std::map<const RequestBase*, uint64_t> m_timeouts;
};

}  // namespace qrx
