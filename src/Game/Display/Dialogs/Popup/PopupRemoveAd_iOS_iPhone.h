#pragma once
#include <functional>

#include "Game/Display/Dialogs/Popup/PopupDialog.h"
#include "platform/core/Connection.h"

namespace norvo2 {
class QButton;
}

namespace qrx {

/// The Android offer to remove the ads for cash, shown by the ad-removal
/// manager after a full-screen ad. Whatever the player does it ends in the
/// leaderboard state, with the home page's input back.
class PopupRemoveAd_iOS_iPhone : public PopupDialog {
public:
    static constexpr const char* DIALOG_NAME = "RemoveAd";
    static constexpr const char* LABEL_L = "label_L";
    PopupRemoveAd_iOS_iPhone();
    ~PopupRemoveAd_iOS_iPhone() override;
    std::string dialogName() const override { return DIALOG_NAME; }
    std::string getTitleString() override;
    void initDisplay() override;
    struct Data {
        std::function<void()> onClosed;  ///< run once the popup has left the screen
    };
    void setData(const norvo2::DialogData& data) override;
    void setData(const Data& data) { m_callback = data.onClosed; }
    void show() override;
    void onCloseComplete() override;

    std::shared_ptr<platform::TextField> adTxt, onlyTxt, costTxt;
    std::shared_ptr<norvo2::QButton> buyButton;

private:
    std::function<void()> m_callback;
    platform::ScopedConnection m_buyConn;
};

}  // namespace qrx
