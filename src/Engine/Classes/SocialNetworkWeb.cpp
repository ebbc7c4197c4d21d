/*
 * Fills the social layer from the host page or, for friends, from the game server when the caller
 * asks for that. init can switch on an offline identity, which also silences the reports about
 * missing data, so it has to run before the user and friends are loaded. Both friend sources go
 * through the same record conversion into one list and one lookup by uid. Page loads finish inside
 * the call; the server load ends later, bounded by a timer. A load that fails still raises its
 * completion events.
 */
#include "Engine/Classes/SocialNetworkWeb.h"
#include "platform/codec/Json.h"

#include <cmath>
#include <cstdlib>

#include "Engine/Config.h"
#include "Engine/Events/SocialNetworkEvent.h"
#include "Engine/GlobalEngine.h"
#include "Engine/HostPage.h"
#include "Engine/Managers/ErrorManager.h"
#include "platform/core/Singleton.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/net/URLLoader.h"
#include "platform/net/URLRequest.h"
#include "platform/time/Scheduler.h"

namespace engine {

namespace {
// Network number given to the offline user. Being non-zero it becomes part of the key: offline id
// 42 has the uid "1:42", while page users get network 0 and a bare number.
constexpr double NO_NETWORK = 1;
constexpr const char* BRIDGE_ERROR = "Page bridge error: ";

// Holds the forced developer setting; empty means that the environment decides. The hook is
// registered on first use and empties the value, so a forced setting does not outlive a process
// reset.
std::optional<bool>& developerOverride() {
    static std::optional<bool> v;
    static const platform::ProcessResetHook hook([] { developerOverride().reset(); });
    return v;
}

/// Page records arrive as the page's JSON (ordered) and leave as the layer's.
SocialNetwork::Json plain(const GlobalEngine::Json& v) { return SocialNetwork::Json::parse(v.dump()); }

// Strings come back without JSON quotes and null as "", while other values keep their JSON form:
// the number 5 gives "5", so ids sent as numbers or as strings end up alike.
std::string text(const SocialNetwork::Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return "";
    return v.dump();
}

/// "qid" as a number: a number, or a numeric text.
double qidNumber(const SocialNetwork::Json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if (s.empty()) return 0;
        char* end = nullptr;
        const double d = std::strtod(s.c_str(), &end);
        // The whole text must be numeric: "12" gives 12, but "12a" stops at the "a" and gives NaN,
        // which callers refuse through isfinite.
        return end && *end == 0 ? d : std::nan("");
    }
    return std::nan("");
}

/// A "qid" that names nobody: 0, "0" or "".
bool noQid(const SocialNetwork::Json& v) {
    if (v.is_number()) return v.get<double>() == 0;
    if (v.is_string()) return v.get<std::string>().empty() || v.get<std::string>() == "0";
    return v.is_null();
}
}  // namespace

OrvexSocialNetwork_Web::OrvexSocialNetwork_Web() = default;

// The timer and the loader's listeners call back into this object, so both are stopped before it
// goes away.
OrvexSocialNetwork_Web::~OrvexSocialNetwork_Web() {
    if (m_friendsTimer) platform::clearTimeout(m_friendsTimer);
    if (m_friendsLoader) m_friendsLoader->close();
}

bool OrvexSocialNetwork_Web::developerMode() {
    // A forced setting wins even when it is false; the environment is read only when nothing is
    // forced.
    if (developerOverride()) return *developerOverride();
    const char* v = std::getenv("QRX_WEB_DEVELOPER");
    return v && std::string(v) == "1";
}

void OrvexSocialNetwork_Web::setDeveloperMode(std::optional<bool> on) { developerOverride() = on; }

SocialNetwork::Json OrvexSocialNetwork_Web::builtInIdentity() {
    return Json{{"qid", "1000001"}, {"first_name", "Dev"}, {"name", "Dev Tester"}, {"pic_square", ""}, {"sex", "M"}};
}

void OrvexSocialNetwork_Web::init(const std::string&, const std::string&) {
    const auto flag = GlobalEngine::getFlashVar("decouple_from_facebook");
    if (flag.is_null() || (flag.is_string() && flag.get<std::string>().empty())) return;
    // An id from the launch parameters would let anyone play as anyone: only
    // a developer run decouples.
    if (!developerMode()) {
        GlobalEngine::warning(SECTION, "decouple_from_facebook ignored outside a developer run");
        return;
    }
    GlobalEngine::log(SECTION, "Attempting to decouple from ORVEX");
    const std::string id = text(plain(GlobalEngine::getFlashVar("decoupled_facebook_id")));
    char* end = nullptr;
    const double v = id.empty() ? std::nan("") : std::strtod(id.c_str(), &end);
    // Text without a leading number leaves end at its start. An empty id never reaches strtod and
    // is caught by its NaN, as are texts such as "inf" by the finite check.
    if (end == id.c_str() || !std::isfinite(v)) {
        GlobalEngine::log(SECTION, "Can't decouple from ORVEX, invalid ID");
        return;
    }
    m_offlineModeId = v;
    m_offlineMode = true;
    GlobalEngine::log(SECTION, "Succesfully decoupled from ORVEX.  OfflineId: " + SocialNetworkUser::digits(v));
}

// An empty result means the call gave no answer. A JSON null from the page is still an answer, and
// the friend loads treat the two differently: no answer counts as an empty list, a wrong type as a
// failure.
std::optional<SocialNetwork::Json> OrvexSocialNetwork_Web::pageCall(const std::string& name) {
    auto r = GlobalEngine::callExternal(name);
    if (!r) return std::nullopt;
    return plain(r.value());
}

// infoOnly lowers only the level of the log line; the error manager receives the report either
// way.
void OrvexSocialNetwork_Web::reportFailure(const std::string& log, const std::string& report, bool infoOnly) const {
    if (infoOnly)
        GlobalEngine::info(SECTION, log);
    else
        GlobalEngine::error(SECTION, log);
    ErrorManager::addError(report, ErrorManager::ERROR_FAILED_TO_LOAD);
}

// Asks the page for the player and raises the completion event within the call, whether or not a
// usable record came. The old record is dropped first, so a failed reload leaves no stale user
// behind.
void OrvexSocialNetwork_Web::getUser() {
    m_orvexUser.reset();
    const auto answer = pageCall("getUserInfo");
    if (answer) {
        if (answer->is_object() && answer->contains("qid")) m_orvexUser = *answer;
    } else if (Config::IOS_MODE && developerMode()) {
        // A developer's desktop run without a page plays as the test user.
        m_orvexUser = builtInIdentity();
    }
    if (m_orvexUser && noQid((*m_orvexUser)["qid"])) m_orvexUser.reset();
    // Past this point a stored record has a finite, non-zero qid, so getLoggedInUser can convert
    // it without the conversion throwing.
    if (m_orvexUser && !std::isfinite(qidNumber((*m_orvexUser)["qid"]))) m_orvexUser.reset();
    if (!m_orvexUser && !m_offlineMode)
        reportFailure("Unable to load ORVEX user info from JS.", "Unable to load ORVEX user info from JS.");
    SocialNetworkEvent e(SocialNetworkEvent::GET_USER_COMPLETE);
    dispatchEvent(e);
}

std::optional<std::string> OrvexSocialNetwork_Web::getLoggedInUserId() const {
    if (m_orvexUser) {
        const auto& q = (*m_orvexUser)["qid"];
        // A text qid is returned exactly as the page sent it; a numeric one is written as plain
        // digits, so 1000001 gives "1000001" and not an exponent form.
        return q.is_string() ? q.get<std::string>() : SocialNetworkUser::digits(qidNumber(q));
    }
    if (m_offlineMode) return SocialNetworkUser::digits(m_offlineModeId);
    return std::nullopt;
}

std::shared_ptr<SocialNetworkUser> OrvexSocialNetwork_Web::getLoggedInUser() const {
    if (m_offlineMode) return std::make_shared<SocialNetworkUser>(toSocialNetworkUser(Json::object()));
    if (!m_orvexUser) return nullptr;
    return std::make_shared<SocialNetworkUser>(toSocialNetworkUser(*m_orvexUser));
}

// Converts one page or server record. In offline mode the record is ignored, which is why
// getLoggedInUser can pass an empty object. Otherwise a missing or non-numeric qid throws, and the
// friend loads catch that and fall back to an empty list; the remaining fields are optional and
// stay "" when absent.
SocialNetworkUser OrvexSocialNetwork_Web::toSocialNetworkUser(const Json& record) const {
    if (m_offlineMode) {
        SocialNetworkUser u(m_offlineModeId, NO_NETWORK);
        u.firstName = "Decoupled";
        u.name = "Decoupled";
        return u;
    }
    const Json r = record.is_object() ? record : Json::object();
    const double qid = r.contains("qid") ? qidNumber(r["qid"]) : std::nan("");
    if (!std::isfinite(qid)) throw std::invalid_argument("friend record without a numeric qid");
    SocialNetworkUser u(qid, 0);
    if (r.contains("first_name")) u.firstName = text(r["first_name"]);
    if (r.contains("name")) u.name = text(r["name"]);
    if (r.contains("pic_square")) u.picture = text(r["pic_square"]);
    if (r.contains("sex")) u.gender = text(r["sex"]);
    return u;
}

// Replaces the list and the lookup together. Both share the same user objects, and a repeated uid
// stays twice in the list but once in the lookup. Input that is not an array gives an empty list,
// which counts as loaded, unlike an unset m_friends.
void OrvexSocialNetwork_Web::setFriends(const Json& records) {
    Users list;
    std::map<std::string, std::shared_ptr<SocialNetworkUser>> map;
    if (records.is_array()) {
        list.reserve(records.size());
        for (const auto& r : records) {
            auto u = std::make_shared<SocialNetworkUser>(toSocialNetworkUser(r));
            map[u->uid()] = u;  // a later record of the same uid wins the lookup
            list.push_back(std::move(u));
        }
    }
    // Stored only after every record has been converted, so a throw above leaves the previous list
    // and lookup intact and matching.
    m_friends = std::move(list);
    m_friendsMap = std::move(map);
}

void OrvexSocialNetwork_Web::fireFriendEvents() {
    SocialNetworkEvent friends(SocialNetworkEvent::GET_FRIENDS_COMPLETE);
    dispatchEvent(friends);
    SocialNetworkEvent app(SocialNetworkEvent::GET_APP_FRIENDS_COMPLETE);
    dispatchEvent(app);
}

void OrvexSocialNetwork_Web::initFriendList(bool fromJs) {
    if (fromJs)
        loadFriendsFromPage();
    else
        loadFriendsFromGameServer();
}

// Fetches the friends and then the ids of those who play, raising one event after each step. A
// listener of the first event therefore runs before the ids have been refreshed.
void OrvexSocialNetwork_Web::loadFriendsFromPage() {
    const auto data = pageCall("getFriendData");
    if (!data) {
        setFriends(Json::array());
    } else if (data->is_array()) {
        try {
            setFriends(*data);
        } catch (const std::exception&) {
            // One bad record rejects the whole array. The list is then empty but set, so no
            // failure is reported here.
            setFriends(Json::array());
        }
    } else if (!m_friends && !m_offlineMode) {
        reportFailure("Unable to load friend data from JS", "Unable to load ORVEX friend data from JS.");
    }
    SocialNetworkEvent friends(SocialNetworkEvent::GET_FRIENDS_COMPLETE);
    dispatchEvent(friends);

    const auto ids = pageCall("getAppFriendIds");
    if (!ids) {
        m_appFriends = std::vector<std::string>{};
    } else if (ids->is_array()) {
        std::vector<std::string> out;
        for (const auto& v : *ids) out.push_back(text(v));
        m_appFriends = std::move(out);
    } else {
        // Unset, as opposed to empty, marks an answer of the wrong type; this is what triggers the
        // report below.
        m_appFriends.reset();
    }
    if (!m_appFriends && !m_offlineMode)
        reportFailure("Unable to load appFriendIds from JS", "Unable to load ORVEX appFriendIds from JS", true);
    SocialNetworkEvent app(SocialNetworkEvent::GET_APP_FRIENDS_COMPLETE);
    dispatchEvent(app);
}

// Starts the request and returns; done ends it. A load still running is closed first and its timer
// cleared, so only the newest request can deliver.
void OrvexSocialNetwork_Web::loadFriendsFromGameServer() {
    // The game server's list, signed with the session's parameters.
    if (m_friendsLoader) m_friendsLoader->close();
    if (m_friendsTimer) platform::clearTimeout(m_friendsTimer);
    const auto base = GlobalEngine::getFlashVar("sn_callback_url");
    platform::URLRequest req((base.is_string() ? base.get<std::string>() : std::string()) + "friends.json");
    req.method = platform::URLRequestMethod::POST;
    req.contentType = "application/json";
    req.data = plain(GlobalEngine::Json{{"signedParams", GlobalEngine::qyParams()}}).dump();
    req.followRedirects = false;  // the body carries the session's signature
    req.timeoutMs = FRIENDS_TIMEOUT_MS;
    auto loader = std::make_shared<platform::URLLoader>();
    loader->dataFormat = platform::URLLoaderDataFormat::BINARY;
    m_friendsLoader = loader;
    // The loader's listeners hold `done`: it holds the loader weakly, or the
    // two would keep each other for ever.
    std::weak_ptr<platform::URLLoader> weak = loader;
    auto done = [this, weak](bool ok) {
        const auto current = weak.lock();
        // Also makes done run once per load: the first run empties m_friendsLoader, so a later
        // event, the timer or the catch below finds no match and returns.
        if (!current || m_friendsLoader != current) return;  // a newer load replaced this one
        // Let go once the loader's own event has returned.
        platform::Scheduler::current().callLater([held = std::move(m_friendsLoader)] {});
        m_friendsLoader.reset();
        if (m_friendsTimer) platform::clearTimeout(m_friendsTimer);
        m_friendsTimer = 0;
        if (ok) {
            // The body is copied because the loader is on its way out and parsing must not depend
            // on its buffer.
            takeFriendsAnswer(std::string(current->body()));
            return;
        }
        // A failed transfer still ends the load: empty lists, a report and
        // both events, or start-up would wait for them for ever.
        setFriends(Json::array());
        m_appFriends = std::vector<std::string>{};
        if (!m_offlineMode)
            reportFailure("Unable to load friend data", "Unable to load ORVEX friend data: the request failed.");
        fireFriendEvents();
    };
    loader->addEventListener(platform::Event::COMPLETE, [done](platform::Event&) { done(true); });
    loader->addEventListener(platform::ErrorEvent::IO_ERROR, [done](platform::Event&) { done(false); });
    loader->addEventListener(platform::ErrorEvent::SECURITY_ERROR, [done](platform::Event&) { done(false); });
    // The transfer's own bound is in real time; this one follows the game's clock.
    m_friendsTimer = platform::setTimeout(
        [this, weak, done] {
            // This timer has just fired, so its id is forgotten first and done does not try to
            // clear it.
            m_friendsTimer = 0;
            if (const auto l = weak.lock()) l->close();
            done(false);
        },
        FRIENDS_TIMEOUT_MS);
    try {
        loader->load(req);
    } catch (const std::exception& e) {
        GlobalEngine::log(SECTION, std::string("friends.json not sent: ") + e.what());
        // A request that could not start ends like a failed transfer. If an event already ended
        // the load, this call does nothing.
        done(false);
    }
}

// Takes the server's answer, passes it on to the page if there is one, and raises both friend
// events whatever the body held. An answer of null, false, 0 or "" changes neither list, so a
// failure is reported only if one of them was never set.
void OrvexSocialNetwork_Web::takeFriendsAnswer(const std::string& body) {
    try {
        const Json answer = platform::Json::parseOrThrow<Json>(body);
        const bool truthy = !(answer.is_null() || (answer.is_boolean() && !answer.get<bool>()) ||
                              (answer.is_number() && answer.get<double>() == 0) ||
                              (answer.is_string() && answer.get<std::string>().empty()));
        if (truthy) {
            if (answer.is_object() && answer.contains("appFriendIds") && answer["appFriendIds"].is_array()) {
                std::vector<std::string> ids;
                for (const auto& v : answer["appFriendIds"]) ids.push_back(text(v));
                m_appFriends = std::move(ids);
            } else {
                // An answer without an id array, such as {}, leaves the ids unset and so leads to
                // the report below, while its missing friend list just becomes empty.
                m_appFriends.reset();
            }
            setFriends(answer.is_object() && answer.contains("allFriends") ? answer["allFriends"] : Json::array());
            if (HostPage::available()) {
                // The page gets the whole answer as a single argument, hence the array around it.
                auto r = GlobalEngine::callExternal("setFriends", GlobalEngine::Json::array({answer}));
                if (!r) reportFailure("Unable to set friend data to page", "Unable to set ORVEX friend data to page.");
            }
        }
    } catch (const std::exception&) {
        // Reached for a body that does not parse or a friend without a numeric qid. The ids may
        // already have been stored by then, so both lists are emptied to keep them consistent.
        setFriends(Json::array());
        m_appFriends = std::vector<std::string>{};
    }
    if ((!m_friends || !m_appFriends) && !m_offlineMode)
        reportFailure("Unable to load friend data", "Unable to load ORVEX friend data.");
    fireFriendEvents();
}

std::vector<SocialNetworkUser> OrvexSocialNetwork_Web::getFriendUsers() const {
    std::vector<SocialNetworkUser> out;
    if (!m_friends) return out;
    out.reserve(m_friends->size());
    // Copies the users, so a caller's changes do not reach the stored friends; getFriendById hands
    // out the stored object itself.
    for (const auto& u : *m_friends) out.push_back(*u);
    return out;
}

// The key is the full uid, which for loaded friends is the bare number, such as "123456".
std::shared_ptr<SocialNetworkUser> OrvexSocialNetwork_Web::getFriendById(const std::string& uid) const {
    if (!m_friendsMap) return nullptr;
    const auto it = m_friendsMap->find(uid);
    return it == m_friendsMap->end() ? nullptr : it->second;
}

std::vector<std::string> OrvexSocialNetwork_Web::getAppFriendsIds() const {
    // Callers cannot tell ids that failed to load from an empty list; only the load itself reports
    // the difference.
    return m_appFriends ? *m_appFriends : std::vector<std::string>{};
}

// Calls a page function for its effect and drops its result. args must be a JSON array with one
// element per argument; without a page nothing happens, and report decides whether a failed call
// reaches the error manager.
void OrvexSocialNetwork_Web::callPage(const std::string& name, const Json& args, bool report) const {
    if (!HostPage::available()) return;
    auto r = GlobalEngine::callExternal(name, GlobalEngine::Json::parse(args.dump()));
    if (!r && report) ErrorManager::addError(BRIDGE_ERROR + r.error().message, ErrorManager::ERROR_UNKNOWN);
}

void OrvexSocialNetwork_Web::orvexStreamPublish(const Json& feed) {
    if (!HostPage::available()) return;
    // The display goes back to normal before the page is asked, and stays untouched when there is
    // no page to ask.
    if (auto* st = GlobalEngine::stage; st && st->displayState() != platform::StageDisplayState::NORMAL)
        st->setDisplayState(platform::StageDisplayState::NORMAL);
    callPage("determinePermission", Json::array({feed}));
}

void OrvexSocialNetwork_Web::showStreamPermissions(std::function<void()> callback) {
    // Stored before the page is called, so an answer that arrives during the call already finds
    // its callback. The e-mail variant keeps the same order.
    SocialNetwork::showStreamPermissions(std::move(callback));
    callPage("showStreamPermissions", Json::array());
}

void OrvexSocialNetwork_Web::showBookmarkDialog() { callPage("ORVEX.ui", Json::array({"showBookmarkDialog"})); }

void OrvexSocialNetwork_Web::showEmailPermission(std::function<void(bool)> callback) {
    SocialNetwork::showEmailPermission(std::move(callback));
    callPage("showEmailPermission", Json::array());
}

// Sends the ids as one nested list, so the page sees five arguments: [["5","7"], eventId, title,
// body, data]. Without a page it returns quietly and does not throw.
void OrvexSocialNetwork_Web::sendRequest(const std::vector<std::string>& ids, const std::string& eventId,
                                         const std::string& title, const std::string& body, const Json& data) {
    if (!HostPage::available()) return;
    Json list = Json::array();
    for (const auto& id : ids) list.push_back(id);
    // A throw is the caller's to handle (it cancels the request).
    auto r = GlobalEngine::callExternal(
        "requestSend", GlobalEngine::Json::parse(Json::array({list, eventId, title, body, data}).dump()));
    if (!r) throw std::runtime_error(r.error().message);
}

}  // namespace engine
