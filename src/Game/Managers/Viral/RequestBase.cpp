/*
 * Carries a social request from composition to outcome. sendRequest stores the recipients, lets
 * the concrete type fill in texts and data, then passes the request to an installed transport or
 * loads a send key. A usable key is added to the data, which goes on to the social network object.
 * On either route the outcome is announced as an event through sent() or cancelled(). Firing
 * relies on shared_from_this, so a shared_ptr must own the request before it is sent. The set of
 * running loads and the key counter are shared by all requests.
 */
#include "Game/Managers/Viral/RequestBase.h"
#include "platform/codec/Json.h"

#include <cctype>
#include <exception>
#include <set>
#include <stdexcept>

#include "Engine/Classes/SocialNetwork.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Managers/ErrorManager.h"
#include "Engine/Managers/StatsManager.h"
#include "Game/Events/RequestEvent.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Test/WebDebug.h"
#include "QLocalization/QLoc.h"
#include "config/GameConfig.h"
#include "platform/codec/Uri.h"
#include "platform/core/HookReset.h"
#include "platform/core/Singleton.h"
#include "platform/events/Event.h"
#include "platform/net/URLLoader.h"
#include "platform/net/UrlRules.h"
#include "platform/time/Scheduler.h"

namespace qrx {

namespace {

using engine::GlobalEngine;

/// Requests whose send key is under way, kept alive until their load ends.
std::set<std::shared_ptr<void>>& inFlight() {
    static std::set<std::shared_ptr<void>> s;
    static const platform::ProcessResetHook hook([] { inFlight().clear(); });
    return s;
}

struct Sender {
    std::string name, gender;
};

/// The logged-in user: the web social layer's, else the phone's session.
std::optional<Sender> sender() {
    // A social layer with nobody logged in does not end the search; the phone's session is tried
    // next.
    if (auto& sn = GlobalEngine::socialNetwork)
        if (auto me = sn->getLoggedInUser()) return Sender{me->name, me->getLocGender()};
    const auto& fb = FacebookManager::getInstance();
    // Only "F" and "female" give "fem"; any other value, an empty one included, gives "masc".
    if (fb.LoginState == FacebookManager::LoginState_Logon)
        return Sender{fb.myName, fb.mySex == "F" || fb.mySex == "female" ? "fem" : "masc"};
    return std::nullopt;
}

std::string text(const nlohmann::ordered_json& v) {
    // Strings are taken as they are because dump() would wrap them in quotes. Other values use
    // their JSON form, so the number 5 becomes "5" and true becomes "true".
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return "";
    return v.dump();
}

/// Names of the signed set whose values must never reach a log line.
bool secretName(std::string name) {
    // std::tolower is undefined for negative values, so a char above 127 has to pass through
    // unsigned char first.
    for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Matches parts of names, so the net is wide: "Session_Key" counts, and so does "keyboard".
    return name.find("sig") != std::string::npos || name.find("hash") != std::string::npos ||
           name.find("token") != std::string::npos || name.find("key") != std::string::npos;
}

}  // namespace

RequestBase::Transport& RequestBase::transport() {
    static Transport t{"RequestBase.transport", [](RequestBase&, const std::vector<std::string>&) {}};
    static const platform::ProcessResetHook hook([] { platform::unhook(transport()); });
    return t;
}

int& RequestBase::counter() {
    static int n = 0;
    static const platform::ProcessResetHook hook([] { counter() = 0; });
    return n;
}

RequestBase::RequestBase(std::string eventId) : _id(std::move(eventId)) {}

void RequestBase::fire(const char* type) {
    // Throws std::bad_weak_ptr when no shared_ptr owns the request, so this cannot be used from a
    // constructor. The local pointer also keeps the request alive while listeners run, even if one
    // of them drops the last outside reference.
    auto self = std::static_pointer_cast<RequestBase>(shared_from_this());
    RequestEvent e(type, self);
    dispatchEvent(e);
}

std::string RequestBase::requestText(const std::string& key) { return QLocalization::QLoc::t("Requests", key); }

void RequestBase::countStep(const char* step) const {
    engine::StatsManager::getInstance().count("viral", step, "request", _id, _category, _subcategory);
}

// A type that does not override this still gets sent, with empty title and body and only the keys
// that onSendKey adds.
void RequestBase::setRequestParams() { GlobalEngine::warning("", "Warning: getRequestParams should be overridden!"); }

void RequestBase::acceptRequest(const Json&) {
    GlobalEngine::warning("", "Warning: accept request should be overridden!");
}

void RequestBase::sendRequest(const std::vector<std::string>& ids) {
    countStep("init");
    // Stored before either route starts, since onSendKey reads the recipients from here long after
    // this call has returned.
    _toQIDs = ids;
    setRequestParams();
    if (auto& t = transport(); t.installed()) {
        // Fired before the transport runs, because its owner may answer with sent() or cancelled()
        // inside the call and the outcome must not overtake the start.
        fire(RequestEvent::REQUEST_SENDING);
        t(*this, ids);
        return;
    }
    // With no usable address the failure is only scheduled here, so listeners still see
    // REQUEST_SENDING before REQUEST_CANCELLED.
    fetchSendKey();
    fire(RequestEvent::REQUEST_SENDING);
}

std::string RequestBase::sendKeyUrl() const {
    std::string base = text(GlobalEngine::getFlashVar("sn_callback_url"));
    // The signed set rides in the query: only to our own secure or loopback host.
    if (base.empty() || !platform::isServiceAddress(base)) return "";
    // Each pair brings its own leading '&', so the query begins "?&". Encoding both halves keeps a
    // '&' or '=' inside a value from being read as a separator.
    auto pair = [](const std::string& name, const std::string& value) {
        using platform::QueryString;
        return "&" + QueryString::encodeComponent(name) + "=" + QueryString::encodeComponent(value);
    };
    // The file name is appended directly, so the configured base has to end with its own '/'.
    std::string url = base + "sendkey.json?";
    const Json& qy = GlobalEngine::qyParams();
    if (qy.is_object())
        for (const auto& [name, value] : qy.items()) {
            const std::string v = text(value);
            // The value is registered before it enters the address, in raw and in encoded form,
            // because the address contains the encoded one, which can differ from the raw text.
            if (secretName(name) && !v.empty()) {
                GlobalEngine::registerSecret(v);
                GlobalEngine::registerSecret(platform::QueryString::encodeComponent(v));
            }
            url += pair(name, v);
        }
    // Empty fields are sent too. An ItemRequest for "rope" with source "start" and no genus ends
    // in category=ask_for_item, subcategory=rope, family=start, then genus and creative with
    // nothing after the '='.
    url += pair("channel", _channel) + pair("category", _category) + pair("subcategory", _subcategory) +
           pair("family", _family) + pair("genus", _genus) + pair("creative", _creative);
    return url;
}

void RequestBase::fetchSendKey() {
    auto self = shared_from_this();
    const std::string url = sendKeyUrl();
    if (url.empty()) {
        // Held weakly: if every owner drops the request before the callback runs, no failure is
        // counted and no event is fired.
        std::weak_ptr<platform::EventDispatcher> weak = self;
        platform::Scheduler::current().callLater([weak] {
            if (auto r = std::static_pointer_cast<RequestBase>(weak.lock())) r->onSendKeyFailed();
        });
        return;
    }
    auto loader = std::make_shared<platform::URLLoader>();
    // The loader is a local variable and the caller may drop the request, so this set is what
    // keeps both alive until an answer or error arrives.
    inFlight().insert(loader);
    inFlight().insert(self);
    // The listeners live inside the loader; a strong pointer captured there would make it own
    // itself and never be freed.
    std::weak_ptr<platform::URLLoader> weakLoader = loader;
    auto end = [weakLoader, self] {
        // Erasing waits for a later turn because `end` is called from one of the loader's own
        // listeners; dropping the loader at once could destroy the lambda that is still running.
        platform::Scheduler::current().callLater([weakLoader, self] {
            if (auto l = weakLoader.lock()) inFlight().erase(l);
            inFlight().erase(self);
        });
    };
    // The raw `this` stays valid because `end`, captured beside it, holds a strong pointer to the
    // request.
    loader->addEventListener(platform::Event::COMPLETE, [this, weakLoader, end](platform::Event&) {
        auto l = weakLoader.lock();
        const int status = l ? l->status() : 0;
        const std::string body = l ? l->data() : std::string();
        end();
        onSendKey(status, body);
    });
    auto onFail = [this, end](platform::Event&) {
        end();
        onSendKeyFailed();
    };
    loader->addEventListener(platform::ErrorEvent::IO_ERROR, onFail);
    loader->addEventListener(platform::ErrorEvent::SECURITY_ERROR, onFail);
    platform::URLRequest req(url);
    req.followRedirects = false;  // the signed set goes to the configured host only
    req.fromServer = true;
    req.timeoutMs = 30000;
    loader->load(req);
}

// Reached when there is no usable address and when the load reports an error. An answer that
// arrives but cannot be used is handled in onSendKey and counted as "fail_send" instead.
void RequestBase::onSendKeyFailed() {
    countStep("fail_sendkey");
    engine::ErrorManager::addError("Failed to get send key for event ID: " + _id, 0);
    cancelled();
}

void RequestBase::onSendKey(int status, const std::string& body) {
    // Data may still be null, for instance when nobody is logged in; the request then carries just
    // the keys added below.
    if (_reqData.is_null()) _reqData = Json::object();
    // Counted before the answer is checked, so an unusable answer leaves both a "send" and a
    // "fail_send" row.
    countStep("send");
    try {
        // Status 0 means no status is known and leaves the decision to the body; otherwise 200 to
        // 299 pass and a 404 throws. Every throw in this block ends in the catch below, which
        // cancels the request.
        if (status != 0 && (status < 200 || status >= 300))
            throw std::runtime_error("send key answered " + std::to_string(status));
        const Json reply = platform::Json::parseOrThrow<Json>(body);
        // Without a key the page's answer could never be matched to this request.
        if (!reply.is_object() || !reply.contains("sendkey") || reply["sendkey"].is_null())
            throw std::runtime_error("no sendkey in the answer");
        _reqData["sendkey"] = reply["sendkey"];
        // Raised only once a key is accepted: after four such keys the next request carries 5. A
        // missing social network, found below, does not give the number back.
        _reqData["counter"] = ++counter();
        _reqData["handler"] = m_handler;
        auto& sn = GlobalEngine::socialNetwork;
        if (!sn) throw std::runtime_error("no social network");
        // Going through text turns the ordered JSON into the plain type, which sorts object keys
        // by name, so insertion order is lost. No success event is fired here; that waits for
        // sent().
        sn->sendRequest(_toQIDs, _id, _title, _body, nlohmann::json::parse(_reqData.dump()));
    } catch (const std::exception& e) {
        countStep("fail_send");
        WebDebug::jslog(Json::array({"RequestBase.onGetSendKeySuccess", "error", e.what(), ""}));
        cancelled();
    }
}

void RequestBase::sent(const std::vector<std::string>& to) {
    if (to.empty()) {
        cancelled();
        return;
    }
    // The answer replaces the list that was asked for: of three friends addressed, toQIDs() keeps
    // only those named here. A cancelled request keeps its original list.
    _toQIDs = to;
    fire(RequestEvent::REQUEST_SENT);
}

void RequestBase::cancelled() { fire(RequestEvent::REQUEST_CANCELLED); }

// ---- GiftRequest -------------------------------------------------------------------------

GiftRequest::GiftRequest(const std::string& giftName, const std::string& source, const std::string& genus,
                         const std::string& giftType)
    : RequestBase(GIFT_REQUEST), _giftName(giftName), _giftType(giftType) {
    _channel = "request";
    _subcategory = giftName;
    // For "friend_dirt" the source becomes the category, and the genus argument is dropped.
    // Otherwise the source becomes the family: "tab" gives category "gift" and family "tab".
    if (source == FROM_FRIEND_DIRT) {
        _category = FROM_FRIEND_DIRT;
        _family = "gift";
    } else {
        _category = "gift";
        _family = source.empty() ? "gift" : source;
        _genus = genus;
    }
}

void GiftRequest::setRequestParams() {
    std::string picture;
    const pugi::xml_node item = GameConfig::getGameItemInfoByName(_giftName);
    if (item) {
        picture = item.attribute("icon").as_string();
        titleKey = item.attribute("textGiftRequestTitle").as_string();
        bodyKey = item.attribute("textGiftRequestBody").as_string();
        // Picture and text keys were read above, so they remain those of the mystery gift while
        // the item name becomes the rolled one. _subcategory also keeps the name given at
        // construction.
        if (_giftName == GIFT_TYPE_MYSTERY) {
            _giftType = GIFT_TYPE_MYSTERY;
            const std::string table = item.attribute("rollTable").as_string();
            // A failed roll leaves the name empty, which the check further down catches before any
            // gift data is composed.
            if (!table.empty()) _giftName = GameConfig::getRandomNameFromRollTable(table).value_or("");
        }
    } else {
        WebDebug::jslog(Json::array(
            {"GiftRequest.setRequestParams", "fail to get GameConfig.getGameItemInfoByName(_giftName)", _giftName}));
    }
    // Covers an unknown item as well as one lacking the attribute, since pugixml returns "" for a
    // missing attribute.
    if (titleKey.empty()) titleKey = "FreeGiftTitle";
    if (bodyKey.empty()) bodyKey = "FreeGiftBody";
    _title = requestText(titleKey);
    _body = requestText(bodyKey);
    const auto me = sender();
    // Title and body are already set at this point, so returning early leaves out the gift data
    // without stopping the send.
    if (!me) {
        WebDebug::jslog(
            Json::array({"GiftRequest.setRequestParams", "fail to get GlobalEngine.socialNetwork.getLoggedInUser()"}));
        return;
    }
    if (_giftName.empty()) {
        WebDebug::jslog(Json::array({"GiftRequest.setRequestParams", "_giftName is null"}));
        return;
    }
    _reqData = {{"senderName", me->name},
                {"senderGender", me->gender},
                {"itemName", _giftName},
                {"giftType", _giftType},
                {"itemImageUrl", picture}};
}

// ---- NeighborRequest ---------------------------------------------------------------------

NeighborRequest::NeighborRequest(const std::string& source) : RequestBase(NEIGHBOR_REQUEST) {
    _channel = "request";
    _category = "invite";
    // The source takes the slot that gift and item requests use for the item name.
    _subcategory = source;
    titleKey = "NeighborRequestTitle";
    bodyKey = "NeighborRequestBody";
}

void NeighborRequest::setRequestParams() {
    _title = requestText(titleKey);
    _body = requestText(bodyKey);
    // Without a logged-in user the request goes with its routing keys only.
    if (const auto me = sender()) _reqData = {{"senderName", me->name}, {"senderGender", me->gender}};
}

// ---- ItemRequest -------------------------------------------------------------------------

ItemRequest::ItemRequest(const std::string& itemName, const std::string& source, const std::string& genus)
    : RequestBase(GAMEITEM_REQUEST), _itemName(itemName) {
    _channel = "request";
    _category = "ask_for_item";
    _subcategory = itemName;
    _family = source;
    _genus = genus;
}

void ItemRequest::setRequestParams() {
    static const std::map<std::string, std::string> types = {
        {"treasure", "Treasure"}, {"energy", "Energy"}, {"coin", "Coin"}, {"friend_in_dirt", "FriendInDirt"}};
    std::string picture;
    const pugi::xml_node item = GameConfig::getGameItemInfoByName(_itemName);
    if (item) {
        picture = item.attribute("icon").as_string();
        // Maps the configured type to the prefix of the locale keys: "friend_in_dirt" gives
        // "FriendInDirt", hence "FriendInDirtRequestTitle" and "FriendInDirtRequestBody". An
        // unlisted type leaves the prefix as it was.
        if (auto it = types.find(item.attribute("type").as_string()); it != types.end()) _itemType = it->second;
    }
    if (_itemType.empty()) WebDebug::jslog(Json::array({"ItemRequest.setRequestParams", "unknown item", _itemName}));
    titleKey = _itemType + "RequestTitle";
    bodyKey = _itemType + "RequestBody";
    _title = requestText(titleKey);
    _body = requestText(bodyKey);
    if (const auto me = sender())
        _reqData = {{"senderName", me->name},
                    {"senderGender", me->gender},
                    {"itemName", _itemName},
                    {"itemType", _itemType},
                    {"itemImageUrl", picture}};
}

}  // namespace qrx
