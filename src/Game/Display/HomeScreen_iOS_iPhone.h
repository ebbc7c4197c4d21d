#pragma once
#include <functional>
#include <memory>

#include "norvo2/rad/containers/EmptyContainer.h"
#include "platform/core/Connection.h"
#include "platform/core/Hook.h"

namespace platform {
class TextField;
}

namespace qrx {

class FBQButton;
class QCommonButton;

/// The first screen: the social-login offer with a login button and a
/// later button that goes on as the device's anonymous user. Closing it
/// starts the tutorial for a new player or enters the leaderboard.
class HomeScreen_iOS_iPhone : public norvo2::EmptyContainer {
public:
    HomeScreen_iOS_iPhone();
    ~HomeScreen_iOS_iPhone() override;

    /// Makes a screen that knows its own handle (it puts itself on the top layer).
    template <class T = HomeScreen_iOS_iPhone>
    static std::shared_ptr<T> make() {
        auto p = std::make_shared<T>();
        p->m_self = p;
        return p;
    }

    std::shared_ptr<platform::DisplayObject> freeTipContainer, loginTipContainer;
    std::shared_ptr<platform::TextField> freeTip, loginTip;
    std::shared_ptr<FBQButton> loginButton;
    std::shared_ptr<QCommonButton> laterBtn;

    void show();
    void close();
    void updateFbBtn();

    /// What closing the screen starts for a new player: the tutorial's
    /// "MobileTutorialStart". Without the phone tutorial the home page's
    /// leaderboard comes in instead (the stand-in).
    static platform::Hook<void()>& tutorialStart();

    bool loginTriggered() const { return m_loginTriggered; }
    bool loginIncentivised() const { return m_loginIncentivised; }

protected:
    /// Binds, sets the texts and wires the buttons (once, after the art built).
    void setUp();
    void onLoginPress();
    void onLoggingIn();
    void onLoginFailed();
    void onLoggedOn();
    void onLater();
    void setLaterInput(bool on);

    std::weak_ptr<HomeScreen_iOS_iPhone> m_self;
    bool m_loginTriggered = false;
    bool m_loginIncentivised = false;
    platform::ScopedConnection m_connectConn;
};

/// The tall-screen form: the same screen with its own art.
class HomeScreen_iOS_IPhone5 : public HomeScreen_iOS_iPhone {};

}  // namespace qrx
