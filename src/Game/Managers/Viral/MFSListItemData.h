#pragma once
#include <functional>
#include <string>

namespace engine {
class SocialNetworkUser;
}

namespace qrx {

/// A friend as the friend pickers show it: the social layer's uid (the key
/// of cooldown flags, selections and recipients), names and picture.
struct SocialNetworkUser {
    std::string uid;
    std::string name;
    std::string firstName;
    std::string picture;
    std::string gender;
    /// The record of a user of the social layer.
    static SocialNetworkUser from(const engine::SocialNetworkUser& user);
    bool operator==(const SocialNetworkUser& o) const { return uid == o.uid; }
};

/// One row record of a friend picker: the friend, whether the row starts
/// ticked, the tick handler (friend uid, whether the box is now ticked), and
/// whether the friend sorts first (preferred) or is drawn highlighted.
struct MFSListItemData {
    /// The frame label of a ticked box in every friend picker.
    static constexpr const char* CHECKBOX_CHECKED_LABEL = "toggled";

    MFSListItemData() = default;
    MFSListItemData(SocialNetworkUser user_, bool checked_, std::function<void(const std::string&, bool)> callback_,
                    bool preferred_ = false, bool highlighted_ = false)
        : user(std::move(user_)),
          checked(checked_),
          callback(std::move(callback_)),
          preferred(preferred_),
          highlighted(highlighted_) {}

    SocialNetworkUser user;
    bool checked = false;
    std::function<void(const std::string& uid, bool ticked)> callback;
    bool preferred = false;
    bool highlighted = false;
};

}  // namespace qrx
