#include "Game/Managers/PushNotificationManager.h"

#include "Defines.h"
#include "Game/Managers/BaseMobileRequest.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/LocalNotificationManager.h"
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

namespace {
// The options are read and saved the way the local-notification switches are.
void flip(const char* key) {
    auto& p = LocalNotificationManager::player();
    p.setOption(key, !p.option(key));
    p.saveNow();
}
}  // namespace

bool PushNotificationManager::enableTournament() const {
    return LocalNotificationManager::player().option(Defines::TOURNAMENT_KEY);
}
bool PushNotificationManager::enableFriends() const {
    return LocalNotificationManager::player().option(Defines::FRIENDS_KEY);
}
bool PushNotificationManager::enableNewFeatures() const {
    return LocalNotificationManager::player().option(Defines::NEW_FEATURES_KEY);
}
void PushNotificationManager::toggleTournament() { flip(Defines::TOURNAMENT_KEY); }
void PushNotificationManager::toggleFriends() { flip(Defines::FRIENDS_KEY); }
void PushNotificationManager::toggleNewFeatures() { flip(Defines::NEW_FEATURES_KEY); }

}  // namespace qrx
