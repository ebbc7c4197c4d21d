/*
 * Runs the Facebook login, the two friend lists, invites, requests and feed posts on top of the
 * social kit. A kit login goes from login through askUserId and onUserId to onProfile, which
 * switches the local database to the user and either fetches the friends or loads the stored ones.
 * LoginState and the two friend states decide what may start. Login and fetch callbacks also carry
 * a number, so answers that belong to an earlier run are dropped. Outcomes reach the rest of the
 * game mostly as FacebookEvents, and an invite can wait for a login or a friend list.
 */
#include "Game/Managers/FacebookManager.h"
#include "platform/codec/Json.h"

#include <cmath>
#include <stdexcept>

#include "Engine/GlobalEngine.h"
#include "Engine/LocalDB/DbInfoCore.h"
#include "Engine/LocalDB/LocalDataManager.h"
#include "Engine/LocalDB/SnInfoFriend.h"
#include "Engine/Test/TestConsole.h"
#include "Engine/Test/TestLogClient.h"
#include "Game/Achievement/manager/AchievementManager.h"
#include "Game/Events/FacebookEvent.h"
#include "Game/Managers/LoadingViewManager.h"
#include "Game/Managers/NativeDialogManager.h"
#include "Game/Managers/QIDManager.h"
#include "Game/Test/TestTimer.h"
#include "QLocalization/QLoc.h"
#include "config/Defines.h"
#include "platform/time/Scheduler.h"
#include "vek/AirVek.h"

namespace qrx {

namespace {
using Json = nlohmann::json;
using engine::LocalDataManager;

void fatal(const std::string& line) { engine::TestConsole::FATAL("FacebookManager." + line); }
void remoteLog(const std::string& line) { engine::TestLogClient::LOG_TO_SERVER("FacebookManager." + line); }

// Only 0, as an integer or as the text "0", means success. A reply that is no object, has no
// errorCode or holds another type gives -1, so callers treat a malformed reply as a failure.
int errorCodeOf(const Json& reply) {
    if (!reply.is_object()) return -1;
    const Json& e = reply.value("errorCode", Json(-1));
    if (e.is_number_integer()) return e.get<int>();
    if (e.is_string()) return e.get<std::string>() == "0" ? 0 : -1;
    return -1;
}

// Ids may arrive as numbers or as text; an integer 42 comes back as "42". A missing field or
// another type gives an empty string, never an exception.
std::string textOf(const Json& entry, const char* name) {
    if (!entry.is_object() || !entry.contains(name)) return "";
    const Json& v = entry[name];
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer() || v.is_number_unsigned()) return v.dump();
    return "";
}

FacebookUserData entryToFriend(const Json& e) {
    return {FacebookManager::compatibleId(e), textOf(e, "qid"), textOf(e, "name")};
}

bool kitReady() { return vek::AirVek::initialized(); }

// The per-user time rows of the local database: milliseconds in the number value.
double timeOf(const char* key) {
    // 0 stands for a missing row as well as for a time never set, and failAttempt treats both
    // alike.
    auto row = LocalDataManager::getInstance().getCoreDataCurUser(key);
    return row ? row->num_val() : 0;
}
// Updates an existing row and creates none: without a row for this key the time is not kept.
void storeTime(const char* key, double ms) {
    auto& db = LocalDataManager::getInstance();
    if (auto row = db.getCoreDataCurUser(key)) {
        row->updateNumValue(ms);
        row->saveToDB();
    }
}

void showLoading() { LoadingViewManager::getInstance().showLoading(); }
void hideLoading() { LoadingViewManager::getInstance().hideLoading(); }
bool reachable() { return NetworkInfoManager::getInstance().isReachable(); }
}  // namespace

int64_t FacebookManager::nowMs() { return platform::Scheduler::current().clock().epochMs(); }

// Prefers "snid" and falls back to "snUid", then cuts everything up to the first colon. "ab:123"
// becomes "123", and an id without a colon is returned whole.
std::string FacebookManager::compatibleId(const Json& entry) {
    std::string id = textOf(entry, "snid");
    if (id.empty()) id = textOf(entry, "snUid");
    const auto colon = id.find(':');
    return colon == std::string::npos ? id : id.substr(colon + 1);
}

bool FacebookManager::isAvailable() { return Defines::IsRunOnDevice && reachable(); }

FacebookManager::FacebookManager() {
    namesByQid[LocalDataManager::LOCAL_DEVICE] = "Anonymous";
    // The shell wires its listeners before it opens the database; it calls
    // loadFromDatabase once the database is there.
    if (LocalDataManager::hasInstance()) buildFromDatabase();
}

void FacebookManager::loadFromDatabase() {
    // Both conditions keep a late call from overwriting a login in progress or a list that is
    // already loaded.
    if (LoginState == LoginState_Logout && friendQids.empty()) buildFromDatabase();
}

void FacebookManager::buildFromDatabase() {
    if (!LocalDataManager::hasInstance()) {
        fatal("FacebookManager local database not available");
        return;
    }
    auto& db = LocalDataManager::getInstance();
    const std::string cur = db.curUserQid();
    // A real user in the database restores id and name for offline use, while LoginState stays as
    // it is. The local device entry is not a Facebook user and is left out.
    if (!cur.empty() && cur != LocalDataManager::LOCAL_DEVICE) {
        qid = cur;
        me.qid = cur;
        if (auto row = db.getSnInfoFriendByQid(cur)) {
            me.name = row->user_name();
            me.snUid = row->uid();
            myName = me.name;
        } else {
            fatal("FacebookManager no friend row of the current user " + cur);
        }
    }
    loadBufferedList();
    rebuildIdsAndNames();
}

void FacebookManager::loadBufferedList() {
    m_inAppFriendsData.clear();
    if (!LocalDataManager::hasInstance()) return;
    for (const auto& row : LocalDataManager::getInstance().getSnInfoFriends()) {
        // The id is the key for friendQids and namesByQid, so a row without one is logged and
        // skipped.
        if (!row || row->qid().empty()) {
            fatal("loadBufferedList a friend row without an id");
            continue;
        }
        m_inAppFriendsData.push_back({row->uid(), row->qid(), row->user_name()});
    }
}

void FacebookManager::rebuildIdsAndNames() {
    friendQids.clear();
    namesByQid.clear();
    for (const auto& f : m_inAppFriendsData) {
        friendQids.push_back(f.qid);
        namesByQid[f.qid] = f.name;
    }
    // The player's own name is written after the friends' names, so it wins if the same id is also
    // in the friend list. The device entry comes last for the same reason.
    if (!qid.empty()) namesByQid[qid] = me.name;
    namesByQid[LocalDataManager::LOCAL_DEVICE] = "Anonymous";
}

// The player's own id is answered from myName first, then the map is searched. An unknown id, an
// empty id or an empty stored name all give "Player", so a caller never gets an empty string.
std::string FacebookManager::getNameByQid(const std::string& id) const {
    if (id.empty()) return "Player";
    if (id == qid && !myName.empty()) return myName;
    auto it = namesByQid.find(id);
    return it == namesByQid.end() || it->second.empty() ? "Player" : it->second;
}

void FacebookManager::setLoginState(int state, const char* eventType) {
    // The state changes before the event goes out, so a listener that reads LoginState sees the
    // new value.
    LoginState = state;
    FacebookEvent e(eventType);
    dispatchEvent(e);
}

// ---- Login

void FacebookManager::autoLogin() {
    if (isAvailable() && !QIDManager::getQID().empty()) login();
}

// Starts a login only from LoginState_Logout, so repeated calls during a login do nothing. With
// loginHandler set, the result is expected through loginSucceeded or loginFailed; otherwise the
// kit path below runs and ends in onProfile or failAttempt.
void FacebookManager::login() {
    if (loginHandler) {
        // A caller's social layer stands in for the kit.
        if (!NetworkInfoManager::guard()) return;
        if (LoginState != LoginState_Logout) return;
        setLoginState(LoginState_Loging, FacebookEvent::PreLogin);
        TestTimer::getInstance().markFacebookLoginCall();
        loginHandler(*this);
        return;
    }
    if (!reachable()) {
        NativeDialogManager::getInstance().networkTip();
        return;
    }
    if (!Defines::IsRunOnDevice) return;
    if (LoginState != LoginState_Logout) return;
    showLoading();
    // The lambdas keep this number and compare it with m_attempt when they run. If attempt 1 has
    // timed out and attempt 2 is running, a late answer to 1 finds 2 here and is dropped.
    const uint64_t attempt = ++m_attempt;
    // The id restored from the database is removed for the duration of the attempt; onUserId sets
    // the confirmed one.
    qid.clear();
    setLoginState(LoginState_Loging, FacebookEvent::PreLogin);
    TestTimer::getInstance().markFacebookLoginCall();
    remoteLog("login");
    const auto aqid = QIDManager::getAQID();
    // An anonymous id must exist before the user id is asked for. If there is none it is requested
    // first, and an empty answer ends the attempt; if there is one, the login goes on after 100
    // ms.
    if (!aqid || aqid->empty()) {
        AnonymousManager::getInstance().getAQIDFunc([this, attempt](const std::string& id) {
            if (attempt != m_attempt || LoginState != LoginState_Loging) return;
            if (id.empty()) return failAttempt();
            askUserId(attempt);
        });
        return;
    }
    platform::setTimeout([this, attempt] { afterAnonymousId(attempt); }, 100);
}

void FacebookManager::afterAnonymousId(uint64_t attempt) {
    if (attempt != m_attempt || LoginState != LoginState_Loging) return;
    askUserId(attempt);
}

// One time-out covers both the user id and the profile request, because it is armed here and not
// renewed in onUserId.
void FacebookManager::askUserId(uint64_t attempt) {
    // Every reply of this attempt checks that it is still the running one:
    // a reply after the time-out (or after a newer attempt began) is dropped.
    platform::setTimeout(
        [this, attempt] {
            if (attempt != m_attempt || LoginState != LoginState_Loging) return;
            remoteLog("login time-out");
            failAttempt();
        },
        LOGIN_TIMEOUT_MS);
    QIDManager::getInstance().getQIDFunc([this, attempt](const std::string& id) { onUserId(attempt, id); });
}

void FacebookManager::onUserId(uint64_t attempt, const std::string& id) {
    if (attempt != m_attempt || LoginState != LoginState_Loging) return;
    if (id.empty()) return failAttempt();
    {
        // Connected and the QIDManager's COMPLETE are both dispatched before qid is assigned
        // below, so their listeners cannot yet rely on this object's qid.
        FacebookEvent e(FacebookEvent::Connected);
        dispatchEvent(e);
    }
    platform::Event done(platform::Event::COMPLETE);
    QIDManager::getInstance().dispatchEvent(done);
    qid = id;
    me.qid = id;
    if (!kitReady()) return failAttempt();
    // Bounded by this attempt's own time-out, not the kit's shorter one.
    vek::AirVek::miSocial().call(
        "getUserInfo", Json::object(), [this, attempt](const Json& reply) { onProfile(attempt, reply); }, 0);
}

// Last step of a kit login: copies the profile, switches the database to the user, settles the
// friend list and then announces Logon. A failure before the switch leaves the database on its
// former user, unless failAttempt forces a logout.
void FacebookManager::onProfile(uint64_t attempt, const Json& reply) {
    if (attempt != m_attempt || LoginState != LoginState_Loging) return;
    if (errorCodeOf(reply) != 0) {
        failAttempt();
        NativeDialogManager::getInstance().networkTip();
        return;
    }
    const Json data = reply.value("data", Json());
    // The profile sits under the user's own id inside "data". Without an object there, the reply
    // does not describe this user and the attempt fails.
    if (!data.is_object() || !data.contains(qid) || !data[qid].is_object()) return failAttempt();
    const Json& e = data[qid];
    me.name = textOf(e, "name");
    me.sex = textOf(e, "sex");
    me.firstName = textOf(e, "firstName");
    me.lastName = textOf(e, "lastName");
    me.locale = textOf(e, "locale");
    me.picBig = textOf(e, "picBig");
    me.picSmall = textOf(e, "picSmall");
    me.pic = textOf(e, "pic");
    me.picSquare = textOf(e, "picSquare");
    me.snUid = compatibleId(e);
    // The my... fields repeat parts of the profile, and getNameByQid reads myName, so both sets
    // have to change together.
    myName = me.name;
    myFirstName = me.firstName;
    myLastName = me.lastName;
    mySex = me.sex;
    myLocale = me.locale;
    if (qid.empty()) {
        fatal("onProfile an empty user id");
        return;
    }
    // Trophies wait for the data sync this login starts.
    AchievementManager::getInstance().canCheckWeeklyTournament = false;
    auto& db = LocalDataManager::getInstance();
    db.receiveMyFacebookInfo(qid, me.snUid, me.name);
    // The switch must come before the times and friend rows are read below, since those belong to
    // the database's current user.
    db.switchUser(qid);
    TestTimer::getInstance().markFacebookLoginCallback("success");
    const double updated = timeOf(LAST_UPDATE_TIME);
    // The stored list is reused while it is younger than UPDATE_TIME_INTERVAL. An empty list is
    // always fetched, whatever its stored time says.
    const bool fetch = db.getSnInfoFriends().empty() || nowMs() - updated >= UPDATE_TIME_INTERVAL;
    if (fetch) {
        // LoginState is still Loging here. friendFetchSucceeded accepts that state too, so friends
        // that arrive before Logon is announced are still stored.
        startFriendFetch();
    } else {
        loadBufferedList();
        rebuildIdsAndNames();
    }
    hideLoading();
    setLoginState(LoginState_Logon, FacebookEvent::Logon);
    // Without a fetch, friendFetchSucceeded does not run, so its closing steps are done here:
    // state Got, the login time and the completion event. They follow Logon, so listeners hear of
    // the login first.
    if (!fetch) {
        InAppFriendsState = FriendsState_Got;
        storeLoginTime();
        FacebookEvent ready(FacebookEvent::InAppFriendsDataCompleted);
        dispatchEvent(ready);
    }
    if (m_inviteWaitsForLogin) {
        // Cleared before the invite resumes, because onNonAppReply opens the invite dialog only
        // when no login is being waited for.
        m_inviteWaitsForLogin = false;
        continueInvite();
    }
}

// Ends a kit attempt and then decides whether the offline user may stay. The state goes back to
// Logout first, so the time-out and any late reply of this attempt find nothing to do.
void FacebookManager::failAttempt() {
    TestTimer::getInstance().markFacebookLoginCallback("fail");
    setLoginState(LoginState_Logout, FacebookEvent::LoginFailed);
    hideLoading();
    if (m_invitingFriends && m_inviteWaitsForLogin) failInvite();
    if (!LocalDataManager::hasInstance()) return;
    const double last = timeOf(LAST_LOGIN_TIME);
    // With no time on record, this failure becomes the start of the offline period instead of
    // counting as one that has run out.
    if (last == 0) {
        storeTime(LAST_LOGIN_TIME, static_cast<double>(nowMs()));
        return;
    }
    const std::string cur = LocalDataManager::getInstance().curUserQid();
    // Below the limit the Facebook user remains the database's current user and can play on
    // offline. The local device entry has no login to lose, so it is exempt.
    if (cur != LocalDataManager::LOCAL_DEVICE && nowMs() - last > FAKE_LOGIN_MAX_PERIOD) forcedLogout();
}

void FacebookManager::storeLoginTime() { storeTime(LAST_LOGIN_TIME, static_cast<double>(nowMs())); }

void FacebookManager::loginSucceeded(const std::string& id, const std::string& name) {
    // Counts only while a login is running, so a second or late answer changes nothing.
    if (LoginState != LoginState_Loging) return;
    qid = id;
    me.qid = id;
    myName = name;
    me.name = name;
    if (!id.empty()) {
        TestTimer::getInstance().markFacebookLoginCallback("success");
        QIDManager::setQID(id);
    }
    setLoginState(LoginState_Logon, FacebookEvent::Logon);
    platform::Event done(platform::Event::COMPLETE);
    QIDManager::getInstance().dispatchEvent(done);
}

void FacebookManager::loginFailed() {
    if (LoginState != LoginState_Loging) return;
    TestTimer::getInstance().markFacebookLoginCallback("fail");
    setLoginState(LoginState_Logout, FacebookEvent::LoginFailed);
    // An invite that was waiting for this login cannot go on, so it ends here and its loading view
    // is taken down.
    if (m_invitingFriends && m_inviteWaitsForLogin) failInvite();
}

// ---- Logout

void FacebookManager::logout() {
    // Emptied before the state is checked, so a call while already logged out still clears ids and
    // names but sends no event.
    friendQids.clear();
    namesByQid.clear();
    namesByQid[LocalDataManager::LOCAL_DEVICE] = "Anonymous";
    if (loginHandler) {
        // The caller's social layer: no kit, no device check.
        if (LoginState == LoginState_Logout) return;
        doLogout();
        return;
    }
    if (!isAvailable() || LoginState == LoginState_Logout) return;
    doLogout();
}

// Shared end of a normal and a forced logout. LoginState is set directly, not through
// setLoginState, so that the Logout event goes out last, when the lists are empty and the database
// is back on the local device.
void FacebookManager::doLogout() {
    LoginState = LoginState_Logout;
    // Leaving the Fetching state also disarms what is still pending: friend replies and time-outs
    // check for that state before they act.
    InAppFriendsState = FriendsState_Init;
    NonAppFriendsState = FriendsState_Init;
    m_inAppFriendsData.clear();
    m_nonAppFriendsData.clear();
    nonPlayingFriendQids.clear();
    if (kitReady()) vek::AirVek::miSocial().disconnectFromSN(Defines::snId);
    QIDManager::removeQID();
    LocalDataManager::getInstance().switchUser(LocalDataManager::LOCAL_DEVICE);
    FacebookEvent e(FacebookEvent::Logout);
    dispatchEvent(e);
}

void FacebookManager::forcedLogout() {
    // Has to be read before doLogout, which switches the database to another user and with it the
    // row this time comes from.
    const double last = timeOf(LAST_LOGIN_TIME);
    // Rounds to the nearest whole day: 30.4 days is shown as 30 and 30.5 as 31.
    const double days = std::floor((static_cast<double>(nowMs()) - last) / 86400000.0 + 0.5);
    friendQids.clear();
    namesByQid.clear();
    namesByQid[LocalDataManager::LOCAL_DEVICE] = "Anonymous";
    doLogout();
    NativeDialogManager::getInstance().showOneButtonDialog(
        "",
        "You are forced logout, because not able to connect facebook over " +
            std::to_string(static_cast<int64_t>(days)) + " days",
        "OK");
}

// Asks for a login only in the in-between case: logged out, yet the database still belongs to a
// Facebook user. A player on the local device entry is not bothered.
void FacebookManager::checkLogin() {
    if (LoginState != LoginState_Logout) return;
    if (!LocalDataManager::hasInstance() ||
        LocalDataManager::getInstance().curUserQid() == LocalDataManager::LOCAL_DEVICE)
        return;
    auto& d = NativeDialogManager::getInstance();
    d.setHandler([this] { login(); }, [] {});
    d.showTwoButtonDialog("", "You can not use this function because you are not connected to facebook. ", "Login",
                          "Later");
}

void FacebookManager::onAppActive() {
    if (!isAvailable() || !kitReady()) return;
    // A lapsed native session while logged on is renewed by a new login.
    if (LoginState == LoginState_Logon && !vek::AirVek::miSocial().isFacebookSessionValid()) {
        // login() starts only from Logout, so the state is set back first. No Logout event is sent
        // and the database user stays, as this is a renewal and not a logout.
        LoginState = LoginState_Logout;
        login();
    }
}

std::optional<FacebookManager::Json> FacebookManager::getSession() const {
    if (!isAvailable() || LoginState != LoginState_Logon || !kitReady()) return std::nullopt;
    const Json s = vek::AirVek::miSocial().getUserSession(Defines::snId);
    // The kit hands the session over as JSON text. Anything that is not text, or does not parse to
    // an object, counts as no session.
    if (!s.is_string()) return std::nullopt;
    Json record = platform::Json::parseOrDiscarded<Json>(s.get<std::string>());
    if (!record.is_object()) return std::nullopt;
    // The tokens are registered as secrets before the record is returned, so that has happened by
    // the time a caller can use or log them.
    for (const char* k : {"authToken", "authTokenExpiry"})
        if (record.contains(k) && record[k].is_string())
            engine::GlobalEngine::registerSecret(record[k].get<std::string>());
    return record;
}

// ---- Friends who play

void FacebookManager::startFriendFetch() {
    // A running or finished fetch is not repeated. After a failure or a logout the state is
    // neither of the two, and a new one may start.
    if (!isAvailable() || InAppFriendsState == FriendsState_Fetching || InAppFriendsState == FriendsState_Got) return;
    InAppFriendsState = FriendsState_Fetching;
    m_inAppFriendsData.clear();
    m_inAppFriendsOffset = 0;
    // Each fetch gets its own number, so a page or time-out from an earlier fetch cannot touch the
    // list of a newer one.
    const uint64_t fetch = ++m_fetch;
    platform::setTimeout(
        [this, fetch] {
            if (fetch != m_fetch || InAppFriendsState != FriendsState_Fetching) return;
            // The offset leaves 0 only after a full page has been taken. A time-out before that is
            // a failure; after it, the pages received so far are accepted as the result.
            if (m_inAppFriendsOffset == 0)
                friendFetchFailed();
            else
                friendFetchSucceeded();
        },
        FRIENDS_TIMEOUT_MS);
    // The time-out is armed before the first page and covers all pages together, not each one.
    askFriendPage(fetch);
}

void FacebookManager::askFriendPage(uint64_t fetch) {
    if (!kitReady()) return friendFetchFailed();
    // Bounded by the fetch's own time-out, not the kit's shorter one.
    vek::AirVek::miSocial().call(
        "getPaginatedAppUsingFriendsOnSN",
        {{"snid", Defines::snId}, {"offset", m_inAppFriendsOffset}, {"limit", PAGE_LIMIT}},
        [this, fetch](const Json& r) { onFriendPage(fetch, r); }, 0);
}

// Adds one page and either asks for the next or finishes. It and askFriendPage call each other
// until one of the end conditions holds.
void FacebookManager::onFriendPage(uint64_t fetch, const Json& reply) {
    if (fetch != m_fetch || InAppFriendsState != FriendsState_Fetching) return;
    if (errorCodeOf(reply) != 0) return friendFetchFailed();
    const Json data = reply.value("data", Json());
    size_t entries = 0;
    if (data.is_array())
        for (const auto& e : data) {
            m_inAppFriendsData.push_back(entryToFriend(e));
            ++entries;
        }
    const int have = static_cast<int>(m_inAppFriendsData.size());
    // A short page means the list is at its end. If the limit were 100 and the offset 100, a total
    // of 200 would ask on, while 180 would finish because 180 < 200. Reaching MAX_COUNT also ends
    // it; the last page is kept whole, so the total may exceed that cap.
    if (entries == 0 || have >= MAX_COUNT || have < m_inAppFriendsOffset + PAGE_LIMIT) return friendFetchSucceeded();
    // The offset is the number of entries received, so the next page starts right after the last
    // one held.
    m_inAppFriendsOffset = have;
    askFriendPage(fetch);
}

void FacebookManager::friendFetchSucceeded() {
    auto& db = LocalDataManager::getInstance();
    if (LoginState == LoginState_Logon || LoginState == LoginState_Loging) {
        // Every friend is stored, whatever the screen class.
        for (const auto& f : m_inAppFriendsData) {
            // The database rows are keyed by the game's id, so an entry without one is not stored.
            if (f.qid.empty()) continue;
            db.receiveFacebookUserInfo(f.qid, f.snUid, f.name);
            db.receiveMyFriend(f.qid);
        }
        db.makeListSnFriendsPlusMe();
    } else {
        fatal("friendFetchSucceeded not logged on: nothing stored");
    }
    // Ids and names are rebuilt before the event, so a listener that reads them gets the new
    // friends.
    rebuildIdsAndNames();
    // Written on success only. A failed fetch leaves the old time in place, and the age test in
    // onProfile still counts from the last good list.
    storeTime(LAST_UPDATE_TIME, static_cast<double>(nowMs()));
    InAppFriendsState = FriendsState_Got;
    FacebookEvent e(FacebookEvent::InAppFriendsDataCompleted);
    dispatchEvent(e);
    storeLoginTime();
}

void FacebookManager::friendFetchFailed() {
    // The login itself is not affected, and no event tells listeners of this failure; only the
    // state and the log show it.
    InAppFriendsState = FriendsState_Failed;
    fatal("friendFetchFailed");
}

// ---- Friends who do not play, invites

void FacebookManager::startNonAppFetch() {
    if (!isAvailable() || NonAppFriendsState == FriendsState_Fetching || NonAppFriendsState == FriendsState_Got) return;
    NonAppFriendsState = FriendsState_Fetching;
    m_nonAppFriendsData.clear();
    nonPlayingFriendQids.clear();
    const uint64_t fetch = ++m_nonAppFetch;
    platform::setTimeout(
        [this, fetch] {
            if (fetch == m_nonAppFetch && NonAppFriendsState == FriendsState_Fetching) nonAppFailed();
        },
        NON_APP_TIMEOUT_MS);
    // This fails inside the call, before any reply. continueInvite therefore looks at the state
    // again after startNonAppFetch returns.
    if (!kitReady()) return nonAppFailed();
    vek::AirVek::miSocial().call(
        "getNonAppUsingFriendsOnSN", {{"snid", Defines::snId}},
        [this, fetch](const Json& r) { onNonAppReply(fetch, r); }, 0);
}

void FacebookManager::onNonAppReply(uint64_t fetch, const Json& reply) {
    if (fetch != m_nonAppFetch || NonAppFriendsState != FriendsState_Fetching) return;
    if (errorCodeOf(reply) != 0) return nonAppFailed();
    const Json data = reply.value("data", Json());
    if (data.is_array())
        for (const auto& e : data) m_nonAppFriendsData.push_back(entryToFriend(e));
    nonPlayingFriendQids.clear();
    // The network's own id is preferred and the game's id is the fallback, the same choice
    // showInviteDialog makes.
    for (const auto& f : m_nonAppFriendsData) nonPlayingFriendQids.push_back(f.snUid.empty() ? f.qid : f.snUid);
    NonAppFriendsState = FriendsState_Got;
    FacebookEvent e(FacebookEvent::NonAppFriendsDataCompleted);
    dispatchEvent(e);
    // An invite that was started earlier and needed this list goes on now. One that still waits
    // for a login is left to onProfile.
    if (m_invitingFriends && !m_inviteWaitsForLogin) showInviteDialog();
}

void FacebookManager::nonAppFailed() {
    NonAppFriendsState = FriendsState_Failed;
    FacebookEvent e(FacebookEvent::NonAppFriendsDataFailed);
    dispatchEvent(e);
    if (m_invitingFriends && !m_inviteWaitsForLogin) failInvite();
}

void FacebookManager::inviteFriends(const std::string& message, const std::string& description) {
    // One invite at a time: a second call is ignored and does not replace the stored texts.
    // failInvite and onInviteReply release the flag.
    if (m_invitingFriends) return;
    m_invitingFriends = true;
    m_inviteMessage = message;
    m_inviteDescription = description;
    continueInvite();
}

// Works out what the invite still lacks, and is entered again once a login has completed. It needs
// a login first, then the list of friends who do not play, and only then the dialog.
void FacebookManager::continueInvite() {
    if (LoginState != LoginState_Logon) {
        // Resumed at "Logon", failed at "LoginFailed"; a login that does not
        // start (no network, off a device) fails the invite at once.
        m_inviteWaitsForLogin = true;
        login();
        // The flag is tested as well because the login may already have failed inside the call and
        // ended the invite; InviteFriendsFailed would otherwise go out twice.
        if (LoginState == LoginState_Logout && m_invitingFriends) failInvite();
        return;
    }
    // The running fetch ends in onNonAppReply or nonAppFailed, and both take care of an open
    // invite.
    if (NonAppFriendsState == FriendsState_Fetching) return;
    showLoading();
    if (NonAppFriendsState == FriendsState_Got) return showInviteDialog();
    startNonAppFetch();
    // Covers a fetch that could not start, for example without a network. If nonAppFailed has
    // already ended the invite, m_invitingFriends is false and nothing is sent again.
    if (NonAppFriendsState != FriendsState_Fetching && NonAppFriendsState != FriendsState_Got && m_invitingFriends)
        failInvite();
}

void FacebookManager::showInviteDialog() {
    std::vector<std::string> offered;
    // The inner max turns a negative cap into 0; cast directly to size_t it would become huge.
    // With 80 friends and a cap of 50 the first 50 are offered, with a cap of -1 none.
    const size_t n = std::min(m_nonAppFriendsData.size(), static_cast<size_t>(std::max(0, Defines::MaxRequestCount)));
    for (size_t i = 0; i < n; ++i)
        offered.push_back(m_nonAppFriendsData[i].snUid.empty() ? m_nonAppFriendsData[i].qid
                                                               : m_nonAppFriendsData[i].snUid);
    if (offered.empty() || !kitReady()) {
        failInvite();
        NativeDialogManager::getInstance().showOneButtonDialog(
            QLocalization::QLoc::t("Dialogs", "Pop_Native_No_More_Friends_Title"),
            QLocalization::QLoc::t("Dialogs", "Pop_Native_No_More_Friends_Description"));
        return;
    }
    // The lambda holds its own copy of the offered ids, as the local vector is gone by the time
    // the kit answers.
    vek::AirVek::miSocial().sendRequestToFriends(Json(offered), Defines::snId, m_inviteMessage, m_inviteDescription,
                                                 Json{{"useSuggestedFriends", "1"}},
                                                 [this, offered](const Json& r) { onInviteReply(r, offered); });
}

void FacebookManager::onInviteReply(const Json& reply, const std::vector<std::string>& offered) {
    m_invitingFriends = false;
    if (errorCodeOf(reply) != 0) {
        m_invitingFriends = true;
        return failInvite();
    }
    const Json data = reply.value("data", Json());
    Json chosen;
    // The chosen friends come in two shapes: on iOS as an array under "to", elsewhere as text
    // inside the "response" object.
    if (Defines::getPlatform() == Defines::PLATFORM_IOS) {
        if (data.is_object()) chosen = data.value("to", Json());
    } else if (data.is_object() && data.contains("response") && data["response"].is_object()) {
        const std::string text = textOf(data["response"], "data");
        // Takes what follows the first "=" without the text's last character. For r=["7","8"]} the
        // length is 12 and the "=" is at 1, so substr(2, 9) leaves ["7","8"] to be parsed.
        const auto eq = text.find('=');
        if (eq != std::string::npos && text.size() > eq + 1)
            chosen = platform::Json::parseOrDiscarded<Json>(text.substr(eq + 1, text.size() - eq - 2));
    }
    // With nobody chosen the invite still completes, but without achievement progress or tracking.
    // Tracking gets the ids offered together with the number chosen.
    if (chosen.is_array() && !chosen.empty()) {
        AchievementManager::getInstance().checkFriendInvite(static_cast<uint32_t>(chosen.size()));
        TrackHooks::get().messageToQIDList(offered, "request", "invite_friend", std::to_string(chosen.size()));
    }
    FacebookEvent e(FacebookEvent::InviteFriendsCompleted);
    dispatchEvent(e);
    hideLoading();
}

void FacebookManager::failInvite() {
    // Both flags fall before the event, so a listener may call inviteFriends again without being
    // turned away.
    m_invitingFriends = false;
    m_inviteWaitsForLogin = false;
    FacebookEvent e(FacebookEvent::InviteFriendsFailed);
    dispatchEvent(e);
    hideLoading();
}

// ---- Requests and feed posts

bool FacebookManager::sendRequest(const std::vector<std::string>& ids, const std::string& message,
                                  const std::string& description, std::function<void()> callback) {
    if (!reachable()) {
        NativeDialogManager::getInstance().networkTip();
        return false;
    }
    // The request is not remembered while the login runs; the caller gets false and has to ask
    // again afterwards.
    if (LoginState != LoginState_Logon) {
        login();
        return false;
    }
    // Checked after network and login, so an empty list throws only when the request could
    // otherwise go ahead.
    if (ids.empty()) throw std::invalid_argument("FacebookManager sendRequest, friends array can't be empty.");
    if (m_sendingRequest || !kitReady()) return false;
    m_sendingRequest = true;
    m_requestCallback = std::move(callback);
    showLoading();
    vek::AirVek::miSocial().sendRequestToFriends(Json(ids), Defines::snId, message, description,
                                                 Json{{"useSuggestedFriends", "1"}}, [this](const Json& r) {
                                                     m_sendingRequest = false;
                                                     hideLoading();
                                                     // On failure the caller's callback is not run; the
                                                     // event is the only notice.
                                                     if (errorCodeOf(r) != 0) {
                                                         FacebookEvent e(FacebookEvent::SendRequestFailed);
                                                         dispatchEvent(e);
                                                         return;
                                                     }
                                                     // The callback is moved out and the member emptied
                                                     // before it runs, so it may itself call sendRequest
                                                     // and store a new callback without losing it.
                                                     auto cb = std::move(m_requestCallback);
                                                     m_requestCallback = nullptr;
                                                     if (cb) cb();
                                                     FacebookEvent e(FacebookEvent::SendRequestCompleted);
                                                     dispatchEvent(e);
                                                 });
    // True means the request was handed to the kit; its outcome comes later through the two
    // events.
    return true;
}

bool FacebookManager::publishFeed(const std::string& feedName, const std::string& caption,
                                  const std::string& description, const Json& trackData,
                                  const std::string& pictureUrl) {
    if (!reachable()) {
        NativeDialogManager::getInstance().networkTip();
        return false;
    }
    if (LoginState != LoginState_Logon) {
        login();
        return false;
    }
    // One post at a time; the reply clears the flag, whether it reports success or failure.
    if (m_publishingFeed || !kitReady()) return false;
    m_publishingFeed = true;
    std::string picture = pictureUrl;
    if (picture.empty()) {
        const auto appUrl = engine::GlobalEngine::getFlashVar("app_url");
        // The two parts are joined as they are, so app_url has to bring its own final slash. If it
        // is not text, the bare file name is used.
        picture = (appUrl.is_string() ? appUrl.get<std::string>() : std::string()) + "congratulations.png";
    }
    // The platforms take different fields: iOS gets the caller's trackData and the picture as
    // "imageUrl", the others a fixed feed marker and the picture as "source". Off iOS trackData is
    // not passed on.
    const bool ios = Defines::getPlatform() == Defines::PLATFORM_IOS;
    vek::AirVek::miSocial().publishFeedOnSN(
        Defines::snId, feedName, caption, description, ios ? trackData : Json{{"feed", "1"}},
        ios ? Json{{"imageUrl", picture}} : Json{{"source", picture}}, [this](const Json& r) {
            // Cleared before the event, so a listener can publish the next post straight away.
            m_publishingFeed = false;
            FacebookEvent e(errorCodeOf(r) != 0 ? FacebookEvent::PublishFeedFailed
                                                : FacebookEvent::PublishFeedCompleted);
            dispatchEvent(e);
        });
    return true;
}

}  // namespace qrx
