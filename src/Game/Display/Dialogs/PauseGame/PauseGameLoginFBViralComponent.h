#pragma once
#include <memory>
#include <string>
#include <vector>

#include "norvo2/rad/containers/EmptyContainer.h"

namespace platform {
class TextField;
}

namespace qrx {

class FBQButton;
class PauseGameLgoinFBTipEmptyContaner;

/// The pause panel's strip: a random tip while logged on to the social
/// network, otherwise the login button with its encouragement.
class PauseGameLoginFBViralComponent : public norvo2::EmptyContainer {
public:
    static constexpr int TIP_COUNT = 9;

    PauseGameLoginFBViralComponent();
    /// Applies the login state, then follows the login events.
    void show();
    void close();
    void changeTheTip();
    void onLoginOn();
    void onPreLogin();
    void onLoginOut();
    void clickLogIn();
    bool loginTriggered() const { return m_loginTrigger; }
    const std::vector<std::string>& tips() const { return m_arrays; }

    std::shared_ptr<PauseGameLgoinFBTipEmptyContaner> loginedFBContainer, loginFBTipContainer;
    std::shared_ptr<norvo2::EmptyContainer> loginFBContainer;
    std::shared_ptr<FBQButton> loginFBBtn;

private:
    /// The text field that bubbles up from the boxes; each box binds its own.
    std::shared_ptr<platform::TextField> loginFBTip;
    bool m_loginTrigger = false;
    bool m_loginIncentived = false;
    std::vector<std::string> m_arrays;
};

}  // namespace qrx
