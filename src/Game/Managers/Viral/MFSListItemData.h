#pragma once
#include <functional>
#include <string>

namespace qrx {

/// A friend as the social network gives it.
struct SocialNetworkUser {
    std::string uid;
    std::string name;
};

/// One row record of a friend selector: the friend, whether the row starts
/// ticked, the tick handler (friend uid, whether the box is now ticked), and
/// whether the friend is preferred or highlighted.
struct MFSListItemData {
    SocialNetworkUser user;
    bool checked = false;
    std::function<void(const std::string& uid, bool ticked)> callback;
    bool preferred = false;
    bool highlighted = false;
};

}  // namespace qrx
