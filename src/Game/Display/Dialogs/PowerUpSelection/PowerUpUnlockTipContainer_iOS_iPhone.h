#pragma once
#include <functional>
#include <memory>

#include "norvo2/rad/containers/EmptyContainer.h"

namespace platform {
class TextField;
}

namespace qrx {

class FBQButton;
class QCommonButton;

/// The offer that opens pick slots 2 and 3: a social login, or a one-off
/// payment of 9 cash remembered on the device and in the player's options.
class PowerUpUnlockTipContainer_iOS_iPhone : public norvo2::EmptyContainer {
public:
    static constexpr int NEED_CASH = 9;
    static constexpr const char* POWERUP_UNLOCK_SLOT = "powerup_unlock_slot";

    PowerUpUnlockTipContainer_iOS_iPhone();
    /// Applies the login state, then follows the login events.
    void show();
    void close();
    /// Whether the device's stored value records the purchase.
    static bool haveBought();
    /// The holder decides the slot lock again (set by the selection dialog).
    std::function<void()> resetTipStatus;

    void doActionOnLoginOutState();
    void loginOnFunction();
    void loginFailFunction();
    void preLoginFunction() {}
    void loginOutFunction();
    void onBuy();
    bool loginTriggered() const { return mLoginTrigger; }
    bool loginIncentived() const { return mLoginIncentived; }

    std::shared_ptr<FBQButton> loginButton;
    std::shared_ptr<QCommonButton> buyButton;
    std::shared_ptr<norvo2::EmptyContainer> selectTextContainer;
    std::shared_ptr<platform::TextField> selectTxt;

private:
    bool mLoginTrigger = false;
    bool mLoginIncentived = false;
};

}  // namespace qrx
