// The leaderboard's friend gifts: through the native request dialog, then
// the message centre, behind the per-friend cooldowns.
#include "Engine/LocalDB/LocalDataManager.h"
#include "Game/Achievement/manager/AchievementManager.h"
#include "Game/Classes/Player.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/Managers/CoolDownManagerMobile.h"
#include "Game/Managers/DialogSource.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "Game/Managers/PlayerManager.h"
#include "Game/Managers/TrackManager.h"
#include "Game/Virals/SendKeyRequest.h"
#include "QLocalization/QLoc.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "platform/codec/Json.h"
#include "vek/AirVek.h"

namespace qrx {

namespace {

using Json = nlohmann::json;
using CD = CoolDownManagerMobile;

// `cb` may never run: off a device or after an exception the call simply ends, so callers must not
// count on it for cleanup.
void openRequestDialog(const std::vector<std::string>& qids, const Json& options, vek::CallBackTable::Callback cb) {
    if (!Defines::IsRunOnDevice) return;  // off a device the locks run out by themselves
    try {
        vek::AirVek::miSocial().sendRequestToFriends(qids, Defines::snId,
                                                     QLocalization::QLoc::t("Dialogs", "inviteFriend_1"), "ddddddddddd",
                                                     options, std::move(cb));
    } catch (const std::exception&) {
        // The friends stay locked until the automatic unlock.
    }
}

// The network may name a friend "<network id>:<uid>"; the friend rows hold the uid alone.
std::string networkUid(const std::string& id) {
    // Cuts at the first colon: "1:345" gives "345", and an id without one is returned whole.
    const auto colon = id.find(':');
    return colon == std::string::npos ? id : id.substr(colon + 1);
}

// The type checks come first because get<std::string>() throws on any other type. An empty id can
// pass; the caller drops it.
void collectUid(const Json& v, std::vector<std::string>& uids) {
    if (!v.is_object()) return;
    const auto it = v.find("snUid");
    if (it != v.end() && it->is_string()) uids.push_back(networkUid(it->get<std::string>()));
}

}  // namespace

// Keeps the order of the list. Status is read before any lock is set, so an id listed twice comes
// out twice.
std::vector<std::string> LeaderBoardManager::genAvaliableFriendListForMystGift(const std::vector<std::string>& qids) {
    std::vector<std::string> out;
    for (const auto& id : qids)
        if (!id.empty() && CD::GET_STATUS(id, CD::MYST) == CD::FREE) out.push_back(id);
    return out;
}

// Collects the network ids from the reply, then maps them to qids through the local database; an
// id with no match is left out. A reply of another shape gives an empty list, which
// onGiftConfirmed() takes as nobody reached.
std::vector<std::string> LeaderBoardManager::genQidListFromSendMystGiftCallback(const Json& reply) {
    std::vector<std::string> uids;
    const Json* data = reply.is_object() && reply.contains("data") ? &reply["data"] : nullptr;
    if (data && data->is_object()) {
        if (Defines::getPlatform() == Defines::PLATFORM_IOS) {
            if (auto to = data->find("to"); to != data->end() && to->is_array())
                for (const auto& u : *to)
                    if (u.is_string()) uids.push_back(networkUid(u.get<std::string>()));
        } else if (auto resp = data->find("response"); resp != data->end() && resp->is_object()) {
            if (auto text = resp->find("data"); text != resp->end() && text->is_string()) {
                // "name=<JSON>" and one more character.
                const std::string& t = text->get_ref<const std::string&>();
                const size_t eq = t.find('=');
                const size_t from = eq == std::string::npos ? 0 : eq + 1;
                // For `r={"a":{"snUid":"1:77"}};` from is 2, the final ';' is cut and the uid
                // becomes "77". The size test matters for text ending at '=': the unsigned length
                // would wrap round below zero.
                const std::string json = t.size() > from ? t.substr(from, t.size() - 1 - from) : std::string();
                const Json parsed = platform::Json::parseOrDiscarded<Json>(json);
                // Text that does not parse is neither object nor array and adds nobody. Iterating
                // an object visits its values, so the keys play no part.
                if (parsed.is_object() || parsed.is_array())
                    for (const auto& v : parsed) collectUid(v, uids);
            }
        }
    }
    std::vector<std::string> qids;
    auto& local = engine::LocalDataManager::getInstance();
    for (const auto& uid : uids) {
        if (uid.empty()) continue;
        if (auto q = local.getQidByFBuid(uid)) qids.push_back(*q);
    }
    return qids;
}

// Friends are locked before the dialog opens, so a second tap finds them no longer free and sends
// nothing. Coins and mystery gifts share the MYST cooldown, so sending one kind also blocks the
// other. The callback may run after this call has returned, hence it holds `coins` by value and
// fetches the manager anew.
void LeaderBoardManager::sendGift(const std::vector<std::string>& qids, bool coins) {
    if (FacebookManager::getInstance().LoginState != FacebookManager::LoginState_Logon) return;
    const auto free = genAvaliableFriendListForMystGift(qids);
    if (free.empty()) return;
    for (const auto& id : free) CD::ACT(id, CD::LOCK, CD::MYST);
    openRequestDialog(free, Json::object(), [coins](const Json& reply) {
        auto& board = LeaderBoardManager::getInstance();
        // The coins fly once the social channel has answered, whatever it says.
        if (coins) DialogSource::get().playCoverGiveAnimation();
        if (coins)
            board.onSendCoin10Confirmed(reply);
        else
            board.onSendMystConfirmed(reply);
    });
}

void LeaderBoardManager::sendMysteryGift(const std::vector<std::string>& qids) { sendGift(qids, false); }

void LeaderBoardManager::sendCoin10(const std::vector<std::string>& qids) { sendGift(qids, true); }

void LeaderBoardManager::onSendMystConfirmed(const Json& reply) { onGiftConfirmed(reply, false); }

void LeaderBoardManager::onSendCoin10Confirmed(const Json& reply) { onGiftConfirmed(reply, true); }

// Acts only on friends named in the reply; the locks of the others are not touched here. Each
// reached friend ends either in a running cooldown or unlocked.
void LeaderBoardManager::onGiftConfirmed(const Json& reply, bool coins) {
    const auto reached = genQidListFromSendMystGiftCallback(reply);
    if (reached.empty()) return;
    AchievementManager::getInstance().checkGiftSend();
    if (!coins)
        TrackManager::getInstance().messageToQIDList(reached, "request", "send_gift", "from_leaderboard",
                                                     "mystery_gift", "");
    // A missing errorCode reads as -1 and so counts as failure. value() throws on anything but an
    // object, hence the check before it.
    const bool ok = reply.is_object() && reply.value("errorCode", -1) == 0;
    if (ok) {
        // The cooldown follows the gift's own outcome: a gift the message
        // centre did not take frees the friends again.
        auto request = std::make_shared<MobileMisteryGiftRequest>();
        // `reached` is captured by copy because the answer may come after this method has
        // returned. The buttons are refreshed again then, since the cooldown states change only at
        // that point.
        request->send(coins ? "coin_10" : "myst", reached, "leaderboard", "", [reached](bool sent) {
            for (const auto& id : reached) CD::ACT(id, sent ? CD::START_CD_FROM_LOCK : CD::UNLOCK, CD::MYST);
            LeaderBoardManager::getInstance().withScreen([](LeaderBoardScreenHooks& s) { s.refreshBtnVisible(); });
        });
    } else {
        for (const auto& id : reached) CD::ACT(id, CD::UNLOCK, CD::MYST);
    }
    withScreen([](LeaderBoardScreenHooks& s) { s.refreshBtnVisible(); });
}

// The cooldown is started from the locked state, so LOCK has to come first. MYST_BONUS is separate
// from MYST, so collecting does not block sending a gift. The HUD is told last, once the gold has
// been added.
void LeaderBoardManager::collectGiveAndGetBonus(const std::string& qid) {
    CD::ACT(qid, CD::LOCK, CD::MYST_BONUS);
    CD::ACT(qid, CD::START_CD_FROM_LOCK, CD::MYST_BONUS);
    if (Global::player) Global::player->addGold(10);
    withScreen([](LeaderBoardScreenHooks& s) { s.refreshBtnVisible(); });
    PlayerManager::send(PlayerEvent::HUD_DATA_CHANGED);
}

// Unlike sendGift(), this neither filters the friends nor sets a cooldown, and the reply is
// ignored.
void LeaderBoardManager::sendEnergy(const std::vector<std::string>& qids, int /*count*/) {
    openRequestDialog(qids, Json{{"useSuggestedFriends", "1"}}, [](const Json&) {});
}

}  // namespace qrx
