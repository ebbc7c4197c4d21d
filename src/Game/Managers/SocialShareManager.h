#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Singleton.h"

namespace norvo2 {
class QBaseDialog;
}

namespace qrx {

/// The popups' shares and requests. The social layer installs the real
/// one; this one has no social network behind it: logged out it starts the
/// login (the popup stays, as it does for a real share while logged out);
/// logged on it closes the popup as after a share that failed.
class SocialShareManager : public platform::Singleton<SocialShareManager> {
public:
    virtual ~SocialShareManager() = default;
    /// A request to the friends `ids`; success or failure closes `dialog`.
    virtual void sendRequest(norvo2::QBaseDialog& dialog, const std::vector<std::string>& ids, const std::string& title,
                             const std::string& body);
    /// A feed story; success or failure closes `dialog`.
    virtual void publishFeed(norvo2::QBaseDialog& dialog, const std::string& name, const std::string& caption,
                             const std::string& description, const nlohmann::ordered_json& data,
                             const std::string& imageUrl);

protected:
    /// Logged out: the login, the dialog stays; else the dialog closes.
    void withoutNetwork(norvo2::QBaseDialog& dialog);
};

}  // namespace qrx
