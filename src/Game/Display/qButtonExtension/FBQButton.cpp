/*
 * Relays login events and button releases to callbacks supplied from outside. The manager's events
 * run one set of four, while a release runs one of another three, chosen by platform and login
 * state. The handlers look up their callback when they fire, so callbacks may be set before or
 * after initListener. The common button's click callback is not run here, because onRelease
 * replaces the method that would call it.
 */
#include "Game/Display/qButtonExtension/FBQButton.h"

#include "Game/Events/FacebookEvent.h"
#include "Game/Managers/FacebookManager.h"
#include "config/Defines.h"

namespace qrx {

void FBQButton::setCallBackFunction(Callback logon, Callback loginFail, Callback preLogin, Callback logout) {
    m_logonFunction = std::move(logon);
    m_loginFailFunction = std::move(loginFail);
    m_preLoginFunction = std::move(preLogin);
    m_logoutFunction = std::move(logout);
}

void FBQButton::setButtonClickCallBack(Callback onLoginOn, Callback onLoginOut, Callback onSimulator) {
    m_callBackOnLoginOnState = std::move(onLoginOn);
    m_callBackOnLoginOutState = std::move(onLoginOut);
    m_callBackOnSimulator = std::move(onSimulator);
}

void FBQButton::initListener() {
    auto& m = FacebookManager::getInstance();
    // One registration per handler and type, however often the dialog is shown.
    if (!m_logonConn.connected())
        m_logonConn = m.addEventListener(FacebookEvent::Logon, [this](platform::Event&) { onLoginSuccess(); });
    if (!m_failConn.connected())
        m_failConn = m.addEventListener(FacebookEvent::LoginFailed, [this](platform::Event&) { onLoginFail(); });
    if (!m_preConn.connected())
        m_preConn = m.addEventListener(FacebookEvent::PreLogin, [this](platform::Event&) { onPreLogin(); });
    if (!m_logoutConn.connected())
        m_logoutConn = m.addEventListener(FacebookEvent::Logout, [this](platform::Event&) { onLogout(); });
}

// Leaves all four connections unconnected, so a later initListener subscribes again; the callbacks
// themselves are kept.
void FBQButton::removeListener() {
    m_logonConn.disconnect();
    m_failConn.disconnect();
    m_preConn.disconnect();
    m_logoutConn.disconnect();
}

void FBQButton::onLoginSuccess() {
    if (m_logonFunction) m_logonFunction();
}
void FBQButton::onLoginFail() {
    if (m_loginFailFunction) m_loginFailFunction();
}
void FBQButton::onPreLogin() {
    if (m_preLoginFunction) m_preLoginFunction();
}
void FBQButton::onLogout() {
    if (m_logoutFunction) m_logoutFunction();
}

// The common button's onMouseUp calls this once it has checked that the button is enabled and was
// pressed. Press and looks are reset first, so the callback already finds the button at rest.
void FBQButton::onRelease(platform::Event&) {
    m_mouseDown = false;
    if (up) up->setVisible(true);
    if (down) down->setVisible(false);
    if (!Defines::IsRunOnDevice) {
        if (m_callBackOnSimulator) m_callBackOnSimulator();
        return;
    }
    // Any state other than these two runs nothing, though the button has already gone back to its
    // up look.
    const int state = FacebookManager::getInstance().LoginState;
    if (state == FacebookManager::LoginState_Logon) {
        if (m_callBackOnLoginOnState) m_callBackOnLoginOnState();
    } else if (state == FacebookManager::LoginState_Logout) {
        if (m_callBackOnLoginOutState) m_callBackOnLoginOutState();
    }
}

}  // namespace qrx
