#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Connection.h"
#include "platform/core/Singleton.h"

namespace norvo2 {
class QBaseDialog;
}
namespace platform {
class EventDispatcher;
}

namespace qrx {

/// The popups' shares and requests through the social session: the popup
/// that asked stays open until the call's outcome, which closes it and, on
/// success, counts the share by the popup's name; a thank-you request that
/// went out also sends those friends a gift. Each call that goes out holds
/// its own subscriptions, dropped together at its outcome; a call the
/// session turns down (offline, logged out, one under way) subscribes
/// nothing and leaves its popup open.
class SocialShareManager : public platform::Singleton<SocialShareManager> {
public:
    virtual ~SocialShareManager() = default;
    /// A request to the friends `ids`; its outcome closes `dialog`.
    virtual void sendRequest(norvo2::QBaseDialog& dialog, const std::vector<std::string>& ids, const std::string& title,
                             const std::string& body);
    /// A feed story; its outcome closes `dialog`.
    virtual void publishFeed(norvo2::QBaseDialog& dialog, const std::string& name, const std::string& caption,
                             const std::string& description, const nlohmann::ordered_json& data,
                             const std::string& imageUrl);

    /// Whether a request or a story waits for its outcome.
    bool requestPending() const { return m_request.conns.size() > 0; }
    bool feedPending() const { return m_feed.conns.size() > 0; }

private:
    struct Pending {
        std::weak_ptr<platform::EventDispatcher> dialog;
        std::string dialogName;
        std::vector<std::string> ids;
        platform::ConnectionBag conns;
    };
    void onSendSuccess();
    void onSendFailed();
    void onPublishSuccess();
    void onPublishFailed();
    /// Drops the call's subscriptions and closes its popup; its name and ids are returned.
    static Pending finish(Pending& p);

    Pending m_request, m_feed;
};

}  // namespace qrx
