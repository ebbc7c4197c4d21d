#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Game/Display/Dialogs/Popup/PopupDialog.h"
#include "platform/core/Connection.h"

namespace norvo2 {
class QButton;
}
namespace platform {
class DisplayObjectContainer;
}

namespace qrx {

/// The popup that announces a power-up the last level-up unlocked. The home
/// page shows it on the way into the power-up selection while
/// `Global::unlockPowerUp` is set; once it has slid out the value is cleared
/// and the home page's callback brings the selection. It grants nothing.
class PowerUpUnlock_iOS_iPhone : public PopupDialog {
public:
    static constexpr const char* DIALOG_NAME = "PowerUpUnlock";
    static constexpr const char* COUNTER = "power_up_unlock_popup";
    /// The name of the picture inside `unlockImage`.
    static constexpr const char* ICON_NAME = "unlock_icon";

    PowerUpUnlock_iOS_iPhone();
    ~PowerUpUnlock_iOS_iPhone() override;

    /// The popup from its show until its slide-out has ended, else null.
    static std::shared_ptr<PowerUpUnlock_iOS_iPhone> shownInstance();
    /// The embedded picture of a power-up type; empty for a type without one.
    static std::string pictureOf(const std::string& type);

    std::string dialogName() const override { return DIALOG_NAME; }
    std::string getTitleString() override;
    void initDisplay() override;
    struct Data {
        std::string type;                ///< the power-up
        std::function<void()> onClosed;  ///< run after the slide-out
    };
    /// Without data nothing changes.
    void setData(const norvo2::DialogData& data) override;
    void setData(const Data& data);
    void show() override;
    void close() override;
    void onCloseDialog(platform::Event& e) override;
    void onCloseComplete() override;

    const std::string& type() const { return mType; }

    std::shared_ptr<norvo2::QButton> okButton;
    std::shared_ptr<platform::DisplayObjectContainer> unlockImage;

private:
    std::string mType;
    std::function<void()> mCloseCallback;
    bool mIsNew = false;
    platform::ScopedConnection m_okConn;
};

}  // namespace qrx
