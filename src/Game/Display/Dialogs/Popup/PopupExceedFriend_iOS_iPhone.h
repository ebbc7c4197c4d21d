#pragma once
#include <string>

#include "Game/Display/Dialogs/Popup/PopupShareDialog.h"

namespace qrx {

class PopupUserItem_iOS_iPhone;

/// The friend just passed on the week's board ("EXCEED_FRIEND"), beside
/// the player's own picture.
class PopupExceedFriend_iOS_iPhone : public PopupShareDialog {
public:
    static constexpr const char* DIALOG_NAME = "ExceedFriend";
    PopupExceedFriend_iOS_iPhone();
    std::string dialogName() const override { return DIALOG_NAME; }
    std::string getTitleString() override;
    void initDisplay() override;
    /// (a list holding the user id of the friend passed).
    void setData(const std::vector<std::any>& values) override;
    const std::string& friendId() const { return m_friend; }

    std::shared_ptr<PopupUserItem_iOS_iPhone> myselfItem, friendItem;

protected:
    const char* counter() const override { return "pass_friend_popup"; }
    Feed feed(const std::string& playerName) const override;

private:
    std::string m_friend;
};

}  // namespace qrx
