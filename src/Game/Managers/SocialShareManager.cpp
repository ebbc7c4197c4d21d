#include "Game/Managers/SocialShareManager.h"

#include "Game/Managers/FacebookManager.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"

namespace qrx {

void SocialShareManager::withoutNetwork(norvo2::QBaseDialog& dialog) {
    auto& fb = FacebookManager::getInstance();
    if (fb.LoginState != FacebookManager::LoginState_Logon) {
        fb.login();
        return;
    }
    dialog.close();
}

void SocialShareManager::sendRequest(norvo2::QBaseDialog& dialog, const std::vector<std::string>&, const std::string&,
                                     const std::string&) {
    withoutNetwork(dialog);
}

void SocialShareManager::publishFeed(norvo2::QBaseDialog& dialog, const std::string&, const std::string&,
                                     const std::string&, const nlohmann::ordered_json&, const std::string&) {
    withoutNetwork(dialog);
}

}  // namespace qrx
