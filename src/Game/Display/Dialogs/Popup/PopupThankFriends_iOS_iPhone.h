#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Game/Display/Dialogs/Popup/PopupDialog.h"
#include "platform/core/Connection.h"

namespace norvo2 {
class QButton;
}

namespace qrx {

class PopupUserItem_iOS_iPhone;

/// Shown by the HUD controller when a round ends with friends dug up: Send
/// asks the share manager to send them a thank-you request. Its close runs
/// the callback given with the friends (the HUD's way on to the score dialog).
class PopupThankFriends_iOS_iPhone : public PopupDialog {
public:
    static constexpr const char* DIALOG_NAME = "ThankFriends";
    static constexpr const char* COUNTER = "thank_friends_popup";
    static constexpr const char* CLASS_NAME = "PopupThankFriends_iOS_iPhone";
    PopupThankFriends_iOS_iPhone();
    ~PopupThankFriends_iOS_iPhone() override;
    /// The round end's thanks: shows the registry's popup for the friends dug
    /// up (characters left out, at most the round's maximum) with `onClosed`;
    /// false, showing nothing, when there is nobody to thank or no popup to be had.
    static bool showFor(const std::vector<std::string>& dugUp, std::function<void()> onClosed);
    std::string dialogName() const override { return DIALOG_NAME; }
    std::string getTitleString() override;
    void initDisplay() override;
    struct Data {
        std::vector<std::string> friends;  ///< user ids
        std::function<void()> onClosed;
    };
    /// Without data the friends are emptied and the earlier callback stays.
    void setData(const norvo2::DialogData& data) override;
    void setData(const Data& data);
    void show() override;
    /// The base's close, then the callback: once per showing.
    void close() override;
    void onCloseDialog(platform::Event& e) override;
    const std::vector<std::string>& friends() const { return m_friends; }

    std::shared_ptr<norvo2::QButton> shareButton;
    std::shared_ptr<PopupUserItem_iOS_iPhone> firstItem, secondItem, thirdItem;

private:
    void onSend();
    std::vector<std::string> m_friends;
    std::function<void()> m_callback;
    bool m_open = false;
    platform::ScopedConnection m_sendConn;
};

}  // namespace qrx
