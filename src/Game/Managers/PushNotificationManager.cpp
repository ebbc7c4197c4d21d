#include "Game/Managers/PushNotificationManager.h"

#include "Game/Managers/BaseMobileRequest.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/QIDManager.h"

namespace qrx {

void PushNotificationManager::sendNotification(int type, const std::vector<std::string>& receivers) {
    auto& fb = FacebookManager::getInstance();
    nlohmann::json params{{"pntype", std::to_string(type)},
                          {"senderqid", fb.qid},
                          {"receiverqids", nlohmann::json(receivers).dump()},
                          {"body", nlohmann::json{{"playername", fb.myName}}.dump()}};
    BaseMobileRequest::create([](const nlohmann::json&) {}, [] {})
        ->StartRequest(QIDManager::getUserKey(), "PN", "PNSend", params);
}

}  // namespace qrx
