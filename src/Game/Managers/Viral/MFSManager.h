#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Connection.h"
#include "platform/events/EventDispatcher.h"

namespace qrx {

class RequestBase;

/// One group of a friend-list answer: its name and its friends' ids.
struct FriendGroup {
    std::string name;
    std::vector<std::string> qids;
};

/// The friend-selector manager (`mfsManager` of Global), as far as the
/// tutorial's invite uses it: which friends may be asked again, sending a
/// request with a per-friend cooldown, and the player's invite mood.
class MFSManager : public platform::EventDispatcher {
public:
    static constexpr int MAX_FRIENDS_NUM_12 = 12;
    static constexpr const char* TIME_LIMIT_FLAG_PREFIX_0 = "mfs_0_";
    static constexpr const char* TIME_LIMIT_FLAG_PREFIX_1 = "mfs_1_";
    static constexpr const char* DESIRE_FLAG = "mfs_desire_roll";
    static constexpr const char* ROLL_STRONG = "roll_mfs_strong";
    static constexpr const char* ROLL_WEAK = "roll_mfs_weak";
    static constexpr const char* GROUP_LIKES_GAMES = "LikesGames";

    /// The manager in Global::mfsManager, made on first use.
    static MFSManager& getInstance();

    /// The cooldown of a flag prefix in ms: 6 h for "mfs_0_", 18 h for "mfs_1_".
    static int64_t cooldownOf(const std::string& prefix);
    /// True when the friend's flag under `prefix` (the server time in ms of
    /// the last request; 0 when absent) is at least the prefix's cooldown old.
    bool isFriendEligibleForRequest(const std::string& id, const std::string& prefix) const;
    /// The ids of the answer's "LikesGames" group in order: non-empty, eligible
    /// under "mfs_0_", known as friends; at most `max`.
    std::vector<std::string> getInviteListWithMaxNum(const std::vector<FriendGroup>& answer, int max) const;
    /// Whether the social network knows the id as a friend of the player.
    virtual bool isKnownFriend(const std::string& id) const;

    /// Stamps each friend's flag with the server time (one save) and sends.
    /// A cancel resets those flags to 0 before the request's own listeners
    /// hear of it; both answers are re-sent on the manager.
    void sendRequest(const std::shared_ptr<RequestBase>& request, const std::vector<std::string>& ids,
                     const std::string& flagPrefix);
    void markDesireAsStrong();
    void markDesireAsWeak();

private:
    void setFlags(const std::vector<std::string>& ids, const std::string& prefix, double value);
    platform::ConnectionBag m_requests;
};

}  // namespace qrx
