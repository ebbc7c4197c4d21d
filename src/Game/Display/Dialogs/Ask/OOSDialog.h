#pragma once
#include <memory>
#include <string>

#include "norvo2/rad/dialogs/QBaseDialog.h"

namespace platform {
class TextField;
}

namespace qrx {

class QCommonButton;

/// The browser's out-of-sync notice: saving the player's data failed, and
/// its one button reloads the game's own page. It cannot be closed; OK
/// acts once and stays disabled while the game reloads.
class OOSDialog : public norvo2::QBaseDialog {
public:
    OOSDialog();
    void initDisplay() override;
    std::string getTitleString() override;
    void show() override;
    void onOk();

    std::shared_ptr<QCommonButton> ok_btn;
    std::shared_ptr<platform::TextField> descTxt;
    std::shared_ptr<platform::DisplayObject> headerLayout;

private:
    bool m_reloading = false;
};

}  // namespace qrx
