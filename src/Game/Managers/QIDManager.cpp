/*
 * Obtains the player's social id and anonymous id, stores them and reports what follows to
 * telemetry and friends. Both managers work alike: a callback waits in a single slot, a connect
 * request goes to the social service, and onConnect() keeps the id and hands it over, or hands
 * over an empty text when the login failed. The social id is a file value in the storage; the
 * anonymous id goes into the encrypted store under two names. A changed social id is announced to
 * friends once their list has arrived. Telemetry calls pass through TrackHooks, whose slots do
 * nothing until installTrackManager() fills them.
 */
#include "Game/Managers/QIDManager.h"

#include <cstdlib>

#include "Engine/GlobalEngine.h"
#include "Engine/Test/TestLogClient.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/PushNotificationManager.h"
#include "Game/Managers/TrackManager.h"
#include "config/Defines.h"
#include "corvane/client/Corvane.h"
#include "platform/io/AmfValue.h"
#include "platform/io/ByteArray.h"
#include "platform/io/EncryptedLocalStore.h"
#include "vek/AirVek.h"

namespace qrx {

using Json = nlohmann::json;

namespace {
::corvane::IStorage* storage() {
    // Null while there is no global client. The callers check for that and treat stored values as
    // missing.
    auto& c = engine::GlobalEngine::corvane;
    return c ? &c->storage() : nullptr;
}

// The id of a connect answer: a non-empty "qid" text (or number) in "data".
std::string answeredId(const Json& answer) {
    if (!answer.is_object() || !answer.contains("data") || !answer["data"].is_object()) return "";
    const Json& q = answer["data"].value("qid", Json());
    if (q.is_string()) return q.get<std::string>();
    // A whole number is accepted and becomes its text, 123 turning into "123". A fraction, null or
    // any other kind ends as "", which the callers take as no id.
    if (q.is_number_integer() || q.is_number_unsigned()) return q.dump();
    return "";
}
// Only a whole number 0 comes out as success. A missing code, the text "0" and an answer that is
// not an object all give -1.
int errorCodeOf(const Json& answer) {
    if (!answer.is_object()) return -1;
    const Json& e = answer.value("errorCode", Json(-1));
    if (e.is_number_integer()) return e.get<int>();
    if (e.is_number_unsigned()) return 1;
    return -1;  // a missing or odd code is no success
}

// Without storage, or when the record is not an array, the id counts as not yet announced.
bool announced(const std::string& qid) {
    auto* s = storage();
    if (!s) return false;
    auto rec = s->getPersistentFileValue(QIDManager::ANNOUNCED_RECORD);
    if (!rec || !rec->isArray()) return false;
    for (const auto& v : rec->dense())
        if (v.isString() && v.asString() == qid) return true;
    return false;
}
// Appends the id and writes the whole list back, starting a new list if the record is missing or
// of another kind. It does not look for duplicates, so the caller has to ask announced() first.
void markAnnounced(const std::string& qid) {
    auto* s = storage();
    if (!s) return;
    auto rec = s->getPersistentFileValue(QIDManager::ANNOUNCED_RECORD);
    platform::AmfValue list = rec && rec->isArray() ? *rec : platform::AmfValue::array();
    list.dense().push_back(platform::AmfValue::string(qid));
    s->setPersistentFileValue(QIDManager::ANNOUNCED_RECORD, list);
}

// Hands `id` to the one pending caller, emptying the slot first.
void callPending(std::function<void(const std::string&)>& slot, const std::string& id) {
    // The slot must be free before the call, because the callback may ask for an id again;
    // clearing it afterwards would wipe that new request.
    auto p = std::move(slot);
    // A moved-from std::function has an unspecified content, so the slot is emptied explicitly.
    slot = nullptr;
    if (p) p(id);
}

// The id at once when known (or off the device), else after a new login.
void giveId(std::function<void(const std::string&)>& slot, std::function<void(const std::string&)> cb,
            const std::string& known, const std::function<void()>& login) {
    // Off the device the callback runs before this returns, and neither the slot nor the login is
    // used.
    if (!Defines::IsRunOnDevice) {
        if (cb) cb(QIDManager::developerId());
        return;
    }
    // The slot holds one caller: a new request replaces one that is still waiting, and the earlier
    // callback is dropped.
    slot = std::move(cb);
    if (!known.empty()) return callPending(slot, known);
    login();
}

}  // namespace

TrackHooks& TrackHooks::get() {
    static TrackHooks t;
    // A process reset puts a fresh struct in place, so the slots are back at their do-nothing
    // defaults and have to be installed again.
    static const platform::ProcessResetHook resetHook([] { get() = TrackHooks(); });
    return t;
}

// Each slot looks the manager up when it is called, not when it is installed, so no reference to
// it is kept here.
void TrackHooks::installTrackManager(const platform::WiringKey& key) {
    auto& t = get();
    t.init.install(key, [](const std::string& n) { TrackManager::getInstance().init(n); });
    t.visit.install(key, [](const std::string& ch, const std::string& aff, bool active) {
        TrackManager::getInstance().visit(ch, aff, active);
    });
    t.install.install(key, [](const std::string& ch) { TrackManager::getInstance().install(ch); });
    t.messageToQIDList.install(
        key, [](const std::vector<std::string>& q, const std::string& ch, const std::string& cat,
                const std::string& sub) { TrackManager::getInstance().messageToQIDList(q, ch, cat, sub); });
    t.messageClick.install(key, [](const std::string& ch, const std::string& cat, const std::string& sub) {
        TrackManager::getInstance().messageClick(ch, cat, sub);
    });
    t.count.install(key, [](const std::string& counter, const std::string& k, const std::string& p,
                            const std::string& c) { TrackManager::getInstance().count(counter, k, p, c); });
}

// ---- Stored values

std::string QIDManager::getQID() {
    // No storage, no value and a value that is not text all read as "", so an empty result means
    // that no usable id is stored.
    auto* s = storage();
    if (!s) return "";
    auto v = s->getFileValue("qid");
    return v && v->isString() ? v->asString() : std::string();
}

void QIDManager::setQID(const std::string& qid) {
    // An empty id is never stored: only a logout forgets the user.
    if (qid.empty() || getQID() == qid) return;
    if (auto* s = storage()) s->setFileValue("qid", platform::AmfValue::string(qid));
    onNewInstall(qid);
}

// The id in memory goes together with the stored one; otherwise the next getQIDFunc() would answer
// with the old user instead of logging in.
void QIDManager::removeQID() {
    // Only the id is forgotten: the data folder keeps the saved blobs, which
    // offline are the only copy of the player's progress.
    getInstance().m_qid.clear();
    if (auto* s = storage()) s->removeFile("qid");
}

namespace {
// The anonymous id is also the user key, the mobile service's credential: no
// log line may carry either.
bool isCredential(const std::string& name) { return name == "userkey" || name == "aqid"; }
}  // namespace

std::optional<std::string> QIDManager::getStringFromKeyChain(const std::string& name) {
    // The bundle id prefixes the name. setStringsIntoKeyChain() builds the same key, and the two
    // must stay in step or stored values are no longer found.
    auto item = platform::EncryptedLocalStore::getItem(Defines::bundleID + "." + name);
    if (!item) return std::nullopt;
    try {
        std::string value = item->readUTF();
        // Registered as soon as it is read, before a caller can put the value into a log line. The
        // write path does the same before it stores one.
        if (isCredential(name)) engine::GlobalEngine::registerSecret(value);
        return value;
    } catch (const std::exception&) {
        // An item that cannot be read as text counts as not stored.
        return std::nullopt;
    }
}

void QIDManager::setStringIntoKeyChain(const std::string& name, const std::string& value) {
    setStringsIntoKeyChain({{name, value}});
}

void QIDManager::setStringsIntoKeyChain(const std::vector<std::pair<std::string, std::string>>& values) {
    std::vector<std::pair<std::string, platform::ByteArray>> items;
    for (const auto& [name, value] : values) {
        if (isCredential(name)) engine::GlobalEngine::registerSecret(value);
        platform::ByteArray b;
        b.writeUTF(value);
        items.emplace_back(Defines::bundleID + "." + name, std::move(b));
    }
    (void)platform::EncryptedLocalStore::setItems(items);
}

std::string QIDManager::developerId() {
    // A variable that is set but empty counts as unset and gives the built-in id.
    if (const char* e = std::getenv("QRX_DEV_QID"); e && *e) return e;
    return "10000001";
}

// ---- Social login

void QIDManager::init() { createQID(); }

void QIDManager::getQIDFunc(IdCallback cb) {
    giveId(m_pending, std::move(cb), m_qid, [this] { createQID(); });
}

void QIDManager::createQID() {
    // Until the native library is initialised no request goes out, and a callback in the slot
    // stays there until a later login answers it.
    if (!Defines::IsRunOnDevice || !vek::AirVek::initialized()) return;
    // The answer is routed through getInstance(), so the callback captures no pointer to this
    // object.
    vek::AirVek::miSocial().connectToSN(Defines::snId, Defines::snAppId,
                                        Json{{"vekFB_UrlSchemeSuffix", Defines::FBUrlSchemeSuffix}},
                                        [](const Json& a) { getInstance().onConnect(a); });
}

// Ends a social login. A code other than 0 clears the id in memory, leaves the stored one alone
// and gives the waiting caller "". On success the id is stored before the caller is called, so the
// callback can already read it with getQID().
void QIDManager::onConnect(const Json& answer) {
    const int code = errorCodeOf(answer);
    if (code != 0) {
        // A failed login (or one that timed out) changes nothing stored; the
        // reply itself may hold tokens, so only its code is written.
        m_qid.clear();
        engine::GlobalEngine::log("QIDManager", "login fail errorCode=" + std::to_string(code));
        engine::TestLogClient::LOG_TO_SERVER("FacebookManager.onConnectComplete login fail erorCode=" +
                                             std::to_string(code));
        callPending(m_pending, "");
        return;
    }
    const std::string id = answeredId(answer);
    if (id.empty()) return;
    m_qid = id;
    setQID(id);
    auto& t = TrackHooks::get();
    t.init(Defines::snId);
    t.visit("DIRECT", "", true);
    engine::GlobalEngine::log("QIDManager", "login qid=" + id);
    // The anonymous id is also the user key, the service credential: the
    // remote log learns only whether one is kept.
    engine::TestLogClient::LOG_TO_SERVER("FacebookManager.onConnectComplete qid=" + id +
                                         ", saved qid=" + (getAQID().value_or("").empty() ? "none" : "set"));
    callPending(m_pending, id);
}

// Prepares the announcement of a changed id. An id already on record needs none; otherwise the
// work waits for the friend list, because the friends in it are the receivers.
void QIDManager::onNewInstall(const std::string& qid) {
    engine::GlobalEngine::log("QIDManager", "QIDManager.onNewInstall");
    if (announced(qid)) return;
    auto& self = getInstance();
    // Updated even when a wait is already running. If the user changes from A to B, both
    // unannounced, before the list arrives, the one listener announces only B.
    self.m_announceFor = qid;
    if (self.m_friendsWait.connected()) return;
    self.m_friendsWait = FacebookManager::getInstance().addEventListener(
        FacebookManager::IN_APP_FRIENDS_DATA_COMPLETED, [](platform::Event&) {
            auto& me = getInstance();
            // Ends the wait, so the listener works once and later friend list events pass by until
            // another id starts a new wait.
            me.m_friendsWait = platform::ScopedConnection();
            const std::string who = me.m_announceFor;
            if (who.empty() || announced(who)) return;
            // Recorded before sending, so a failed send is not made again for this id; friends may
            // miss the news but do not get it twice.
            markAnnounced(who);
            const auto qids = FacebookManager::getInstance().getFriendQids();
            PushNotificationManager::getInstance().sendNotification(PushNotificationManager::Type_NewFriendJoin, qids);
            // The subcategory is the number of Type_NewFriendJoin as text, so it must change along
            // with that constant.
            TrackHooks::get().messageToQIDList(qids, "app_pn", "friend_joined", "4");
        });
}

// ---- Anonymous login

void AnonymousManager::init() { createAQID(); }

void AnonymousManager::getAQIDFunc(IdCallback cb) {
    giveId(m_pending, std::move(cb), m_aqid, [this] { createAQID(); });
}

void AnonymousManager::createAQID() {
    if (!Defines::IsRunOnDevice || !vek::AirVek::initialized()) return;
    vek::AirVek::miSocial().connectToSN(Defines::AnonymousId, Defines::qAppLiveId, nullptr,
                                        [](const Json& a) { getInstance().onConnect(a); });
}

// Ends an anonymous login. As in the social one, a failure clears only the id in memory and
// answers the waiting caller with "", so the user key in the encrypted store survives.
void AnonymousManager::onConnect(const Json& answer) {
    if (errorCodeOf(answer) != 0) {
        m_aqid.clear();
        callPending(m_pending, "");
        return;
    }
    const std::string id = answeredId(answer);
    if (id.empty()) return;
    m_aqid = id;
    // Both names get the same id in one write, so the user key and the anonymous id change
    // together.
    QIDManager::setStringsIntoKeyChain({{"userkey", id}, {"aqid", id}});
    // A caller waiting through getAQIDFunc() gets the id and the method ends here. Telemetry and
    // the install check follow only when nobody waits, as after init().
    if (m_pending) return callPending(m_pending, id);
    auto& t = TrackHooks::get();
    t.init(Defines::AnonymousId);
    t.visit("DIRECT", "", true);
    checkInstall();
}

// Reports the install once, with a stored flag as its memory. Without storage nothing is reported,
// since nothing could keep the report from repeating.
void AnonymousManager::checkInstall() {
    auto* s = storage();
    if (!s) return;
    auto rec = s->getPersistentFileValue(INSTALL_RECORD);
    bool installed = false;
    // Only a non-empty byte array whose first byte is not 0 counts as installed, which is how the
    // boolean written below reads back. A missing or empty record leads to a report.
    if (rec && rec->isByteArray() && !rec->asBytes().empty()) installed = rec->asBytes().front() != 0;
    if (installed) return;
    platform::ByteArray b;
    b.writeBoolean(true);
    // Only keeps the install from being reported twice: a power cut that
    // loses it reports the install again, so it is written without syncs.
    s->setPersistentFileValue(INSTALL_RECORD, platform::AmfValue::byteArray(b.bytes()),
                              platform::File::Sync::ProcessOnly);
    TrackHooks::get().install("");
}

}  // namespace qrx
