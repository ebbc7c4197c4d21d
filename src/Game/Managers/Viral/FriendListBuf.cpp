#include "Game/Managers/Viral/FriendListBuf.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "Engine/Classes/SocialNetwork.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Transactions/TransactionManager.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Test/WebDebug.h"
#include "Game/Virals/TFilterMFS.h"
#include "config/GameConfig.h"
#include "platform/core/Singleton.h"
#include "platform/time/Scheduler.h"

namespace qrx {

namespace {
using Json = nlohmann::ordered_json;

void askPhone(const std::string& type, const FriendListBuf::Callback& done) {
    if (type != FriendListBuf::PRESELECTED_INVITE) return;
    done({FriendGroup{MFSManager::GROUP_LIKES_GAMES, FacebookManager::getInstance().nonPlayingFriendQids}});
}

struct Slot {
    std::unique_ptr<FriendListBuf> buf;
    platform::Hook<void(const std::string&, FriendListBuf::Callback)> source{"FriendListBuf.source", askPhone};
};
Slot& slot() {
    static Slot s;
    static const platform::ProcessResetHook hook([] { slot() = Slot(); });
    return s;
}

Json toJson(const FriendAnswer& a) {
    Json out = Json::array();
    for (const auto& g : a) out.push_back({{"name", g.name}, {"qids", g.qids}});
    return out;
}
}  // namespace

FriendListBuf::FriendListBuf() = default;

FriendListBuf::~FriendListBuf() {
    if (m_timeout) platform::Scheduler::current().clearTimeout(m_timeout);
}

FriendListBuf& FriendListBuf::getInstance() {
    auto& s = slot();
    if (!s.buf) s.buf = std::make_unique<FriendListBuf>();
    return *s.buf;
}

platform::Hook<void(const std::string&, FriendListBuf::Callback)>& FriendListBuf::source() { return slot().source; }

FriendListBuf::Source FriendListBuf::phoneSource() { return askPhone; }

FriendListBuf::Source FriendListBuf::serverSource() {
    return [](const std::string& type, Callback done) {
        engine::TransactionManager::addTransaction(std::make_shared<TFilterMFS>(type, std::move(done)), true);
    };
}

bool FriendListBuf::knownType(const std::string& type) {
    return type == GIFT || type == INVITE || type == PRESELECTED_GIFT || type == PRESELECTED_INVITE;
}

std::string FriendListBuf::completeEventOf(const std::string& type) {
    if (type == GIFT) return "MFSFilterGiftComplete";
    if (type == INVITE) return "MFSFilterInviteComplete";
    if (type == PRESELECTED_GIFT) return "MFSPreselectedFilterGiftComplete";
    if (type == PRESELECTED_INVITE) return "MFSPreselectedFilterInviteComplete";
    return "";
}

void FriendListBuf::requestFriendList(const std::string& type, Callback callback) {
    if (!callback) {
        WebDebug::jslog(Json::array({"FriendListBuf.requestFriendList", "callbackFunc & callbackObj must not NULL!"}));
        return;
    }
    if (type.empty()) {
        WebDebug::jslog(Json::array({"FriendListBuf.requestFriendList", "invalid request_type", type}));
        return;
    }
    // A newer caller drops the answer the previous one waits for.
    m_amf_pending = false;
    m_request_type = type;
    m_callback_func = std::move(callback);
    if (!knownType(type)) {
        WebDebug::jslog(Json::array({"FriendListBuf.checkBuffer", "invalid request_type", type}));
        WebDebug::jslog(Json::array({"FriendListBuf.requestFriendList", "unknown list type"}));
        return;
    }
    if (auto it = m_buffer.find(type); it != m_buffer.end()) {
        const Answer answer = it->second;
        const Callback cb = m_callback_func;
        cb(answer);
        return;
    }
    auto& src = source();
    m_amf_pending = true;
    m_fallback_used = false;
    const int count = ++m_amf_count;
    auto& sch = platform::Scheduler::current();
    if (m_timeout) sch.clearTimeout(m_timeout);
    m_timeout = 0;
    const double delayMs = GameConfig::MFS_MAX_AMF_PENDING * 1000.0;
    std::weak_ptr<bool> alive = m_alive;
    if (delayMs > 0)
        m_timeout = sch.setTimeout(
            [this, alive, count] {
                if (alive.expired()) return;
                m_timeout = 0;
                onAmfTimeOut(count);
            },
            static_cast<int64_t>(delayMs));
    src(type, [this, alive, count, type](const Answer& answer) {
        if (!alive.expired()) onFiltersComplete(count, type, answer);
    });
}

void FriendListBuf::onAmfTimeOut(int count) {
    WebDebug::jslog(Json::array({"FriendListBuf.onAmfTimeOut", "count,Id,pending", m_amf_count, count, m_amf_pending}));
    if (!m_amf_pending || count != m_amf_count) return;
    m_fallback_used = true;
    if (m_request_type != GIFT && m_request_type != INVITE) return;
    const Answer answer = genFallBackResult(m_request_type);
    const Callback cb = m_callback_func;
    if (cb) cb(answer);
}

void FriendListBuf::onFiltersComplete(int count, const std::string& type, const Answer& answer) {
    // Only the answer of the latest server request, while it is awaited.
    if (count != m_amf_count || !m_amf_pending || type != m_request_type) return;
    WebDebug::jslog(Json::array({"FriendListBuf.onFiltersComplete", toJson(answer)}));
    if (m_timeout) {
        platform::Scheduler::current().clearTimeout(m_timeout);
        m_timeout = 0;
    }
    m_amf_pending = false;
    m_buffer[type] = answer;
    if (!m_fallback_used && m_callback_func) {
        const Callback cb = m_callback_func;
        cb(answer);
    }
}

FriendListBuf::Answer FriendListBuf::genFallBackResult(const std::string& type) {
    FriendGroup all{MFSManager::MFS_GROUP_ALL, {}};
    const auto& sn = engine::GlobalEngine::socialNetwork;
    if (!sn) return {all};
    const auto ids = sn->getAppFriendsIds();
    const std::unordered_set<std::string> playing(ids.begin(), ids.end());
    int index = 0;
    for (const auto& f : sn->getFriendUsers()) {
        if (f.uid().empty()) {
            WebDebug::jslog(Json::array({"FriendListBuf.genFallBackResult", "fail to get qid", index}));
        } else if (type == GIFT || playing.count(f.uid()) == 0) {
            all.qids.push_back(f.uid());
        }
        ++index;
    }
    return {all};
}

}  // namespace qrx
