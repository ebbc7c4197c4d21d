#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Classes/SocialNetwork.h"

namespace platform {
class URLLoader;
}

namespace engine {

/// The browser edition's social layer: the user and the friends come from
/// the host page's script functions, or the friends from the game server's
/// "friends.json"; requests and feed posts go to the page. Every load ends in
/// its completion events, whatever fails on the way, so start-up goes on.
class OrvexSocialNetwork_Web : public OrvexSocialNetwork {
public:
    static constexpr const char* SECTION = "ORVEX";
    /// The longest wait for "friends.json" before the lists are given up.
    static constexpr int64_t FRIENDS_TIMEOUT_MS = 15000;

    OrvexSocialNetwork_Web();
    ~OrvexSocialNetwork_Web() override;

    /// Whether the developer switch is on (QRX_WEB_DEVELOPER=1, or set by a
    /// test): only then is the decoupled id taken from the launch parameters
    /// and the built-in developer identity used when the page cannot answer.
    static bool developerMode();
    static void setDeveloperMode(std::optional<bool> on);
    /// The built-in developer identity (a page record).
    static Json builtInIdentity();

    void init(const std::string& = "", const std::string& = "") override;
    void getUser() override;
    void initFriendList(bool fromJs) override;
    void orvexStreamPublish(const Json& feed) override;

    std::optional<std::string> getLoggedInUserId() const override;
    std::shared_ptr<SocialNetworkUser> getLoggedInUser() const override;
    std::vector<SocialNetworkUser> getFriendUsers() const override;
    std::shared_ptr<SocialNetworkUser> getFriendById(const std::string& uid) const override;
    std::vector<std::string> getAppFriendsIds() const override;
    void showStreamPermissions(std::function<void()> callback = {}) override;
    void showBookmarkDialog() override;
    void showEmailPermission(std::function<void(bool)> callback = {}) override;
    void sendRequest(const std::vector<std::string>& ids, const std::string& eventId, const std::string& title,
                     const std::string& body, const Json& data = nullptr) override;

    bool offlineMode() const { return m_offlineMode; }
    /// A page record as a user (the decoupled record in decoupled mode).
    SocialNetworkUser toSocialNetworkUser(const Json& record) const;
    /// Reads a "friends.json" answer into the lists (what the answer of the
    /// server goes through; public for the benchmark).
    /// The friends and app friends from the page's own script, at once.
    void loadFriendsFromPage();
    /// The friends from the game server's "friends.json", when it answers.
    void loadFriendsFromGameServer();
    void takeFriendsAnswer(const std::string& body);

private:
    using Users = std::vector<std::shared_ptr<SocialNetworkUser>>;
    void setFriends(const Json& records);
    void reportFailure(const std::string& log, const std::string& report, bool infoOnly = false) const;
    void fireFriendEvents();
    /// A page function without arguments: its answer, or none when it throws.
    static std::optional<Json> pageCall(const std::string& name);
    void callPage(const std::string& name, const Json& args, bool report = true) const;

    std::optional<Json> m_orvexUser;
    std::optional<Users> m_friends;
    std::optional<std::map<std::string, std::shared_ptr<SocialNetworkUser>>> m_friendsMap;
    std::optional<std::vector<std::string>> m_appFriends;
    bool m_offlineMode = false;
    double m_offlineModeId = 0;
    std::shared_ptr<platform::URLLoader> m_friendsLoader;
    uint64_t m_friendsTimer = 0;
};

}  // namespace engine
