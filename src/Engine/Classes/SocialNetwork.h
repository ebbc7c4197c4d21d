#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Classes/SocialNetworkUser.h"
#include "platform/events/EventDispatcher.h"

namespace engine {

/// The edition-neutral view of the player's social network that shared code
/// (start-up actions, batched server calls) talks to. The base answers
/// neutrally; an edition's layer overrides what it knows. On the phone the
/// real login and friends live in the game's social session; its layer is the
/// stub `OrvexSocialNetwork_Mobile`.
class SocialNetwork : public platform::EventDispatcher {
public:
    using Json = nlohmann::json;
    ~SocialNetwork() override = default;

    /// None in the base.
    virtual std::optional<std::string> getLoggedInUserId() const { return std::nullopt; }
    virtual std::shared_ptr<SocialNetworkUser> getLoggedInUser() const { return nullptr; }
    /// Opens the social application's base address followed by `path`
    /// (`prefix` false: `path` alone), with `variables` as its query.
    virtual void redirect(const std::string& path, const Json& variables = nullptr,
                          const std::string& target = "_parent", bool prefix = true);
    /// A new list on every call.
    virtual std::vector<SocialNetworkUser> getFriendUsers() const { return {}; }
    virtual std::shared_ptr<SocialNetworkUser> getFriendById(const std::string&) const { return nullptr; }
    virtual std::vector<std::string> getAppFriendsIds() const { return {}; }
    virtual double getSigTime() const { return m_sigTime; }
    virtual void sendNotification(const std::string&, const Json&, const Json&) {}
    virtual Json getDefaultFeedImages() const { return Json::array(); }
    virtual void showBookmarkDialog() {}
    virtual void showStreamPermissions(std::function<void()> callback = {});
    virtual void onPermissionDialogClosed(bool granted);
    virtual bool userHasStreamPermissions() const { return m_hasPublishPermissions; }
    virtual void showEmailPermission(std::function<void(bool)> callback = {});
    virtual void onEmailPermissionDialogClosed(bool granted);
    virtual void haveEmailPermission(bool granted) { m_hasEmailPermission = granted; }
    virtual bool userHasEmailPermission() const { return m_hasEmailPermission; }
    virtual void sendRequest(const std::vector<std::string>&, const std::string&, const std::string&,
                             const std::string&, const Json& = nullptr) {}

protected:
    double m_sigTime = 0;
    bool m_hasPublishPermissions = false;
    bool m_hasEmailPermission = false;
    std::function<void()> m_closePermissionDialogCallback;
    std::function<void(bool)> m_closeEmailPermissionDialogCallback;
};

/// The social API layer: loading the user and the friends, feed publishing.
class OrvexSocialNetwork : public SocialNetwork {
public:
    virtual void init(const std::string& = "", const std::string& = "") {}
    /// Raises GET_USER_COMPLETE when the logged-in user is known.
    virtual void getUser() {}
    /// Raises GET_APP_FRIENDS_COMPLETE when the friends who play are known.
    virtual void initFriendList(bool /*fromHost*/) {}
    virtual void orvexStreamPublish(const Json&) {}
};

/// The phone's stub: user "0", no friends, completion events at once (within
/// the call), so the shared start-up steps complete.
class OrvexSocialNetwork_Mobile : public OrvexSocialNetwork {
public:
    std::optional<std::string> getLoggedInUserId() const override { return std::string("0"); }
    void getUser() override;
    void initFriendList(bool fromHost) override;
};

}  // namespace engine
