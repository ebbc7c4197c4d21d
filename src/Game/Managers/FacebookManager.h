#pragma once
#include <string>
#include <vector>

#include "platform/core/Singleton.h"
#include "platform/events/EventDispatcher.h"

namespace qrx {

/// The social-login manager, as far as the login button needs it: the login
/// state and the FacebookEvent notifications, each sent after the state is set.
class FacebookManager : public platform::EventDispatcher, public platform::Singleton<FacebookManager> {
public:
    static constexpr int LoginState_Logout = 0;
    static constexpr int LoginState_Loging = 1;
    static constexpr int LoginState_Logon = 2;

    /// The current login state (starts logged out).
    int LoginState = LoginState_Logout;

    /// Sent when the logged-in player's in-app friend list has been fetched.
    static constexpr const char* IN_APP_FRIENDS_DATA_COMPLETED = "InAppFriendsDataCompleted";
    /// The logged-in player's user id and display name ("" while logged out).
    std::string qid;
    std::string myName;
    /// User ids of the friends who play, as the social layer fetched them.
    std::vector<std::string> friendQids;
    const std::vector<std::string>& getFriendQids() const { return friendQids; }

    /// Sets the state, then sends `eventType` (a FacebookEvent type).
    void setLoginState(int state, const char* eventType);
};

}  // namespace qrx
