#include "Game/Managers/Viral/MFSManager.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "Engine/Classes/SocialNetwork.h"
#include "Engine/Classes/SocialNetworkUser.h"
#include "Engine/GlobalEngine.h"
#include "Engine/HostPage.h"
#include "Game/Classes/HudView.h"
#include "Game/Classes/Player.h"
#include "Game/Events/RequestEvent.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Managers/PopupDialogData.h"
#include "Game/Managers/PopupManager.h"
#include "Game/Managers/StatsTrackingManager.h"
#include "Game/Managers/Viral/CoolDownManager.h"
#include "Game/Managers/Viral/FriendListBuf.h"
#include "Game/Managers/Viral/RequestBase.h"
#include "Game/Models/UserData.h"
#include "Game/Test/WebDebug.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "platform/core/HookReset.h"
#include "platform/core/Singleton.h"
#include "platform/time/Scheduler.h"

namespace qrx {

SocialNetworkUser SocialNetworkUser::from(const engine::SocialNetworkUser& u) {
    return SocialNetworkUser{u.uid(), u.name, u.firstName, u.picture, u.gender};
}

MFSManager::MFSManager() {
    for (const char* g : {MFS_GROUP_ALL, MFS_GROUP_NEIGHBORS, MFS_GROUP_NOT_NEIGHBORS, MFS_GROUP_LIKES_GAMES})
        m_originalData[g];
}

MFSManager::~MFSManager() {
    for (auto& [req, id] : m_timeouts) platform::Scheduler::current().clearTimeout(id);
}

MFSManager& MFSManager::getInstance() {
    if (!Global::mfsManager) Global::mfsManager = std::make_shared<MFSManager>();
    return *Global::mfsManager;
}

void MFSManager::initFriendsData() {
    auto& all = m_originalData[MFS_GROUP_ALL];
    auto& neighbors = m_originalData[MFS_GROUP_NEIGHBORS];
    auto& others = m_originalData[MFS_GROUP_NOT_NEIGHBORS];
    all.clear();
    neighbors.clear();
    others.clear();
    m_originalData[MFS_GROUP_LIKES_GAMES].clear();
    const auto& sn = engine::GlobalEngine::socialNetwork;
    if (!sn) return;
    const std::string me = sn->getLoggedInUserId().value_or("");
    for (const auto& f : sn->getFriendUsers())
        if (f.uid() != me) all.push_back(f.uid());
    neighbors = sn->getAppFriendsIds();
    const std::unordered_set<std::string> playing(neighbors.begin(), neighbors.end());
    for (const auto& id : all)
        if (playing.count(id) == 0) others.push_back(id);
}

const std::vector<std::string>& MFSManager::group(const std::string& name) const {
    static const std::vector<std::string> none;
    const auto it = m_originalData.find(name);
    return it == m_originalData.end() ? none : it->second;
}

std::optional<SocialNetworkUser> MFSManager::friendById(const std::string& uid) const {
    if (const auto& sn = engine::GlobalEngine::socialNetwork)
        if (auto f = sn->getFriendById(uid)) return SocialNetworkUser::from(*f);
    // The phone's friends live in its social session.
    const auto& fb = FacebookManager::getInstance();
    auto in = [&](const std::vector<std::string>& v) { return std::find(v.begin(), v.end(), uid) != v.end(); };
    if (in(fb.friendQids) || in(fb.nonPlayingFriendQids) || fb.namesByQid.count(uid) != 0)
        return SocialNetworkUser{uid, fb.getNameByQid(uid), "", "", ""};
    return std::nullopt;
}

std::vector<SocialNetworkUser> MFSManager::getMFSUserList(int kind) const {
    const char* groupName = nullptr;
    const char* prefix = TIME_LIMIT_FLAG_PREFIX_0;
    switch (kind) {
        case MFS_NEIGHBOR:
            groupName = MFS_GROUP_NOT_NEIGHBORS;
            break;
        case MFS_GIFT:
        case MFS_REQUEST:
            groupName = MFS_GROUP_ALL;
            break;
        case MFS_MYSTERY_GIFT:
            groupName = MFS_GROUP_ALL;
            prefix = TIME_LIMIT_FLAG_PREFIX_1;
            break;
        default:
            return {};
    }
    std::vector<SocialNetworkUser> out;
    for (const auto& id : group(groupName)) {
        if (!isFriendEligibleForRequest(id, prefix)) continue;
        if (auto u = friendById(id)) out.push_back(std::move(*u));
    }
    return out;
}

int64_t MFSManager::cooldownOf(const std::string& prefix) {
    return prefix == TIME_LIMIT_FLAG_PREFIX_0 ? GameConfig::MFS_REQUEST_RESET_TIME_0
                                              : GameConfig::MFS_REQUEST_RESET_TIME_1;
}

bool MFSManager::isFriendEligibleForRequest(const std::string& uid, const std::string& prefix) const {
    double last = 0;
    if (Global::player) {
        const auto f = Global::player->getFlag(prefix + uid);
        if (f.is_number()) last = f.get<double>();
        if (!std::isfinite(last)) last = 0;
    }
    return engine::GlobalEngine::serverTime() - last >= static_cast<double>(cooldownOf(prefix));
}

void MFSManager::markRequestSentTime(const std::vector<std::string>& uids, const std::string& prefix, bool reset) {
    Player* p = Global::player.get();
    if (!p || uids.empty()) return;
    const double value = reset ? 0.0 : engine::GlobalEngine::serverTime();
    const bool held = p->saveModelNow;
    p->saveModelNow = false;
    for (const auto& id : uids) p->setFlag(prefix + id, value);
    p->saveModelNow = held;
    p->triggerSave();
}

void MFSManager::listenTo(const std::shared_ptr<RequestBase>& request) {
    const RequestBase* key = request.get();
    auto& bag = m_listening[key];
    bag.clear();
    constexpr int FIRST = 1 << 20;  // before any other listener of the request
    bag += request->addEventListener(
        RequestEvent::REQUEST_SENDING, [this](platform::Event& e) { dispatchEvent(*e.clone()); }, false, FIRST);
    bag += request->addEventListener(
        RequestEvent::REQUEST_CANCELLED,
        [this](platform::Event& e) {
            auto& re = static_cast<RequestEvent&>(e);
            auto req = re.request;
            if (req && req->flag) markRequestSentTime(req->toQIDs(), *req->flag, true);
            drop(req.get());
            dispatchEvent(*e.clone());
        },
        false, FIRST);
    bag += request->addEventListener(
        RequestEvent::REQUEST_SENT,
        [this](platform::Event& e) {
            auto req = static_cast<RequestEvent&>(e).request;
            drop(req.get());
            dispatchEvent(*e.clone());
        },
        false, FIRST);
}

void MFSManager::drop(const RequestBase* request) {
    if (!request) return;
    if (auto it = m_timeouts.find(request); it != m_timeouts.end()) {
        platform::Scheduler::current().clearTimeout(it->second);
        m_timeouts.erase(it);
    }
    // The handler being run is one of these: disconnect after the dispatch.
    if (auto it = m_listening.find(request); it != m_listening.end()) {
        auto bag = std::make_shared<platform::ConnectionBag>(std::move(it->second));
        m_listening.erase(it);
        platform::Scheduler::current().callLater([bag] { bag->clear(); });
    }
    std::erase_if(m_requests, [request](const auto& r) { return r.get() == request; });
}

void MFSManager::sendRequest(const std::shared_ptr<RequestBase>& request, const std::vector<std::string>& uids,
                             const std::optional<std::string>& prefix) {
    if (!request) return;
    request->flag = prefix;
    listenTo(request);
    if (std::find(m_requests.begin(), m_requests.end(), request) == m_requests.end()) m_requests.push_back(request);
    if (prefix) markRequestSentTime(uids, *prefix);
    std::weak_ptr<RequestBase> weak = request;
    auto& sch = platform::Scheduler::current();
    if (auto it = m_timeouts.find(request.get()); it != m_timeouts.end()) sch.clearTimeout(it->second);
    m_timeouts[request.get()] = sch.setTimeout([this, weak] { onPendingTimeout(weak); }, PENDING_TIMEOUT_MS);
    request->sendRequest(uids);
}

void MFSManager::onPendingTimeout(const std::weak_ptr<RequestBase>& weak) {
    auto req = weak.lock();
    if (!req) return;
    m_timeouts.erase(req.get());
    if (std::find(m_requests.begin(), m_requests.end(), req) == m_requests.end()) return;
    // The page never answered: free the friends again.
    req->cancelled();
}

void MFSManager::requestResults(const Json& results, const std::string&, const Json& data) {
    if (!data.is_object()) return;
    auto asText = [](const Json& v) { return v.is_string() ? v.get<std::string>() : v.is_null() ? "" : v.dump(); };
    auto asInt = [](const Json& v) -> std::optional<long long> {
        if (v.is_number()) return static_cast<long long>(v.get<double>());
        if (v.is_string()) try {
                return std::stoll(v.get<std::string>());
            } catch (...) {
            }
        return std::nullopt;
    };
    const std::string key = asText(data.value("sendkey", Json()));
    const auto count = asInt(data.value("counter", Json()));
    std::shared_ptr<RequestBase> match;
    for (const auto& r : m_requests) {
        const Json& d = r->reqData();
        if (!d.is_object() || asText(d.value("sendkey", Json())) != key) continue;
        if (!count || asInt(d.value("counter", Json())) != count) continue;
        match = r;
        break;
    }
    if (!match) return;
    auto& stats = StatsTrackingManager::instance();
    if (results.is_object() && !results.empty()) {
        match->sent();
        stats.onFacebookRequestSend();
    } else {
        match->cancelled();
        stats.onFacebookRequestClose();
    }
}

void MFSManager::onRequestSendComplete(const Json& args) {
    if (!args.is_array() || args.size() < 3 || !args[2].is_object()) return;
    const Json& data = args[2];
    const auto it = data.find("handler");
    if (it == data.end() || !it->is_string() || it->get<std::string>().empty()) return;
    const std::string text = args[1].is_string() ? args[1].get<std::string>() : "";
    if (it->get<std::string>() == RequestBase::COOL_DOWN_MANAGER) {
        CoolDownManager::getInstance().onRequestSendComplete(args[0], text, data);
        return;
    }
    getInstance().requestResults(args[0], text, data);
}

void MFSManager::registerPageCallbacks() {
    engine::HostPage::addCallback("onRequestSendComplete", [](const Json& args) { onRequestSendComplete(args); });
    engine::HostPage::addCallback("testSocialLeaderboard",
                                  [](const Json& args) { WebDebug::testSocialLeaderboard(args); });
}

std::vector<SocialNetworkUser> MFSManager::getEligibleFriendListFromGameEvent(const FriendAnswer& answer,
                                                                              const std::string& groupName,
                                                                              const std::string& prefix,
                                                                              int max) const {
    std::vector<SocialNetworkUser> out;
    if (max <= 0) return out;
    const MFSManager& judge = Global::mfsManager ? *Global::mfsManager : *this;
    for (const auto& g : answer) {
        if (g.name != groupName) continue;
        for (const auto& id : g.qids) {
            if (static_cast<int>(out.size()) >= max) break;
            if (id.empty() || !judge.isFriendEligibleForRequest(id, prefix)) continue;
            if (auto u = friendById(id)) out.push_back(std::move(*u));
        }
        break;
    }
    return out;
}

std::vector<SocialNetworkUser> MFSManager::getInviteListWithMaxNum(const FriendAnswer& answer, int max) const {
    return getEligibleFriendListFromGameEvent(answer, MFS_GROUP_LIKES_GAMES, TIME_LIMIT_FLAG_PREFIX_0, max);
}

std::vector<SocialNetworkUser> MFSManager::getGiftListWithMaxNum(const FriendAnswer& answer, int max) const {
    return getEligibleFriendListFromGameEvent(answer, MFS_GROUP_ALL, TIME_LIMIT_FLAG_PREFIX_0, max);
}

void MFSManager::markDesireAsStrong() {
    if (Global::player) Global::player->setFlag(MFS_DESIRE_ROLL_NAME, MFS_DESIRE_ROLL_STRONG);
}

void MFSManager::markDesireAsWeak() {
    if (Global::player) Global::player->setFlag(MFS_DESIRE_ROLL_NAME, MFS_DESIRE_ROLL_WEAK);
}

// ---- Landing and after-round popups -----------------------------------------------------

MFSManager::FriendDialogOpener& MFSManager::friendDialogOpener() {
    static FriendDialogOpener f{"MFSManager.friendDialogOpener",
                                [](const std::string&, const std::string&, const std::string&) {}};
    static const platform::ProcessResetHook hook([] { platform::unhook(friendDialogOpener()); });
    return f;
}

bool MFSManager::mayShowPopupNow() const {
    if (!Global::ui || !Global::ui->homePageShown()) return false;
    return PopupManager::MODE() != PopupManager::QUIET;
}

namespace {
bool newUser() {
    const auto blob = GameModelManager::loggedInUserBlob();
    return blob && blob->is_new;
}
}  // namespace

void MFSManager::showMysteryGiftOnLanding() {
    if (!mayShowPopupNow()) return;
    auto& pm = PopupManager::getInstance();
    pm.schedulePopup(PopupManager::LANDING_SCREEN_FIRST, PopupManager::MFS_MYSTERY_GIFT);
    if (!Global::isQSCOpened) pm.show(PopupManager::LANDING_SCREEN_FIRST);
}

void MFSManager::openWall(bool invite, const FriendAnswer& answer, bool landingFirst) {
    if (!mayShowPopupNow()) return;
    const auto list = invite ? getInviteListWithMaxNum(answer, MAX_FRIENDS_NUM_50)
                             : getGiftListWithMaxNum(answer, MAX_FRIENDS_NUM_50);
    if (list.empty()) return;
    Json friends = Json::array();
    for (const auto& u : list) friends.push_back({{"uid", u.uid}, {"name", u.name}, {"picture", u.picture}});
    Json para = {{"type", invite ? "invite_friend" : "send_gift"}, {"friendList", friends}};
    if (!invite) para["giftName"] = "coin_10";
    auto& pm = PopupManager::getInstance();
    if (landingFirst) {
        pm.schedulePopup(PopupManager::LANDING_SCREEN_FIRST, PopupManager::MFS_WALL, 0, para);
        if (!Global::isQSCOpened) pm.show(PopupManager::LANDING_SCREEN_FIRST);
    } else {
        pm.oldShowDialog("MFSWallDialog", true, MFSWallDialogData::fromRecord(para));
    }
}

void MFSManager::conditionallyShowingMFSDialogOnEnterGame() {
    if (newUser()) return;
    const auto outcome = GameConfig::getRandomNameFromRollTable(MFS_LANDING_ROLL_NAME);
    if (outcome != MFS_DIALOG_GIFT_50) return;
    if (GameConfig::ENABLE_INCENTIVE_GIFT) {
        showMysteryGiftOnLanding();
        return;
    }
    FriendListBuf::getInstance().requestFriendList(FriendListBuf::PRESELECTED_GIFT,
                                                   [this](const FriendAnswer& a) { openWall(false, a, true); });
}

void MFSManager::conditionallyShowingMFSDialogOnGameOver() {
    if (newUser()) return;
    if (!Global::player || Global::player->roundPlayed() <= 0) return;
    std::string table = MFS_DESIRE_ROLL_WEAK;
    const auto flag = Global::player->getFlag(MFS_DESIRE_ROLL_NAME);
    if (flag.is_string() && !flag.get<std::string>().empty()) table = flag.get<std::string>();
    const std::string outcome = GameConfig::getRandomNameFromRollTable(table).value_or("");
    auto giftSelector = [](const char* item) {
        friendDialogOpener()(GiftRequest::GIFT_REQUEST, item, GiftRequest::FROM_LANDING_BACK);
    };
    auto& buf = FriendListBuf::getInstance();
    if (outcome == MFS_DIALOG_GIFT) {
        giftSelector(GameConfig::ENABLE_INCENTIVE_GIFT ? GiftRequest::GIFT_TYPE_MYSTERY : "energy_3");
    } else if (outcome == MFS_DIALOG_GIFT_50) {
        if (GameConfig::ENABLE_INCENTIVE_GIFT)
            giftSelector(GiftRequest::GIFT_TYPE_MYSTERY);
        else
            buf.requestFriendList(FriendListBuf::PRESELECTED_GIFT,
                                  [this](const FriendAnswer& a) { openWall(false, a, false); });
    } else if (outcome == MFS_DIALOG_INVITE_12) {
        buf.requestFriendList(FriendListBuf::PRESELECTED_INVITE, [this](const FriendAnswer& a) {
            if (!mayShowPopupNow()) return;
            const auto list = getInviteListWithMaxNum(a, MAX_FRIENDS_NUM_12);
            if (list.empty()) return;
            std::vector<std::string> uids;
            for (const auto& u : list) uids.push_back(u.uid);
            PopupManager::getInstance().oldShowDialog("FtueInvite", true, FtueInviteData{false, uids});
        });
    } else if (outcome == MFS_DIALOG_INVITE_50) {
        buf.requestFriendList(FriendListBuf::PRESELECTED_INVITE,
                              [this](const FriendAnswer& a) { openWall(true, a, false); });
    }
}

}  // namespace qrx
