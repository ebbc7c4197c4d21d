#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/Managers/Viral/MFSManager.h"
#include "platform/core/Hook.h"
#include "platform/events/EventDispatcher.h"

namespace qrx {

/// The single buffer in front of the game server's friend filter: it answers
/// a list type from memory once the server has answered it, asks the server
/// otherwise, and when the server is slower than "MFSMaxAmfPendingTime"
/// answers "gift" and "invite" with a local list from the social layer (the
/// preselected types get nothing then). Only the latest caller is answered;
/// a late server answer is stored for next time, not delivered.
class FriendListBuf {
public:
    static constexpr const char* GIFT = "gift";
    static constexpr const char* INVITE = "invite";
    static constexpr const char* PRESELECTED_GIFT = "preselected_gift";
    static constexpr const char* PRESELECTED_INVITE = "preselected_invite";
    using Answer = FriendAnswer;
    using Callback = std::function<void(const Answer&)>;
    /// Where answers come from. The phone's answers "preselected_invite"
    /// with the social session's friends who do not play ("LikesGames") and
    /// nothing else; the browser's is the server filter (serverSource()).
    /// `done` may be called with the answer's type to deliver it.
    using Source = std::function<void(const std::string& type, Callback done)>;

    FriendListBuf();
    ~FriendListBuf();
    static FriendListBuf& getInstance();
    /// The wiring pass installs the source; the stand-in is the phone's.
    static platform::Hook<void(const std::string& type, Callback done)>& source();
    /// The game server's friend filter ("DataServicesService.filterMFS").
    static Source serverSource();
    /// The phone's answer from the social session.
    static Source phoneSource();

    /// The completion event type of a list type ("" for an unknown one).
    static std::string completeEventOf(const std::string& type);

    /// Answers `callback` (maybe before returning) with the list of `type`.
    /// A new call replaces the previous caller.
    void requestFriendList(const std::string& type, Callback callback);
    /// Drops the buffered answers (a new login, a new friend list).
    void clear() { m_buffer.clear(); }
    /// The local answer of the fallback: one "AllFriends" group (for
    /// "invite" only friends who do not play yet).
    static Answer genFallBackResult(const std::string& type);

    int amfCount() const { return m_amf_count; }
    bool amfPending() const { return m_amf_pending; }
    bool fallbackUsed() const { return m_fallback_used; }
    bool buffered(const std::string& type) const { return m_buffer.count(type) != 0; }

private:
    static bool knownType(const std::string& type);
    void onAmfTimeOut(int count);
    void onFiltersComplete(int count, const std::string& type, const Answer& answer);

    int m_amf_count = 0;
    bool m_amf_pending = false;
    bool m_fallback_used = false;
    Callback m_callback_func;
    std::string m_request_type;
    std::map<std::string, Answer> m_buffer;
    uint64_t m_timeout = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace qrx
