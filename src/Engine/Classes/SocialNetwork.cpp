/*
 * Builds outgoing links and keeps the permission-dialog callbacks for the shared layer. A show
 * call only stores its callback; the matching closed call records the answer and then runs that
 * callback once. The phone stub raises its completion events before its load calls return, so
 * listeners must be attached beforehand.
 */
#include "Engine/Classes/SocialNetwork.h"

#include "Engine/Config.h"
#include "Engine/Events/SocialNetworkEvent.h"
#include "Engine/Utils/Utilities.h"
#include "platform/net/URLVariables.h"

namespace engine {

void SocialNetwork::redirect(const std::string& path, const Json& variables, const std::string& target, bool prefix) {
    std::string url = prefix ? Config::SN_APP_URL + path : path;
    if (variables.is_object() && !variables.empty()) {
        platform::URLVariables q;
        for (const auto& [k, v] : variables.items()) q.set(k, v.is_string() ? v.get<std::string>() : v.dump());
        // A path that already has a query is extended: "a?x=1" with y = 2 becomes "a?x=1&y=2".
        url += (url.find('?') == std::string::npos ? "?" : "&") + q.toString();
    }
    Utilities::launchURL(url, target);
}

void SocialNetwork::showStreamPermissions(std::function<void()> callback) {
    m_closePermissionDialogCallback = std::move(callback);
}

void SocialNetwork::onPermissionDialogClosed(bool granted) {
    m_hasPublishPermissions = granted;
    if (auto cb = std::move(m_closePermissionDialogCallback)) {
        // Emptied before the call, so a callback that opens the dialog again can store a new one
        // without losing it.
        m_closePermissionDialogCallback = nullptr;
        cb();
    }
}

void SocialNetwork::showEmailPermission(std::function<void(bool)> callback) {
    m_closeEmailPermissionDialogCallback = std::move(callback);
}

void SocialNetwork::onEmailPermissionDialogClosed(bool granted) {
    m_hasEmailPermission = granted;
    if (auto cb = std::move(m_closeEmailPermissionDialogCallback)) {
        m_closeEmailPermissionDialogCallback = nullptr;
        cb(granted);
    }
}

void OrvexSocialNetwork_Mobile::getUser() {
    SocialNetworkEvent e(SocialNetworkEvent::GET_USER_COMPLETE);
    dispatchEvent(e);
}

void OrvexSocialNetwork_Mobile::initFriendList(bool) {
    SocialNetworkEvent e(SocialNetworkEvent::GET_APP_FRIENDS_COMPLETE);
    dispatchEvent(e);
}

}  // namespace engine
