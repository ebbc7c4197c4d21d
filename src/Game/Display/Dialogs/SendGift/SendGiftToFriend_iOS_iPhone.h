#pragma once
#include "Game/Display/Dialogs/Popup/PopupDialog.h"
#include "platform/core/Connection.h"

namespace qrx {

class QCommonButton;

/// The invitation to send friends a gift: queued after a round that reached
/// level 4 or more, or shown by the score dialog at the tutorial's second
/// section, after which its close leads to the leaderboard.
class SendGiftToFriend_iOS_iPhone : public PopupDialog {
public:
    static constexpr const char* DIALOG_NAME = "SendGiftToFriend";
    SendGiftToFriend_iOS_iPhone();
    ~SendGiftToFriend_iOS_iPhone() override;
    std::string dialogName() const override { return DIALOG_NAME; }
    std::string getTitleString() override;
    void initDisplay() override;
    struct Data {
        bool inQueue = true;  ///< whether it came through the popup queue
    };
    /// Without data the earlier value stays (true at first).
    void setData(const norvo2::DialogData& data) override;
    void setData(const Data& data) { m_inQueue = data.inQueue; }
    void close() override;
    bool inQueue() const { return m_inQueue; }

    std::shared_ptr<QCommonButton> shareButton;
    std::shared_ptr<platform::DisplayObject> panel;

private:
    void onInvite();
    bool m_inQueue = true;
    platform::ScopedConnection m_inviteConn, m_done, m_failed;
};

}  // namespace qrx
