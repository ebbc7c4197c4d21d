#pragma once
#include <functional>
#include <map>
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
    /// Display names by user id, as the social layer fetched them.
    std::map<std::string, std::string> namesByQid;
    /// A user's display name: the player's own, a known friend's, else "Player" (never empty).
    std::string getNameByQid(const std::string& id) const;
    /// User ids of the friends who play, as the social layer fetched them.
    std::vector<std::string> friendQids;
    const std::vector<std::string>& getFriendQids() const { return friendQids; }

    /// Sets the state, then sends `eventType` (a FacebookEvent type).
    void setLoginState(int state, const char* eventType);

    /// The logged-in user's profile texts ("" while logged out).
    std::string myFirstName, myLastName, mySex, myLocale;

    /// Starts a login: ignored while logging in or logged in; otherwise the
    /// state moves to logging in, "LoginPre" is sent and the social layer's
    /// login runs (`loginHandler`). Without a social layer it fails on the
    /// next turn of the loop ("LoginFailed").
    void login();
    /// Drops the user id, makes the device's anonymous user current and sends "Logout".
    void logout();
    /// Invites friends who do not play yet; nothing without a social layer.
    void inviteFriends(const std::string& message, const std::string& description);
    /// The social layer's login: it ends with loginSucceeded or loginFailed.
    std::function<void(FacebookManager&)> loginHandler;
    std::function<void(const std::string&, const std::string&)> inviteHandler;
    /// User ids of the friends who do not play yet, as the social layer fetched them.
    std::vector<std::string> nonPlayingFriendQids;
    /// The social layer reports the outcome of a login.
    void loginSucceeded(const std::string& qid, const std::string& name);
    void loginFailed();
};

}  // namespace qrx
