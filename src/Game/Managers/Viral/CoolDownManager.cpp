/*
 * Runs a small state machine per friend for the leaderboard cover and routes the page's answers to
 * it. A button click moves a friend's LeaderBoardCoverViralCD to VIRAL_SENDING, while
 * markRequestSend separately records the outstanding request in the pool. onRequestSendComplete
 * later resolves it as success, by friend id, or as cancel, by send key and counter. Status
 * changes pass through short-lived states that processAutoStatusChange resolves before store()
 * writes the player flag. checkTimeout must be called from outside for cooldowns and unanswered
 * sends to expire.
 */
#include "Game/Managers/Viral/CoolDownManager.h"

#include <algorithm>
#include <exception>

#include "Engine/GlobalEngine.h"
#include "Game/Classes/Player.h"
#include "Game/Managers/DialogCount.h"
#include "Game/Managers/DialogSource.h"
#include "Game/Managers/Viral/RequestBase.h"
#include "Game/Test/WebDebug.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "platform/core/Singleton.h"

namespace qrx {

using Json = nlohmann::ordered_json;
using CD = LeaderBoardCoverViralCD;

namespace {
double now() { return engine::GlobalEngine::serverTime(); }

void log(const Json& values) { WebDebug::jslog(values); }

// Makes ids comparable across JSON types: the number 12 and the string "12" both give "12", and
// null gives an empty string.
std::string textOf(const Json& v) { return v.is_string() ? v.get<std::string>() : v.is_null() ? "" : v.dump(); }
// Numbers lose their fraction and strings are read up to the first non-digit, so 12, 12.7 and "12"
// all give 12. Text without a leading number, or out of range, gives no value.
std::optional<long long> wholeOf(const Json& v) {
    if (v.is_number()) return static_cast<long long>(v.get<double>());
    if (v.is_string()) try {
            return std::stoll(v.get<std::string>());
        } catch (const std::exception&) {
        }
    return std::nullopt;
}
/// Both carry the same send key and counter.
bool sameSend(const Json& a, const Json& b) {
    if (!a.is_object() || !b.is_object() || !a.contains("sendkey") || !b.contains("sendkey")) return false;
    if (textOf(a["sendkey"]) != textOf(b["sendkey"])) return false;
    const auto ca = wholeOf(a.value("counter", Json()));
    // The leading test makes a missing or unreadable counter a mismatch. Without it, two absent
    // counters would compare equal.
    return ca && ca == wholeOf(b.value("counter", Json()));
}
}  // namespace

// ---- one friend -------------------------------------------------------------

double CD::cooldown() {
    const double cd = static_cast<double>(GameConfig::MFS_REQUEST_RESET_TIME_1);
    // A zero or negative setting would end the cooldown almost at once, so the fallback of 300000
    // ms replaces it.
    return cd > 0 ? cd : FALL_BACK_CD;
}

std::string CD::getFlag(const std::string& id) {
    return std::string(FLAG_PREFFIX) + "_" + (id.empty() ? CoolDownManager::NOBODY : id);
}

// A missing player leaves NO_COVER, from which neither button works. With a player but no stored
// flag the record's defaults apply, so a new friend starts at VIRAL_READY with time 0.
CD::LeaderBoardCoverViralCD(std::string id) : m_id(id.empty() ? CoolDownManager::NOBODY : std::move(id)) {
    if (!Global::player) {
        log({"LeaderBoardCoverViralCD", "fail to access Global.player"});
        return;
    }
    LeaderBoardCoverViralCDBlobObj rec;
    try {
        const Json v = Global::player->getFlag(getFlag(m_id));
        if (v.is_object()) {
            if (v.contains("status")) rec.status = v["status"].get<int>();
            if (v.contains("time_stamp")) rec.time_stamp = v["time_stamp"].get<double>();
        }
    } catch (const std::exception& e) {
        log({"LeaderBoardCoverViralCD", "error catched reading date from user blob", e.what()});
        // The status may have been read before the time stamp failed. Resetting the whole record
        // avoids mixing a stored status with a default time.
        rec = {};
    }
    m_status = rec.status;
    m_timeStamp = rec.time_stamp;
}

bool CD::canSendOrCollect() const {
    return m_status == BONUS_READY || m_status == VIRAL_READY || m_status == VIRAL_SENDING;
}

// Reports a call made in the wrong state. The status is left as it was and nothing is stored.
int CD::refuse(const char* op, const char* need) const {
    log({"LeaderBoardCoverViralCD", op, need, m_id, m_status});
    return STATUS_ERROR;
}

int CD::btnClickSend() {
    if (m_status != VIRAL_READY) return refuse("btnClickSend", "Not in VIRAL_READY status");
    m_status = VIRAL_SENDING;
    // Starts the send timeout. The cooldown's m_timeStamp is left alone, because only a successful
    // send begins a cooldown.
    m_sendingLock = now();
    processAutoStatusChange();
    store();
    return SUCCESS;
}

int CD::btnClickCollect() {
    if (m_status != BONUS_READY) return refuse("btnClickCollect", "Not in BONUS_READY status");
    // The cooldown counts from the successful send, not from this click. With an 18 h cooldown,
    // collecting 2 h after the send leaves about 16 h in COVER_IN_CD.
    m_status = inCoolDown() ? COVER_IN_CD : VIRAL_READY;
    processAutoStatusChange();
    store();
    log({"LeaderBoardCoverViralCD", "btnClickCollect", m_id, m_status});
    return SUCCESS;
}

int CD::callbackViralSuccess() {
    if (m_status == VIRAL_SENDING) {
        m_status = VIRAL_SUCCESS;
        // Stamped before the automatic step, which moves VIRAL_SUCCESS on to BONUS_READY, so the
        // stored record holds the collectable status together with the start of its cooldown.
        m_timeStamp = now();
        processAutoStatusChange();
        store();
        return SUCCESS;
    }
    if (m_status == VIRAL_SUCCESS) {
        DialogCount::count(DialogCount::C_UI, DialogCount::K_LEADER_BOARD, DialogCount::D_SCORE,
                           DialogCount::B_COIN_SEND);
        return SUCCESS;
    }
    return refuse("callbackViralSuccess", "Not in VIRAL_SENDING status");
}

int CD::callbackViralCancel() {
    if (m_status != VIRAL_SENDING) return refuse("callbackViralCancel", "Not in VIRAL_SENDING status");
    // Resolves at once through VIRAL_FAILED to VIRAL_READY, so the friend can be sent to again
    // without any wait.
    m_status = VIRAL_CANCELED;
    processAutoStatusChange();
    store();
    return SUCCESS;
}

// The bound is inclusive: exactly at the end of the cooldown the friend is still resting.
bool CD::inCoolDown() const { return now() - m_timeStamp <= cooldown(); }

int CD::checkCoolDown() {
    // BONUS_READY expires as well, so a bonus not collected within the cooldown gives way to a new
    // send.
    if ((m_status == COVER_IN_CD || m_status == BONUS_READY) && !inCoolDown()) {
        m_status = VIRAL_READY;
        store();
        return CD_STATUS_CHANGE;
    }
    return CD_STATUS_NOT_CHANGE;
}

int CD::checkSending() {
    // m_sendingLock is not stored. A send reloaded from the flag has lock 0, so it times out on
    // the first check where server time exceeds 300000 ms.
    if (m_status == VIRAL_SENDING && now() - m_sendingLock > sendingTimeout()) {
        m_status = VIRAL_READY;
        store();
        return CD_STATUS_CHANGE;
    }
    return CD_STATUS_NOT_CHANGE;
}

void CD::checkTimeout() {
    checkCoolDown();
    checkSending();
    processAutoStatusChange();
}

// Follows transitions until a resting status is reached. The longest path takes three steps:
// VIRAL_REJECTED, VIRAL_FAILED, VIRAL_SUCCESS, BONUS_READY. The limit of 30 keeps a cycle added
// later from hanging the game.
void CD::processAutoStatusChange() {
    for (int step = 0; step < 30; ++step) {
        switch (m_status) {
            case VIRAL_SUCCESS:
                m_status = BONUS_READY;
                break;
            case VIRAL_CANCELED:
            case VIRAL_TIMEOUT:
                m_fakingSuccess = false;
                m_status = VIRAL_FAILED;
                break;
            case VIRAL_REJECTED:
                // Makes the following VIRAL_FAILED step count as a success, so a rejected send
                // still leads to the bonus, whereas a cancel or timeout returns to VIRAL_READY.
                m_fakingSuccess = true;
                m_status = VIRAL_FAILED;
                break;
            case VIRAL_FAILED:
                m_status = m_fakingSuccess ? VIRAL_SUCCESS : VIRAL_READY;
                break;
            default:
                return;
        }
    }
}

// Call it after processAutoStatusChange, so that the flag holds a resting status and not a passing
// one.
void CD::store() const {
    if (!Global::player) {
        log({"LeaderBoardCoverViralCD", "store", "fail to access Global.player", m_id});
        return;
    }
    Global::player->setFlag(getFlag(m_id), Json{{"status", m_status}, {"time_stamp", m_timeStamp}});
}

// ---- the pool ---------------------------------------------------------------

LeaderBoardCoverViralCD* CDPoolLBVC::getOrGenCDObj(const std::string& id) {
    if (id.empty()) return nullptr;
    // The pool owns the objects through unique_ptr, so a returned pointer stays valid while
    // further friends are added to the map.
    auto& slot = m_objects[id];
    if (!slot) slot = std::make_unique<LeaderBoardCoverViralCD>(id);
    return slot.get();
}

// Keeps at most one entry per friend. A repeated mark without a request keeps the earlier one. An
// entry that has no request can be cleared only by a success, since cancelRequest skips it.
void CDPoolLBVC::markRequestSend(const std::string& id, const std::shared_ptr<RequestBase>& request) {
    for (auto& w : m_waiting)
        if (w.id == id) {
            // A newer send to the same friend: its answer is the one to match.
            if (request) w.request = request;
            return;
        }
    m_waiting.push_back({id, request});
}

void CDPoolLBVC::onRequestSendSuccess(const std::string& id) {
    auto it = std::find_if(m_waiting.begin(), m_waiting.end(), [&](const Waiting& w) { return w.id == id; });
    // Friends without a waiting cover send are ignored, so requests sent from elsewhere do not
    // alter their state.
    if (it == m_waiting.end()) return;
    m_waiting.erase(it);
    if (auto* o = getOrGenCDObj(id)) o->callbackViralSuccess();
}

void CDPoolLBVC::cancelRequest(const Json& requestData) {
    auto it = std::find_if(m_waiting.begin(), m_waiting.end(),
                           [&](const Waiting& w) { return w.request && sameSend(w.request->reqData(), requestData); });
    if (it == m_waiting.end()) {
        log({"CDPoolLBVC.cancelRequest", "no waiting send matches", requestData});
        return;
    }
    // Copied first, because erasing the entry invalidates the iterator.
    const std::string id = it->id;
    m_waiting.erase(it);
    // Looks up without creating: a friend with no object has no running send to cancel.
    if (auto f = m_objects.find(id); f != m_objects.end()) f->second->callbackViralCancel();
}

std::vector<std::string> CDPoolLBVC::waitingIds() const {
    std::vector<std::string> out;
    for (const auto& w : m_waiting) out.push_back(w.id);
    return out;
}

// ---- the manager ------------------------------------------------------------

namespace {
std::unique_ptr<CoolDownManager>& instance() {
    static std::unique_ptr<CoolDownManager> m;
    // Destroys the manager and its pool on a process reset. The next getInstance builds a fresh
    // one, and friends reload from their flags.
    static const platform::ProcessResetHook hook([] { instance().reset(); });
    return m;
}
void panelCheck() { DialogSource::get().checkLeaderboardTimeOut(); }
}  // namespace

CoolDownManager& CoolDownManager::getInstance() {
    auto& m = instance();
    if (!m) m = std::make_unique<CoolDownManager>();
    return *m;
}

void CoolDownManager::setInstance(std::unique_ptr<CoolDownManager> manager) {
    // Takes effect only while no manager exists. Otherwise the one passed in is destroyed on
    // return and the current one stays.
    if (!instance()) instance() = std::move(manager);
}

void CoolDownManager::onRequestSendComplete(const Json& results, const std::string& info, const Json& requestData) {
    log({"CoolDownManager.onRequestSendComplete", results, info, requestData});
    // The keys are friend ids: {"42": true} reports success for friend 42. Null, an array or an
    // empty object falls through to the cancel path.
    if (results.is_object() && !results.empty()) {
        for (const auto& [key, value] : results.items()) {
            pool_lbvc.onRequestSendSuccess(key);
            panelCheck();
            log({"CoolDownManager.onRequestSendComplete", "success", key});
        }
        return;
    }
    // A cancel names no friend, so the request's own data has to identify the waiting send.
    pool_lbvc.cancelRequest(requestData);
    panelCheck();
}

}  // namespace qrx
