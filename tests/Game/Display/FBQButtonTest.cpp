/*
 * Tests the login button in both directions. A tap picks one of three actions from the device flag
 * and the manager's login state, and login events sent by the manager run the button's callbacks
 * while it is subscribed. Flag and manager are shared by the whole process, so the tests set the
 * values they depend on.
 */
#include "Game/Display/qButtonExtension/FBQButton.h"
#include "Game/Events/FacebookEvent.h"
#include "Game/Managers/FacebookManager.h"
#include "config/Defines.h"
#include "norvo2/rad/RadFixture.h"

using namespace radtest;
using qrx::Defines;
using qrx::FacebookEvent;
using qrx::FacebookManager;
using qrx::FBQButton;

namespace {

class FBQButtonTest : public RadTest {
protected:
    FBQButtonTest() {
        platform::SymbolRegistry::getInstance().registerClass<FBQButton>("FBQButton");
        load({symbol("Plain", "", {box("backing", 0, 0, 100, 40)}, "sprite"),
              symbol("Login", "FBQButton", {place("Plain", "up"), place("Plain", "down")})});
        btn = make<FBQButton>("Login");
        btn->setX(100);
        btn->setY(100);
        driver.stage().addChild(btn);
        Defines::IsRunOnDevice = true;
        m_release = btn->addEventListener(norvo2::QButtonEvent::RELEASE, [this](platform::Event&) { ++releases; });
        // Each action leaves its own word, so a test can tell which of the three ran.
        btn->setButtonClickCallBack([this] { actions.push_back("in"); }, [this] { actions.push_back("out"); },
                                    [this] { actions.push_back("simulator"); });
    }
    // The device flag is global, so it goes back to false here and later tests do not inherit it.
    ~FBQButtonTest() override { Defines::IsRunOnDevice = false; }
    std::shared_ptr<FBQButton> btn;
    std::vector<std::string> actions;
    int releases = 0;
    platform::ScopedConnection m_release;
};

}  // namespace

TEST_F(FBQButtonTest, ATapPicksTheActionByTheLoginStateAndSendsNoRelease) {
    struct Case {
        bool onDevice;
        int state;
        const char* expected;
    };
    // On the device the state decides: logged on runs "in", logged out runs "out", and a login
    // under way runs nothing. Off the device the simulator action runs even though the state is
    // Logon.
    for (const Case& c :
         {Case{true, FacebookManager::LoginState_Logon, "in"}, Case{true, FacebookManager::LoginState_Logout, "out"},
          Case{true, FacebookManager::LoginState_Loging, ""},
          Case{false, FacebookManager::LoginState_Logon, "simulator"}}) {
        SCOPED_TRACE(c.state);
        Defines::IsRunOnDevice = c.onDevice;
        FacebookManager::getInstance().LoginState = c.state;
        actions.clear();
        driver.click(150, 120);
        EXPECT_EQ(actions.empty() ? std::string() : actions.front(), c.expected);
        EXPECT_TRUE(btn->up->visible());
    }
    // The count spans all four taps of the loop; only click() below raises it.
    EXPECT_EQ(releases, 0);
    btn->click();
    EXPECT_EQ(releases, 1) << "click sends one RELEASE";
}

TEST_F(FBQButtonTest, LoginEventsReachTheCallbacksWhileSubscribed) {
    std::vector<std::string> seen;
    btn->setCallBackFunction([&] { seen.push_back("logon"); }, [&] { seen.push_back("fail"); },
                             [&] { seen.push_back("pre"); }, [&] { seen.push_back("logout"); });
    btn->initListener();
    // Subscribing twice must not deliver twice: the four calls below give four entries, not eight.
    btn->initListener();
    auto& m = FacebookManager::getInstance();
    m.setLoginState(FacebookManager::LoginState_Loging, FacebookEvent::PreLogin);
    m.setLoginState(FacebookManager::LoginState_Logon, FacebookEvent::Logon);
    m.setLoginState(FacebookManager::LoginState_Logout, FacebookEvent::Logout);
    // The state is already Logout here, yet the event must still arrive: delivery does not depend
    // on the state changing.
    m.setLoginState(FacebookManager::LoginState_Logout, FacebookEvent::LoginFailed);
    EXPECT_EQ(seen, (std::vector<std::string>{"pre", "logon", "logout", "fail"}));
    btn->removeListener();
    m.setLoginState(FacebookManager::LoginState_Logon, FacebookEvent::Logon);
    EXPECT_EQ(seen.size(), 4u);
}
