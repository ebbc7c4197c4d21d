#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Game/Managers/Viral/MFSManager.h"

namespace qrx {

/// The friend-list buffer: answers a list type from its buffer when it has
/// one, otherwise asks its source and calls back when the answer arrives.
/// The preselected types have no time-out fallback: no answer, no call.
class FriendListBuf {
public:
    static constexpr const char* PRESELECTED_INVITE = "preselected_invite";
    using Answer = std::vector<FriendGroup>;
    using Callback = std::function<void(const Answer&)>;
    /// Where answers come from: the web edition's friend filter fills it.
    /// The phone's: "preselected_invite" is the social session's friends who
    /// do not play, as the "LikesGames" group; other types get no answer.
    using Source = std::function<void(const std::string& type, Callback done)>;

    static FriendListBuf& getInstance();
    static Source& source();

    void requestFriendList(const std::string& type, Callback callback);
    /// Drops the buffered answers (a new login, a new friend list).
    void clear() { m_buffer.clear(); }

private:
    std::map<std::string, Answer> m_buffer;
};

}  // namespace qrx
