#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Game/Managers/Viral/MFSListItemData.h"
#include "platform/core/Connection.h"
#include "platform/display/MovieClip.h"

namespace platform {
class TextField;
}

namespace qrx {

/// The clickable bar at the panel's foot: invite friends, invite one friend
/// (with the picture), send gifts, or send one friend a gift. A click
/// anywhere on it opens the matching selector or picker.
class InviteGiftBar : public platform::MovieClip {
public:
    static constexpr const char* STATE_INVITE = "invite";
    static constexpr const char* STATE_INVITE_ONE = "inviteOne";
    static constexpr const char* STATE_GIFT = "gift";
    static constexpr const char* STATE_GIFT_ONE = "giftOne";

    InviteGiftBar();
    /// Switches the look; the one-friend states pick a friend of `users`.
    void setState(const std::string& state, const std::vector<SocialNetworkUser>& users);
    const std::string& getState() const { return m_state; }
    const std::optional<SocialNetworkUser>& chosen() const { return m_chosen; }
    /// Where the chosen friend's picture comes from (uid, answer, address).
    using PictureCallback = std::function<void(std::shared_ptr<platform::DisplayObject>, const std::string&)>;
    using PictureLoader = std::function<void(const std::string&, PictureCallback, const std::string&)>;
    static PictureLoader& pictureLoader();

    std::shared_ptr<platform::DisplayObject> mcInviteBg, mcGiftBg, mcInviteDefaultIcon, mcInviteIconBg, mcGiftIcon,
        mcGiftIconBg, inviteBtn, giftBtn;
    std::shared_ptr<platform::Sprite> mcIconHolder;
    std::shared_ptr<platform::TextField> txt;

private:
    void onPicture(const std::shared_ptr<platform::DisplayObject>& picture, const std::string& uid);
    void onClick();

    std::string m_state;
    std::optional<SocialNetworkUser> m_chosen;
    platform::ConnectionBag m_conns;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace qrx
