#pragma once
#include <functional>

#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "platform/core/Connection.h"

namespace qrx {

/// The social login button: a release picks an action by where the game
/// runs and by the login state, and the manager's login events are relayed
/// to the dialog's callbacks. A tap sends no RELEASE.
class FBQButton : public QCommonButton {
public:
    using Callback = std::function<void()>;

    /// On logon, on login failed, on pre-login, on logout (each may be null).
    void setCallBackFunction(Callback logon, Callback loginFail, Callback preLogin, Callback logout);
    /// When logged in, when logged out, when not on a device; a call replaces all three.
    void setButtonClickCallBack(Callback onLoginOn, Callback onLoginOut = nullptr, Callback onSimulator = nullptr);
    /// Subscribes to "Logon", "LoginFailed", "LoginPre" and "Logout" (once each).
    void initListener();
    void removeListener();

    void onLoginSuccess();
    void onLoginFail();
    void onPreLogin();
    void onLogout();

protected:
    void onRelease(platform::Event& e) override;

private:
    Callback m_callBackOnLoginOnState, m_callBackOnLoginOutState, m_callBackOnSimulator;
    Callback m_logonFunction, m_loginFailFunction, m_preLoginFunction, m_logoutFunction;
    platform::ScopedConnection m_logonConn, m_failConn, m_preConn, m_logoutConn;
};

}  // namespace qrx
