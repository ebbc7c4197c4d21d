#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Singleton.h"
#include "platform/events/EventDispatcher.h"

namespace qrx {

/// A friend as the social session knows him.
struct FacebookUserData {
    std::string snUid;
    std::string qid;
    std::string name;
};

/// The player's own profile.
struct FacebookDetailUserData : FacebookUserData {
    static constexpr const char* MALE = "male";
    static constexpr const char* FEMALE = "female";
    std::string lastName, firstName, locale, picBig, picSmall, pic, picSquare, sex;
};

/// The phone's social session: login through the kit's social facet (network
/// "1"), the profile, the friends who play (paged, kept in the local
/// database), the friends who do not (for invites), requests and feed posts.
/// Events are FacebookEvent types, each sent after the state is set.
class FacebookManager : public platform::EventDispatcher, public platform::Singleton<FacebookManager> {
public:
    using Json = nlohmann::json;
    static constexpr int LoginState_Logout = 0;
    static constexpr int LoginState_Loging = 1;
    static constexpr int LoginState_Logon = 2;
    static constexpr int FriendsState_Init = 0;
    static constexpr int FriendsState_Fetching = 1;
    static constexpr int FriendsState_Got = 2;
    static constexpr int FriendsState_Failed = 3;
    static constexpr const char* LAST_LOGIN_TIME = "facebook_last_login_time";
    static constexpr const char* LAST_UPDATE_TIME = "facebook_friend_list_last_update_time";
    static constexpr int64_t FAKE_LOGIN_MAX_PERIOD = 604800000;
    static constexpr int64_t UPDATE_TIME_INTERVAL = 86400000;
    static constexpr int64_t LOGIN_TIMEOUT_MS = 60000;
    static constexpr int64_t FRIENDS_TIMEOUT_MS = 60000;
    static constexpr int64_t NON_APP_TIMEOUT_MS = 40000;
    static constexpr int PAGE_LIMIT = 49;
    static constexpr int MAX_COUNT = 200;

    /// Sent when the logged-in player's in-app friend list is ready.
    static constexpr const char* IN_APP_FRIENDS_DATA_COMPLETED = "InAppFriendsDataCompleted";

    /// Reads the last social user and that user's friends from the local
    /// database (when it is open), so ids and names are known before any login.
    FacebookManager();
    /// The same, once the shell has opened the local database.
    void loadFromDatabase();

    /// On a device whose network is reachable.
    static bool isAvailable();

    int LoginState = LoginState_Logout;
    int InAppFriendsState = FriendsState_Init;
    int NonAppFriendsState = FriendsState_Init;
    /// The current social user's game user id: "" while the device user is
    /// current, "" again while an attempt runs until its connect answers.
    std::string qid;
    FacebookDetailUserData me;
    /// The profile texts of `me`, kept beside it for readers of the fields.
    std::string myName, myFirstName, myLastName, mySex, myLocale;
    const std::string& myUid() const { return me.snUid; }

    /// Display names by game user id ("LOCAL_DEVICE" is "Anonymous").
    std::map<std::string, std::string> namesByQid;
    /// A user's display name: "Player" for "" or an id without a name.
    std::string getNameByQid(const std::string& id) const;
    /// Game user ids of the friends who play, in list order (not the player).
    std::vector<std::string> friendQids;
    std::vector<std::string> getFriendQids() const { return friendQids; }
    const std::vector<FacebookUserData>& inAppFriends() const { return m_inAppFriendsData; }
    const std::vector<FacebookUserData>& nonAppFriends() const { return m_nonAppFriendsData; }

    /// Sets the state, then sends `eventType` (a FacebookEvent type).
    void setLoginState(int state, const char* eventType);

    /// Logs in when a user id is stored.
    void autoLogin();
    /// Starts a login attempt (ignored while one runs or while logged on).
    void login();
    /// Logs out: friends forgotten, the device user current, "Logout" sent.
    /// The saved data stays on the device.
    void logout();
    /// Offers a login when a social user is current but not logged on.
    void checkLogin();
    /// The application became active again.
    void onAppActive();
    /// The native session record ("authToken", "authTokenExpiry") while logged on.
    std::optional<Json> getSession() const;

    /// Invites friends who do not play; ends with "InviteFriendsCompleted" or
    /// "InviteFriendsFailed". One at a time; logged out, it waits for the login.
    void inviteFriends(const std::string& message, const std::string& description);
    /// A social request to `friendQids` (never empty while logged on).
    void sendRequest(const std::vector<std::string>& friendQids, const std::string& message,
                     const std::string& description, std::function<void()> callback = {});
    void publishFeed(const std::string& feedName, const std::string& caption, const std::string& description,
                     const Json& trackData, const std::string& pictureUrl = "");
    bool invitingFriends() const { return m_invitingFriends; }

    /// A social layer of the caller's in place of the kit's login (tests that
    /// run without a phone): it ends with loginSucceeded or loginFailed.
    std::function<void(FacebookManager&)> loginHandler;
    /// User ids of the friends who do not play yet, as the social layer fetched them.
    std::vector<std::string> nonPlayingFriendQids;
    void loginSucceeded(const std::string& qid, const std::string& name);
    void loginFailed();

    /// The social uid of a reply entry: "snid", else "snUid", after its first colon.
    static std::string compatibleId(const Json& entry);
    /// Milliseconds since 1970 on the device clock.
    static int64_t nowMs();

private:
    void buildFromDatabase();
    void loadBufferedList();
    void rebuildIdsAndNames();
    void afterAnonymousId(uint64_t attempt);
    void askUserId(uint64_t attempt);
    void onUserId(uint64_t attempt, const std::string& id);
    void onProfile(uint64_t attempt, const Json& reply);
    void failAttempt();
    void storeLoginTime();
    void forcedLogout();
    void doLogout();
    void startFriendFetch();
    void askFriendPage(uint64_t fetch);
    void onFriendPage(uint64_t fetch, const Json& reply);
    void friendFetchSucceeded();
    void friendFetchFailed();
    void startNonAppFetch();
    void onNonAppReply(uint64_t fetch, const Json& reply);
    void nonAppFailed();
    void continueInvite();
    void showInviteDialog();
    void onInviteReply(const Json& reply, const std::vector<std::string>& offered);
    void failInvite();

    std::vector<FacebookUserData> m_inAppFriendsData;
    std::vector<FacebookUserData> m_nonAppFriendsData;
    int m_inAppFriendsOffset = 0;
    uint64_t m_attempt = 0;      ///< the running login attempt's number
    uint64_t m_fetch = 0;        ///< the running friend fetch's number
    uint64_t m_nonAppFetch = 0;  ///< the running non-app fetch's number
    bool m_invitingFriends = false;
    bool m_inviteWaitsForLogin = false;
    std::string m_inviteMessage, m_inviteDescription;
    bool m_sendingRequest = false;
    std::function<void()> m_requestCallback;
    bool m_publishingFeed = false;
};

}  // namespace qrx
