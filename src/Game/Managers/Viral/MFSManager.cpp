#include "Game/Managers/Viral/MFSManager.h"

#include <algorithm>

#include "Engine/GlobalEngine.h"
#include "Game/Classes/Player.h"
#include "Game/Events/RequestEvent.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/Viral/RequestBase.h"
#include "config/GameConfig.h"
#include "config/Global.h"

namespace qrx {

MFSManager& MFSManager::getInstance() {
    if (!Global::mfsManager) Global::mfsManager = std::make_shared<MFSManager>();
    return *Global::mfsManager;
}

int64_t MFSManager::cooldownOf(const std::string& prefix) {
    return prefix == TIME_LIMIT_FLAG_PREFIX_1 ? GameConfig::MFS_REQUEST_RESET_TIME_1
                                              : GameConfig::MFS_REQUEST_RESET_TIME_0;
}

bool MFSManager::isFriendEligibleForRequest(const std::string& id, const std::string& prefix) const {
    double last = 0;
    if (Global::player) {
        const auto f = Global::player->getFlag(prefix + id);
        if (f.is_number()) last = f.get<double>();
    }
    return engine::GlobalEngine::serverTime() - last >= static_cast<double>(cooldownOf(prefix));
}

bool MFSManager::isKnownFriend(const std::string& id) const {
    const auto& fb = FacebookManager::getInstance();
    auto in = [&](const std::vector<std::string>& v) { return std::find(v.begin(), v.end(), id) != v.end(); };
    return in(fb.friendQids) || in(fb.nonPlayingFriendQids) || fb.namesByQid.count(id) != 0;
}

std::vector<std::string> MFSManager::getInviteListWithMaxNum(const std::vector<FriendGroup>& answer, int max) const {
    std::vector<std::string> out;
    for (const auto& g : answer) {
        if (g.name != GROUP_LIKES_GAMES) continue;
        for (const auto& id : g.qids) {
            if (static_cast<int>(out.size()) >= max) break;
            if (id.empty() || !isFriendEligibleForRequest(id, TIME_LIMIT_FLAG_PREFIX_0) || !isKnownFriend(id)) continue;
            out.push_back(id);
        }
        break;
    }
    return out;
}

void MFSManager::setFlags(const std::vector<std::string>& ids, const std::string& prefix, double value) {
    Player* p = Global::player.get();
    if (!p) return;
    const bool held = p->saveModelNow;
    p->saveModelNow = false;
    for (const auto& id : ids) p->setFlag(prefix + id, value);
    p->saveModelNow = held;
    p->triggerSave();
}

void MFSManager::sendRequest(const std::shared_ptr<RequestBase>& request, const std::vector<std::string>& ids,
                             const std::string& flagPrefix) {
    if (!request) return;
    setFlags(ids, flagPrefix, engine::GlobalEngine::serverTime());
    // Heard first: the friends are free again before the dialog learns of the cancel.
    m_requests += request->addEventListener(
        RequestEvent::REQUEST_CANCELLED,
        [this, ids, flagPrefix](platform::Event& e) {
            setFlags(ids, flagPrefix, 0);
            dispatchEvent(*e.clone());
        },
        false, 1000);
    m_requests += request->addEventListener(
        RequestEvent::REQUEST_SENT, [this](platform::Event& e) { dispatchEvent(*e.clone()); }, false, 1000);
    request->sendRequest(ids);
}

void MFSManager::markDesireAsStrong() {
    if (Global::player) Global::player->setFlag(DESIRE_FLAG, ROLL_STRONG);
}

void MFSManager::markDesireAsWeak() {
    if (Global::player) Global::player->setFlag(DESIRE_FLAG, ROLL_WEAK);
}

}  // namespace qrx
