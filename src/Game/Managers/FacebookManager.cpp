#include "Game/Managers/FacebookManager.h"

#include "Engine/LocalDB/LocalDataManager.h"
#include "Game/Events/FacebookEvent.h"
#include "Game/Managers/NativeDialogManager.h"
#include "Game/Managers/QIDManager.h"
#include "Game/Test/TestTimer.h"
#include "platform/time/Scheduler.h"

namespace qrx {

void FacebookManager::setLoginState(int state, const char* eventType) {
    LoginState = state;
    FacebookEvent e(eventType);
    dispatchEvent(e);
}

void FacebookManager::login() {
    if (!NetworkInfoManager::guard()) return;
    if (LoginState != LoginState_Logout) return;
    setLoginState(LoginState_Loging, FacebookEvent::PreLogin);
    TestTimer::getInstance().markFacebookLoginCall();
    if (loginHandler) {
        loginHandler(*this);
        return;
    }
    platform::setTimeout([this] { loginFailed(); }, 0);
}

void FacebookManager::loginSucceeded(const std::string& id, const std::string& name) {
    if (LoginState != LoginState_Loging) return;
    qid = id;
    myName = name;
    if (!id.empty()) {
        TestTimer::getInstance().markFacebookLoginCallback("success");
        QIDManager::setQID(id);
    }
    setLoginState(LoginState_Logon, FacebookEvent::Logon);
    // The identity's completion: the push device record may now be written.
    platform::Event done(platform::Event::COMPLETE);
    QIDManager::getInstance().dispatchEvent(done);
}

void FacebookManager::loginFailed() {
    if (LoginState != LoginState_Loging) return;
    TestTimer::getInstance().markFacebookLoginCallback("fail");
    setLoginState(LoginState_Logout, FacebookEvent::LoginFailed);
}

void FacebookManager::logout() {
    qid.clear();
    myName.clear();
    myFirstName.clear();
    myLastName.clear();
    QIDManager::removeQID();
    engine::LocalDataManager::getInstance().switchUser(engine::LocalDataManager::LOCAL_DEVICE);
    setLoginState(LoginState_Logout, FacebookEvent::Logout);
}

std::string FacebookManager::getNameByQid(const std::string& id) const {
    if (!id.empty() && id == qid && !myName.empty()) return myName;
    auto it = namesByQid.find(id);
    return it == namesByQid.end() || it->second.empty() ? "Player" : it->second;
}

void FacebookManager::inviteFriends(const std::string& message, const std::string& description) {
    if (inviteHandler) inviteHandler(message, description);
}

}  // namespace qrx
