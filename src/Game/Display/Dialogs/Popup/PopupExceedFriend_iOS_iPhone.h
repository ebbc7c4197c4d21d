#pragma once
#include <string>
#include <vector>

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
    struct Data {
        std::vector<std::string> passed;  ///< the user id of the friend passed first
    };
    void setData(const norvo2::DialogData& data) override { setData(dataOr<Data>(data)); }
    void setData(const Data& data);
    const std::string& friendId() const { return m_friend; }

    std::shared_ptr<PopupUserItem_iOS_iPhone> myselfItem, friendItem;

protected:
    const char* counter() const override { return "pass_friend_popup"; }
    Feed feed(const std::string& playerName) const override;

private:
    std::string m_friend;
};

}  // namespace qrx
