/*
 * Builds and sends the message-centre calls: a first GET fetches a send key, and the subclass's
 * onGetSendKey decides what follows. For a gift, send() fills the taxonomy, getSendKey() asks for
 * the key, giftUrl() puts it in the second call, and finish() records and reports the outcome.
 * Identity and session are read afresh for each address, so a logout between the two calls ends
 * the gift as unsent. Request objects must be owned by a shared_ptr, because get() keeps them
 * alive until their load ends.
 */
#include "Game/Virals/SendKeyRequest.h"
#include "platform/codec/Json.h"

#include <set>
#include <stdexcept>

#include "Engine/Config.h"
#include "Engine/GlobalEngine.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/PushNotificationManager.h"
#include "Game/Managers/TrackManager.h"
#include "config/Defines.h"
#include "config/Rndm.h"
#include "platform/codec/Uri.h"
#include "platform/core/Singleton.h"
#include "platform/events/Event.h"
#include "platform/net/URLLoader.h"
#include "platform/net/UrlRules.h"
#include "platform/time/Scheduler.h"
#include "vek/AirVek.h"

namespace qrx {

namespace {

using Json = nlohmann::json;

/// Requests under way, kept alive until their load ends.
std::set<std::shared_ptr<void>>& inFlight() {
    // The set compares pointers, so inserting a request that is already present changes nothing.
    // The hook empties it on a process reset.
    static std::set<std::shared_ptr<void>> s;
    static const platform::ProcessResetHook hook([] { inFlight().clear(); });
    return s;
}

// Returns a JSON object or null. The session may come as an object or as JSON text, which is
// parsed here; a logged-out player, an uninitialized AirVek, an exception or any other shape gives
// null.
Json sessionRecord() {
    if (FacebookManager::getInstance().LoginState != FacebookManager::LoginState_Logon) return nullptr;
    try {
        if (!vek::AirVek::initialized()) return nullptr;
        Json s = vek::AirVek::miSocial().getUserSession(Defines::snId);
        if (s.is_string()) s = platform::Json::parseOrDiscarded<Json>(s.get<std::string>());
        return s.is_object() ? s : Json(nullptr);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// A missing or null field gives "", a string comes without quotes, and other types as JSON text,
// so the number 1700 becomes "1700".
std::string text(const Json& o, const char* name) {
    const auto it = o.find(name);
    if (it == o.end() || it->is_null()) return "";
    return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace

MscIdentity MscIdentity::current() {
    const auto& fb = FacebookManager::getInstance();
    MscIdentity id{fb.qid, fb.myName, fb.mySex, fb.myUid(), std::nullopt};
    const Json s = sessionRecord();
    if (s.is_object()) {
        // A session exists as soon as there is a record, even if both strings are empty; callers
        // test the optional, not the token.
        id.session.emplace(text(s, "authToken"), text(s, "authTokenExpiry"));
        // The token reaches queries only: it is masked wherever a line is logged.
        if (!id.session->first.empty()) {
            engine::GlobalEngine::registerSecret(id.session->first);
            // pair() percent-encodes the token, so in an address it can be spelled differently
            // from the raw text; both spellings are registered for masking.
            engine::GlobalEngine::registerSecret(platform::QueryString::encodeComponent(id.session->first));
        }
    }
    return id;
}

// ---- SendKeyRequest ----------------------------------------------------------------------

std::string SendKeyRequest::baseUrl() { return engine::Config::MSC_BASE_URL; }

// The base is checked before anything is appended, and a missing final '/' is added. Callers pass
// pages that already contain '?', which lets pair() append with '&'.
std::string SendKeyRequest::pageUrl(const std::string& page) {
    std::string base = baseUrl();
    if (!platform::isServiceAddress(base)) return "";
    if (base.empty() || base.back() != '/') base += '/';
    return base + page;
}

// Only the value is encoded, so the name must already be fit for a query: "genus" with "a&b" gives
// "&genus=a%26b".
std::string SendKeyRequest::pair(const std::string& name, const std::string& value) {
    return "&" + name + "=" + platform::QueryString::encodeComponent(value);
}

std::string SendKeyRequest::sendKeyUrl() const {
    const MscIdentity me = MscIdentity::current();
    const std::string page = pageUrl("kalith_msc.json?action=getSendkey");
    if (!me.session || page.empty()) return "";
    std::string url = page;
    // These parameters are appended and not merged, so a name that is also a taxonomy field below
    // appears twice.
    const Json& qy = engine::GlobalEngine::qyParams();
    if (qy.is_object())
        for (const auto& [name, value] : qy.items())
            url += pair(name, value.is_string() ? value.get<std::string>() : value.dump());
    url += pair("channel", _channel) + pair("category", _category) + pair("subcategory", _subcategory) +
           pair("family", _family) + pair("genus", _genus) + pair("creative", _creative);
    url += pair("qid", me.qid) + pair("authToken", me.session->first) + pair("authTokenExpiry", me.session->second) +
           pair("fbid", me.uid);
    return url;
}

void SendKeyRequest::get(const std::string& url, std::function<void(int, const std::string&)> done) {
    auto loader = std::make_shared<platform::URLLoader>();
    // Throws std::bad_weak_ptr if no shared_ptr owns the object, for example one on the stack.
    auto self = shared_from_this();
    inFlight().insert(loader);
    inFlight().insert(self);
    // The loader holds its listeners, so a strong pointer to it inside them would form a cycle and
    // keep it alive for good.
    std::weak_ptr<platform::URLLoader> weak = loader;
    auto end = [weak, self] {
        // end() runs inside the loader's own event, so the erasing is put off: done at once, it
        // could free the loader during that call. A follow-up get() on the same object survives
        // this erase, because the new loader's listeners hold their own copy of self.
        platform::Scheduler::current().callLater([weak, self] {
            if (auto l = weak.lock()) inFlight().erase(l);
            inFlight().erase(self);
        });
    };
    loader->addEventListener(platform::Event::COMPLETE, [weak, done, end](platform::Event&) {
        auto l = weak.lock();
        // Status and body are copied out before done() runs, so the callback does not depend on
        // the loader.
        const int status = l ? l->status() : 0;
        const std::string body = l ? l->data() : std::string();
        end();
        done(status, body);
    });
    auto onFail = [done, end](platform::Event&) {
        end();
        done(0, "");
    };
    loader->addEventListener(platform::ErrorEvent::IO_ERROR, onFail);
    loader->addEventListener(platform::ErrorEvent::SECURITY_ERROR, onFail);
    platform::URLRequest req(url);
    req.followRedirects = false;  // the token goes to the configured host only
    req.fromServer = true;
    req.timeoutMs = 30000;
    loader->load(req);
}

// Without a usable address the failure is reported before this call returns; otherwise the outcome
// comes from the load. The callback may use a plain this because the listeners in get() hold the
// object.
void SendKeyRequest::getSendKey() {
    const std::string url = sendKeyUrl();
    if (url.empty()) {
        onSendKeyFailed();
        return;
    }
    get(url, [this](int status, const std::string& body) {
        const Json reply = status >= 200 && status < 300 ? platform::Json::parseOrDiscarded<Json>(body) : Json();
        // A successful reply of the JSON text null counts as a reply without a key, so the body is
        // compared as well. A failed load arrives as 0 and "", which ends here.
        if (reply.is_discarded() || (reply.is_null() && body != "null")) {
            onSendKeyFailed();
            return;
        }
        // Stays empty when "sendkey" is missing or not a string; onGetSendKey still runs, and both
        // subclasses then use "".
        std::optional<std::string> key;
        if (reply.is_object())
            if (auto it = reply.find("sendkey"); it != reply.end() && it->is_string()) key = it->get<std::string>();
        onGetSendKey(key);
    });
}

void SendKeyRequest::onGetSendKey(const std::optional<std::string>&) {
    engine::GlobalEngine::warning("SendKeyRequest", "Warning: getRequestParams should be overridden!");
}

// ---- MobileMisteryGiftRequest ------------------------------------------------------------

std::function<double()>& MobileMisteryGiftRequest::random() {
    // Returned by reference so that the draw can be replaced; the hook puts the default back on a
    // process reset.
    static std::function<double()> r = [] { return Rndm::sRandom(); };
    static const platform::ProcessResetHook hook([] { random() = [] { return Rndm::sRandom(); }; });
    return r;
}

std::string MobileMisteryGiftRequest::chooseGift(const std::string& gift) {
    if (gift == "coin_10") return gift;
    // The first call gets the stored function and the second draws: 0.7 gives "energy_3", while
    // exactly 0.5 gives "treasure1". Any name but "coin_10" goes through the draw, including
    // "energy_3".
    return random()() > 0.5 ? "energy_3" : "treasure1";
}

void MobileMisteryGiftRequest::send(const std::string& gift, const std::vector<std::string>& ids,
                                    const std::string& from, const std::string& genus, Done onDone) {
    if (FacebookManager::getInstance().LoginState != FacebookManager::LoginState_Logon) return;
    // When logged out or already sending, the call returns without invoking onDone. An empty id
    // list throws only after these two checks, and before any member changes.
    if (_sending) return;
    if (ids.empty()) throw std::invalid_argument("recipientIds can't be empty.");
    // The flag, the callback and the fields must be set before getSendKey(), which can fail at
    // once and reach finish() before it returns.
    _sending = true;
    m_done = std::move(onDone);
    _from = from;
    _channel = "request";
    _category = "gift";
    _giftName = chooseGift(gift);
    _subcategory = _giftName;
    _family = from.empty() ? "gift" : from;
    _genus = genus;
    _toIds = ids;
    getSendKey();
}

// Ids "7" and "9" are joined as "7,9" before encoding, and a missing key is sent as an empty
// sendkey. The gift details travel as JSON text in requestData.
std::string MobileMisteryGiftRequest::giftUrl(const std::optional<std::string>& key) const {
    const MscIdentity me = MscIdentity::current();
    const std::string page = pageUrl("kalith_msc.php?action=sendRequest");
    if (!me.session || page.empty()) return "";
    std::string ids;
    for (const auto& id : _toIds) ids += (ids.empty() ? "" : ",") + id;
    const Json data = {{"itemName", _giftName},
                       {"itemImageUrl", "assets/images/items/mystery_gift_icon.png"},
                       {"giftType", "mystery_gift"}};
    return page + pair("recipientIds", ids) + pair("senderId", me.qid) + pair("senderName", me.name) +
           pair("senderGender", me.sex) + pair("sendkey", key.value_or("")) + pair("eventTypeId", EVENT_TYPE_ID) +
           pair("qid", me.qid) + pair("authToken", me.session->first) + pair("authTokenExpiry", me.session->second) +
           pair("fbid", me.uid) + pair("requestData", data.dump());
}

bool MobileMisteryGiftRequest::giftReplyOk(int status, const std::string& body) {
    if (status < 200 || status >= 300) return false;
    const Json reply = platform::Json::parseOrDiscarded<Json>(body);
    if (!reply.is_object()) return false;
    const auto it = reply.find("success");
    // Accepts true or a nonzero number; a string such as "true" does not count as success.
    return it != reply.end() && ((it->is_boolean() && it->get<bool>()) || (it->is_number() && it->get<double>() != 0));
}

void MobileMisteryGiftRequest::onGetSendKey(const std::optional<std::string>& key) {
    const std::string url = giftUrl(key);
    if (url.empty()) {
        finish(false);
        return;
    }
    get(url, [this](int status, const std::string& body) { finish(giftReplyOk(status, body)); });
}

void MobileMisteryGiftRequest::onSendKeyFailed() { finish(false); }

// Push and tracking read _toIds, _giftName and _from, so they come before the callback, which may
// start another send() and overwrite them. For the same reason _sending is cleared first and
// m_done is moved to a local.
void MobileMisteryGiftRequest::finish(bool sent) {
    _sending = false;
    if (sent) {
        PushNotificationManager::getInstance().sendNotification(PushNotificationManager::Type_GiftSent, _toIds);
        recordMessage();
    }
    if (auto done = std::move(m_done)) done(sent);
}

void MobileMisteryGiftRequest::recordMessage() {
    const std::string tag = _from == "leaderboard" ? "from_leaderboard" : _from == "thankfriends" ? "thank_friend" : "";
    std::string kind, amount;
    // The comma operator keeps both assignments under the one condition. "treasure1" is recorded
    // as one "emerald", and "coin_10" leaves kind and amount empty.
    if (_giftName == "energy_3") kind = "energy", amount = "3";
    if (_giftName == "treasure1") kind = "emerald", amount = "1";
    auto& track = TrackManager::getInstance();
    track.messageToQIDList(_toIds, "msg_center", "send_gift", tag, kind, amount);
    track.messageToQIDList(_toIds, "app_pn", "gift_received", kind, amount, "5");
}

// ---- GetSendKeyWithChannelReqeust --------------------------------------------------------

void GetSendKeyWithChannelReqeust::getSendKeyWithChannel(const std::string& channel, const std::string& category,
                                                         Callback cb) {
    // The local pointer ends with this function; get() takes over the ownership while the load
    // runs. On failure the inherited onSendKeyFailed does nothing, so cb is not called.
    auto r = std::make_shared<GetSendKeyWithChannelReqeust>();
    r->_channel = channel;
    r->_category = category;
    r->m_cb = std::move(cb);
    r->getSendKey();
}

void GetSendKeyWithChannelReqeust::onGetSendKey(const std::optional<std::string>& key) {
    if (auto cb = std::move(m_cb)) cb(key.value_or(""));
}

}  // namespace qrx
