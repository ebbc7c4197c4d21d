#pragma once
#include <functional>
#include <memory>
#include <string>

#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/core/Connection.h"
#include "platform/display/TextField.h"

namespace qrx {

/// The strip with a close button above the in-app inbox's web view. While
/// it is open the home page takes no input; its close runs the opener's
/// callback once.
class MSCPanel : public norvo2::QBaseDialog {
public:
    MSCPanel();
    void initDisplay() override;
    /// On top of the top layer, centred at the top of the screen; locks the home page.
    void show() override;
    /// What the close button does: the callback (once), then hide, unlock and detach.
    void onClose();
    /// The no-connection line under the strip, where the page failed to come.
    void setOffline(bool offline);

    std::shared_ptr<platform::DisplayObject> close_Btn;
    std::shared_ptr<platform::TextField> offlineTxt;
    std::function<void()> closeCallback;

protected:
    std::string getTitleString() override;

private:
    platform::ScopedConnection m_closeConn;
};

}  // namespace qrx
