/*
 * Plays the phone: it answers the native calls of the kit and of the push, billing, dialog and
 * network extensions from one JSON settings object. A call enters through call(), is recorded,
 * then routed by extension and function name; some answers are returned directly, the others come
 * later as status events on the caller's link. The login flag, queued notifications, ads,
 * purchases and open dialogs live in members between calls. Screens attach through hooks that run
 * when ads, sheets or dialogs change, and hand the player's choice back through press, pressSheet
 * or closeFullScreenAd. installForGame puts one instance behind all the extension ids, so they
 * share this state.
 */
#include "vek/SimulatedDeviceSide.h"
#include "platform/codec/Json.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "platform/codec/JsonShape.h"
#include "platform/codec/RsaSignature.h"
#include "platform/core/HookReset.h"
#include "platform/core/Singleton.h"
#include "platform/events/Event.h"
#include "platform/native/ExtensionContext.h"
#include "platform/native/ExtensionRegistry.h"
#include "platform/native/NativeApplication.h"
#include "platform/time/Scheduler.h"
#include "vek/AirMisc.h"
#include "vek/AirVek.h"
#include "vek/BillingExtension.h"
#include "vek/PushExtension.h"
#include "vek/VekOperations.h"

namespace vek {

namespace {
using OJ = nlohmann::ordered_json;

// A missing argument, or one of another type, reads as empty text, so the handlers need no length
// check of their own.
std::string textArg(const std::vector<OJ>& args, size_t i) {
    return i < args.size() && args[i].is_string() ? args[i].get<std::string>() : std::string();
}
// Only whole JSON numbers count: 2 gives 2, while 2.0, "2" or a missing argument gives 0.
int intArg(const std::vector<OJ>& args, size_t i) {
    return i < args.size() && args[i].is_number_integer() ? args[i].get<int>() : 0;
}
// Searching backwards from position 0 can match only at the very start, so the rest of the text is
// not scanned.
bool startsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }
// The envelope of a successful reply. Failures use the same two members, with a nonzero
// "errorCode" and null as "data".
SimulatedDeviceSide::Json okAnswer(SimulatedDeviceSide::Json data) {
    return SimulatedDeviceSide::Json{{"errorCode", 0}, {"data", std::move(data)}};
}
}  // namespace

// The given settings are laid over the defaults as a merge patch: objects merge member by member,
// lists are replaced whole. So {"billing": {"delayMs": 5}} keeps the other billing members, while
// a "friends" list replaces both default friends.
SimulatedDeviceSide::SimulatedDeviceSide(Json settings) : m_settings(defaults()) {
    if (settings.is_object()) m_settings.merge_patch(checked(std::move(settings), "device settings"));
    // Purchases the settings call unconfirmed join the same list as those made in this run, so the
    // next "startService" delivers them too. Entries that are not objects are left out because
    // "confirm" reads members from each one.
    const Json earlier = billing("unconfirmed", Json::array());
    if (earlier.is_array())
        for (const auto& p : earlier)
            if (p.is_object()) m_unconfirmed.push_back(p);
}

SimulatedDeviceSide::~SimulatedDeviceSide() {
    // The ad's close must not reach a side that is gone.
    if (m_adTimer) platform::Scheduler::current().clearTimeout(m_adTimer);
}

// The base that settings are merged over, and the base of shape(). A null here means that nothing
// is scripted: "dialogButton" leaves an alert open for the player, billing "outcome" opens a
// purchase sheet, "launchPush" and "launchNotification" say that no notification opened the app.
SimulatedDeviceSide::Json SimulatedDeviceSide::defaults() {
    return Json{
        {"qid", "10000001"},
        {"aqid", "20000001"},
        {"loginErrorCode", 0},
        {"anonymousErrorCode", 0},
        {"answerDelayMs", 20},
        {"profile",
         {{"name", "Sim Player"},
          {"sex", "female"},
          {"snid", "1:100001"},
          {"firstName", "Sim"},
          {"lastName", "Player"},
          {"locale", "en_US"},
          {"pic", ""},
          {"picBig", ""},
          {"picSmall", ""},
          {"picSquare", ""}}},
        {"friends", Json::array({{{"snid", "1:100002"}, {"qid", "10000002"}, {"name", "Ada"}},
                                 {{"snid", "1:100003"}, {"qid", "10000003"}, {"name", "Ben"}}})},
        {"nonAppFriends", Json::array({{{"snid", "1:100004"}, {"qid", "10000004"}, {"name", "Cem"}}})},
        {"pushToken", "sim-push-token-0001"},
        {"dialogButton", nullptr},
        {"reachable", true},
        {"adsReady", true},
        {"adShowMs", 1500},
        {"launchNotification", nullptr},
        {"buildInfo", Json::object()},
        {"phoneNumber", ""},
        {"launchPush", nullptr},
        {"launchLink", ""},
        {"remoteStyles", Json::array({"alert", "sound", "badge"})},
        {"billing",
         {{"supported", true},
          {"outcome", nullptr},
          {"outcomes", Json::object()},
          {"delayMs", 20},
          {"keyFile", ""},
          {"unconfirmed", Json::array()}}},
    };
}

// Only the exact value "desktop" turns the simulation off. The pointer is tested first, because an
// unset variable gives null and a string must not be built from that.
bool SimulatedDeviceSide::desktopMode() {
    const char* d = std::getenv("QRX_DEVICE");
    return d && std::string(d) == "desktop";
}

SimulatedDeviceSide::Json SimulatedDeviceSide::shape() {
    // The defaults, and the keys only a run's settings give.
    Json s = defaults();
    // The readers of these keys bring their own fallbacks for when a run does not set them:
    // "requestChooses" then counts as -1 (no limit), not as the 0 given here, and "profileDelayMs"
    // as the usual answer delay.
    s["profileErrorCode"] = 0;
    s["profileDelayMs"] = 0;
    s["requestErrorCode"] = 0;
    s["requestChooses"] = 0;
    s["authToken"] = "";
    s["friendPageErrors"] = Json::object();
    s["friendPageSilent"] = Json::array();
    return s;
}

// Returns the part of the settings that may be merged, with a warning for each key reported as
// mistyped. A value that is no object becomes an empty one, since a merge patch with, say, a list
// would replace the whole settings.
SimulatedDeviceSide::Json SimulatedDeviceSide::checked(Json over, const std::string& source) {
    if (!over.is_object()) return Json::object();
    for (const auto& key : platform::dropMistyped(over, shape()))
        std::fprintf(stderr, "quarrix: %s: \"%s\" has the wrong type; its default stays\n", source.c_str(),
                     key.c_str());
    return over;
}

// The defaults, overlaid with the file the environment names. An unset or empty path gives the
// plain defaults; a bad file is reported on stderr and does not stop the run.
SimulatedDeviceSide::Json SimulatedDeviceSide::settingsFromEnvironment() {
    Json s = defaults();
    if (const char* path = std::getenv("QRX_DEVICE_SETTINGS"); path && *path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        const Json over = platform::Json::parseOrDiscarded<Json>(text.str());
        // A file that did not open leaves the text empty, which is no JSON object either. The
        // stream is therefore asked as well, so that the message can tell the two cases apart.
        if (!in.is_open() || !over.is_object())
            std::fprintf(stderr, "quarrix: device settings %s %s; the defaults stay\n", path,
                         !in.is_open() ? "not readable" : "not a JSON object");
        else
            s.merge_patch(checked(over, std::string("device settings ") + path));
    }
    return s;
}

// Returns false, with nothing installed, in desktop mode; otherwise true once all services are in
// place.
bool SimulatedDeviceSide::installForGame(const Json& buildInfo) {
    if (desktopMode()) return false;
    Json s = settingsFromEnvironment();
    // The game's own build info is used only when the settings bring none or an empty one, so a
    // settings file can pose as another build.
    if (!s.contains("buildInfo") || !s["buildInfo"].is_object() || s["buildInfo"].empty()) s["buildInfo"] = buildInfo;
    // The constructor starts from the defaults again, so a key that a null in the settings file
    // removed is back at its default here.
    auto side = std::make_shared<SimulatedDeviceSide>(s);
    auto& reg = platform::ExtensionRegistry::getInstance();
    reg.install(AirVek::EXTENSION_ID, side);
    reg.install(AirMisc::EXTENSION_ID, side);
    reg.install(PushExtension::EXTENSION_ID, side);
    reg.install(BillingExtension::EXTENSION_ID, side);
    reg.install(NATIVE_DIALOG_EXTENSION_ID, side);
    reg.install(NETWORK_INFO_EXTENSION_ID, side);
    platform::RemoteNotifier::installService(side);
    return true;
}

// The caller's callback key becomes the status code and the JSON text its level. The answer comes
// after "answerDelayMs" (20 when unset), so the native call has normally returned before its
// callback fires.
void SimulatedDeviceSide::answer(const platform::NativeLink& from, const std::string& key, const Json& level) const {
    from.dispatchStatus(key, level.dump(), m_settings.value("answerDelayMs", 20));
}

OJ SimulatedDeviceSide::call(const platform::NativeLink& from, const std::string& fn, const std::vector<OJ>& args) {
    // Recorded before any routing, so calls that end in an exception are in the list too.
    m_calls.push_back({fn, args});
    // Push and billing functions have bare names such as "init" or "purchase", so the calling
    // context's extension id tells them apart. Dialog and network functions carry a prefix and are
    // matched by name, whichever context calls.
    if (from.context() && from.context()->extensionId() == PushExtension::EXTENSION_ID) return pushCall(from, fn);
    if (from.context() && from.context()->extensionId() == BillingExtension::EXTENSION_ID)
        return billingCall(from, fn, args);
    if (startsWith(fn, "nativedialog_") || startsWith(fn, "networkinfo_")) return dialogCall(from, fn, args);
    // What the simulated phone does for each native function it answers;
    // the rest of the kit's functions are accepted without an answer.
    using Side = SimulatedDeviceSide;
    using Handler = OJ (*)(Side&, const platform::NativeLink&, const Args&);
    // Built once and shared by all instances; that is why the handlers capture nothing and get the
    // side as an argument. What a handler returns is the synchronous answer. A null leaves the
    // real answer, if there is one, to a status event.
    static const std::map<std::string, Handler, std::less<>> handlers = {
        {"device_info_getBuildInfo",
         [](Side& s, const platform::NativeLink&, const Args& a) -> OJ {
             // The settings are not const here, so reading a missing key with [] adds it as null
             // instead of failing. The handlers below rely on this when they test a setting for
             // null or for its type.
             const Json& info = s.m_settings["buildInfo"];
             const std::string key = textArg(a, 0);
             if (info.is_object() && info.contains(key) && info[key].is_string()) return info[key].get<std::string>();
             return "unknown";
         }},
        {"device_info_getPhoneNumber",
         [](Side& s, const platform::NativeLink&, const Args&) -> OJ { return s.m_settings.value("phoneNumber", ""); }},
        {"misocial_connectToSN", [](Side& s, const platform::NativeLink& f, const Args& a) { return s.connect(f, a); }},
        // The app was opened through a link: the runtime brings it as the
        // phone does, once the game's social facet is listening.
        {"misocial_initializeWithQliveAppId",
         [](Side& s, const platform::NativeLink&, const Args&) -> OJ {
             const std::string link = s.m_settings.value("launchLink", "");
             if (!link.empty()) s.openThroughLink(link);
             return nullptr;
         }},
        {"misocial_disconnectFromSN",
         [](Side& s, const platform::NativeLink&, const Args&) -> OJ {
             s.m_loggedIn = false;
             return nullptr;
         }},
        {"misocial_getUserInfo",
         [](Side& s, const platform::NativeLink& f, const Args& a) -> OJ {
             // On success the profile sits under the player's id, as in {"10000001": {"name": "Sim
             // Player", ...}}. On failure "data" is null.
             const Json reply = s.m_settings.value("profileErrorCode", 0) != 0
                                    ? Json{{"errorCode", s.m_settings.value("profileErrorCode", 0)}, {"data", nullptr}}
                                    : okAnswer({{s.m_settings.value("qid", ""), s.m_settings["profile"]}});
             // A late profile reply: "profileDelayMs" in place of the usual delay.
             f.dispatchStatus(textArg(a, 0), reply.dump(),
                              s.m_settings.value("profileDelayMs", s.m_settings.value("answerDelayMs", 20)));
             return nullptr;
         }},
        {"misocial_getPaginatedAppUsingFriendsOnSN", &Side::friendsPage},
        {"misocial_getPaginatedFriendsOnSN", &Side::friendsPage},
        {"misocial_getAppUsingFriendsOnSN",
         [](Side& s, const platform::NativeLink& f, const Args& a) {
             return s.answerWith(f, a, 0, s.m_settings["friends"]);
         }},
        {"misocial_getFriendsOnSN", [](Side& s, const platform::NativeLink& f,
                                       const Args& a) { return s.answerWith(f, a, 0, s.m_settings["friends"]); }},
        {"misocial_getNonAppUsingFriendsOnSN",
         [](Side& s, const platform::NativeLink& f, const Args& a) {
             return s.answerWith(f, a, 0, s.m_settings["nonAppFriends"]);
         }},
        {"misocial_sendRequestToFriends", &Side::requestToFriends},
        {"misocial_publishFeedOnSN",
         [](Side& s, const platform::NativeLink& f, const Args& a) {
             // The feed learns the story: network, name, caption, description,
             // tracking data and options, as the game sent them.
             s.m_feed.push_back({{"snid", textArg(a, 1)},
                                 {"feedName", textArg(a, 2)},
                                 {"caption", textArg(a, 3)},
                                 {"description", textArg(a, 4)},
                                 {"trackData", platform::Json::parseOrDiscarded<Json>(textArg(a, 5))},
                                 {"options", platform::Json::parseOrDiscarded<Json>(textArg(a, 6))}});
             return s.answerWith(f, a, 0, nullptr);
         }},
        {"misocial_isFacebookSessionValid",
         [](Side& s, const platform::NativeLink&, const Args&) -> OJ { return s.m_loggedIn; }},
        {"misocial_getUserSession",
         [](Side& s, const platform::NativeLink&, const Args&) -> OJ {
             // The session is the direct return value, not a status event: null while logged out,
             // otherwise an object as JSON text, whose expiry is itself a text.
             if (!s.m_loggedIn) return nullptr;
             return Json{{"authToken", s.m_settings.value("authToken", "sim-auth-token")},
                         {"authTokenExpiry", "4102444800"}}
                 .dump();
         }},
        {"localnotifications_queueLocalNotification",
         [](Side& s, const platform::NativeLink&, const Args& a) -> OJ {
             // A message that does not parse is dropped without a word. The others stay queued
             // until a cancel call, which empties the whole queue.
             Json msg = platform::Json::parseOrDiscarded<Json>(textArg(a, 0));
             if (!msg.is_discarded()) s.m_queued.push_back(std::move(msg));
             return nullptr;
         }},
        {"localnotifications_cancelScheduledNotifications",
         [](Side& s, const platform::NativeLink&, const Args&) -> OJ {
             s.m_queued.clear();
             return nullptr;
         }},
        {"localnotifications_registerLocalNotificationCallback",
         [](Side& s, const platform::NativeLink& f, const Args& a) -> OJ {
             // Answered only when the settings say that a notification opened the app; otherwise
             // the callback hears nothing, not even an error.
             const Json& opened = s.m_settings["launchNotification"];
             if (!opened.is_null()) s.answer(f, textArg(a, 0), okAnswer(opened));
             return nullptr;
         }},
        {"pushnotifications_registerCallbackForEvent",
         [](Side& s, const platform::NativeLink& f, const Args& a) {
             // The callback key is the second argument here, the fifth for sendPushNotification
             // and the first in most other calls, hence the index passed along.
             return s.answerWith(f, a, 1, {{"token", s.m_settings.value("pushToken", "")}});
         }},
        {"pushnotifications_sendPushNotification",
         [](Side& s, const platform::NativeLink& f, const Args& a) { return s.answerWith(f, a, 4, nullptr); }},
        {"misc_showDialog",
         [](Side& s, const platform::NativeLink& f, const Args& a) {
             // The scripted button number, or 0 when none is set. Unlike "nativedialog_showAlert",
             // this dialog never waits for a press.
             const Json& b = s.m_settings["dialogButton"];
             return s.answerWith(f, a, 0, {{"button", b.is_number_integer() ? b.get<int>() : 0}});
         }},
        {"burstly_fetchFullScreenAd", [](Side& s, const platform::NativeLink& f, const Args&) { return s.fetchAd(f); }},
        {"burstly_showFullScreenAdView",
         [](Side& s, const platform::NativeLink& f, const Args&) { return s.showAd(f); }},
        {"burstly_showAdView",
         [](Side& s, const platform::NativeLink&, const Args&) -> OJ {
             // The banner has its own flag and no timer: it sends no status and stays up until
             // "burstly_hideAdView", whatever a full-screen ad does meanwhile.
             s.m_bannerUp = true;
             s.redrawAds();
             return nullptr;
         }},
        {"burstly_hideAdView",
         [](Side& s, const platform::NativeLink&, const Args&) -> OJ {
             s.m_bannerUp = false;
             s.redrawAds();
             return nullptr;
         }},
        {"qpatcher_startPatching", [](Side&, const platform::NativeLink&, const Args&) -> OJ { return true; }},
        {"qpatcher_retryPatching", [](Side&, const platform::NativeLink&, const Args&) -> OJ { return true; }},
        {"qpatcher_startPatchingWithTableOfContentsURL",
         [](Side&, const platform::NativeLink&, const Args&) -> OJ { return true; }},
    };
    // Exact names come first. After that a known prefix is enough to be accepted with null, so
    // "track_x" passes quietly, while "device_info_x" throws because that prefix is not in the
    // list below.
    if (auto it = handlers.find(fn); it != handlers.end()) return it->second(*this, from, args);
    for (const char* p :
         {"misocial_", "anonymous_", "qmsc_MscManager_", "track_", "installtracker_", "localnotifications_",
          "pushnotifications_", "burstly_", "misc_", "qpatcher_", "leaderboard_", "experiment_"})
        if (startsWith(fn, p)) return nullptr;
    throw platform::ExtensionCallError("no native function " + fn);
}

// Sends a successful reply to the key at keyAt and returns null, so a handler can end with this
// call.
OJ SimulatedDeviceSide::answerWith(const platform::NativeLink& from, const std::vector<OJ>& args, size_t keyAt,
                                   Json data) {
    answer(from, textArg(args, keyAt), okAnswer(std::move(data)));
    return nullptr;
}

// Network "24" is the anonymous login, with an error setting and an id of its own. It leaves the
// session flag as it was, so "misocial_isFacebookSessionValid" does not become true through it. A
// failed login leaves the flag alone too.
OJ SimulatedDeviceSide::connect(const platform::NativeLink& from, const std::vector<OJ>& args) {
    const std::string key = textArg(args, 0), snid = textArg(args, 1);
    const bool anonymous = snid == "24";
    const int err = m_settings.value(anonymous ? "anonymousErrorCode" : "loginErrorCode", 0);
    if (err != 0) {
        answer(from, key, Json{{"errorCode", err}, {"data", nullptr}});
        return nullptr;
    }
    if (!anonymous) m_loggedIn = true;
    answer(from, key, okAnswer({{"qid", m_settings.value(anonymous ? "aqid" : "qid", "")}}));
    return nullptr;
}

OJ SimulatedDeviceSide::friendsPage(SimulatedDeviceSide& s, const platform::NativeLink& from,
                                    const std::vector<OJ>& args) {
    const Json& all = s.m_settings["friends"];
    // Negative, missing or non-numeric values become 0, which keeps the list index below from
    // going negative. A limit of 0 gives an empty page.
    const int offset = std::max(0, intArg(args, 2)), limit = std::max(0, intArg(args, 3));
    // Offset 50 with limit 25 is page 2. The test keeps a limit of 0 from dividing by zero and
    // counts it as page 0.
    const int pageNo = limit > 0 ? offset / limit : 0;
    // Per-page faults: "friendPageErrors" {"<page>": code}, "friendPageSilent" [page, ...].
    const Json& errors = s.m_settings["friendPageErrors"];
    // Page numbers are object keys here and therefore texts, while "friendPageSilent" lists them
    // as numbers. Errors are looked up first, so a page named in both settings answers with its
    // error.
    if (errors.is_object() && errors.contains(std::to_string(pageNo))) {
        s.answer(from, textArg(args, 0), Json{{"errorCode", errors[std::to_string(pageNo)]}, {"data", nullptr}});
        return nullptr;
    }
    // A silent page sends nothing at all, so the game's callback for it stays waiting.
    const Json& silent = s.m_settings["friendPageSilent"];
    if (silent.is_array())
        for (const auto& p : silent)
            if (p == pageNo) return nullptr;
    Json page = Json::array();
    // With the two default friends and a limit of 1, offset 0 gives Ada, offset 1 gives Ben, and
    // offset 2 an empty page that is still a success.
    for (int i = offset; i < static_cast<int>(all.size()) && i < offset + limit; ++i) page.push_back(all[i]);
    return s.answerWith(from, args, 0, std::move(page));
}

OJ SimulatedDeviceSide::requestToFriends(SimulatedDeviceSide& s, const platform::NativeLink& from,
                                         const std::vector<OJ>& args) {
    // Android form: the receivers inside a "name=<JSON list>;" text.
    // A friend who plays is named by his game user id, one who does not by
    // his social uid. "requestErrorCode" fails the dialog; "requestChooses"
    // limits how many of those offered the player picks (all by default).
    if (const int err = s.m_settings.value("requestErrorCode", 0); err != 0) {
        s.answer(from, textArg(args, 0), Json{{"errorCode", err}, {"data", nullptr}});
        return nullptr;
    }
    // Text that is not a JSON list matches nobody; the reply is then still a success, with an
    // empty list of receivers.
    Json qids = platform::Json::parseOrDiscarded<Json>(textArg(args, 1));
    Json receivers = Json::array();
    const int chooses = s.m_settings.value("requestChooses", -1);
    // A friend record's members as texts: the settings may give any type.
    auto member = [](const Json& f, const char* key) {
        const auto it = f.find(key);
        return it != f.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    // The uid without its network prefix: "1:100002" gives "100002", and an id without a colon is
    // taken whole.
    auto uidOf = [&member](const Json& f) {
        const std::string id = member(f, "snid");
        return id.substr(id.find(':') == std::string::npos ? 0 : id.find(':') + 1);
    };
    // Each offered id is looked for in both lists, as game user id or as bare uid. ["10000002",
    // "100004"] yields the snids "1:100002" and "1:100004"; with "requestChooses" at 1 only the
    // first is taken. Ids sent as numbers match nothing, since the records' members are compared
    // as texts.
    if (qids.is_array())
        for (const auto& q : qids)
            for (const char* list : {"friends", "nonAppFriends"})
                for (const auto& f : s.m_settings[list])
                    if (f.is_object() && (member(f, "qid") == q || uidOf(f) == q) &&
                        (chooses < 0 || static_cast<int>(receivers.size()) < chooses))
                        receivers.push_back({{"snUid", member(f, "snid")}});
    // Keeps what the game offered, not what the player picked.
    s.m_requests.push_back(qids);
    return s.answerWith(from, args, 0, {{"response", {{"data", "to=" + receivers.dump() + ";"}}}});
}

// Ads: "adsReady" decides whether a full-screen ad can be had; one that is
// shown stays up "adShowMs" and is then closed by the player. The statuses
// come in the Android answer envelope, under the codes the network's SDK uses.
OJ SimulatedDeviceSide::fetchAd(const platform::NativeLink& from) {
    // Ad events go out under fixed codes instead of a callback key from the arguments, so the game
    // must listen for these names.
    from.dispatchStatus("VEK_BURSTLY_FS_CACHE_EVENT",
                        okAnswer({{"status", m_settings.value("adsReady", true) ? "READY" : "FAILURE"}}).dump(),
                        m_settings.value("answerDelayMs", 20));
    return nullptr;
}

OJ SimulatedDeviceSide::showAd(const platform::NativeLink& from) {
    // Without an ad the network shows nothing and says nothing.
    if (!m_settings.value("adsReady", true)) return nullptr;
    const int64_t d = m_settings.value("answerDelayMs", 20);
    from.dispatchStatus("VEK_BURSTLY_FS_DISPLAY_EVENT", okAnswer({{"status", "READY"}}).dump(), d);
    // A second show takes over from the first: the old timer goes, so one close follows and not
    // two.
    if (m_adTimer) platform::Scheduler::current().clearTimeout(m_adTimer);
    m_adLink = from;
    m_adUp = true;
    redrawAds();
    // The delay runs from this call, so the answer delay is added: with the defaults READY comes
    // at 20 ms and the close at 1520 ms, a full "adShowMs" later.
    m_adTimer = platform::Scheduler::current().setTimeout(
        [this] {
            // Cleared before dismissAd, because a listener of the close event may show the next ad
            // at once and set a new timer; clearing afterwards would lose that id.
            m_adTimer = 0;
            dismissAd();
        },
        d + m_settings.value("adShowMs", 1500));
    return nullptr;
}

// Shared by the timer and closeFullScreenAd. The flag falls before the event goes out, so the
// close is reported once per ad and a listener that shows another ad does not have its flag wiped.
void SimulatedDeviceSide::dismissAd() {
    if (!m_adUp) return;
    m_adUp = false;
    redrawAds();
    // The context may have been disposed while the ad was up; then there is nobody to tell. The
    // event is dispatched at once, inside this call.
    if (auto ctx = m_adLink.context(); ctx && !ctx->disposed()) {
        platform::StatusEvent e(platform::StatusEvent::STATUS, "VEK_BURSTLY_FS_DISPLAY_EVENT",
                                okAnswer({{"status", "DISMISSED"}}).dump());
        ctx->dispatchEvent(e);
    }
}

// The player's early close. False means that no full-screen ad was up and nothing was sent.
bool SimulatedDeviceSide::closeFullScreenAd() {
    if (!m_adUp) return false;
    if (m_adTimer) platform::Scheduler::current().clearTimeout(m_adTimer);
    m_adTimer = 0;
    dismissAd();
    return true;
}

void SimulatedDeviceSide::redrawAds() { adScreen()(*this); }

// One hook for the whole process, which is why the side is passed along as an argument. The
// default does nothing, so a side works without a screen attached.
platform::Hook<void(SimulatedDeviceSide&)>& SimulatedDeviceSide::adScreen() {
    static platform::Hook<void(SimulatedDeviceSide&)> f{"SimulatedDeviceSide.adScreen", [](SimulatedDeviceSide&) {}};
    static const platform::ProcessResetHook resetHook([] { platform::unhook(adScreen()); });
    return f;
}

// Null when the object behind the kit's id is not a simulated side, so callers have to test the
// result.
std::shared_ptr<SimulatedDeviceSide> SimulatedDeviceSide::kitSide() {
    return std::dynamic_pointer_cast<SimulatedDeviceSide>(
        platform::ExtensionRegistry::getInstance().find(AirVek::EXTENSION_ID));
}

// ---- The push extension: a token (or a failure) a little after "register";
// a push the app was opened from follows it.

OJ SimulatedDeviceSide::pushCall(const platform::NativeLink& from, const std::string& fn) {
    const int64_t d = m_settings.value("answerDelayMs", 20);
    if (fn == "init") return nullptr;
    if (fn == "register") {
        // An empty or non-text "pushToken" plays a device that cannot register.
        const Json& token = m_settings["pushToken"];
        if (token.is_string() && !token.get<std::string>().empty())
            from.dispatchStatus(PushExtension::TOKEN_SUCCESS, token.get<std::string>(), d);
        else
            from.dispatchStatus(PushExtension::TOKEN_FAIL, "SERVICE_NOT_AVAILABLE", d);
        // Twice the delay puts the opening push behind the token: with the default of 20 the token
        // comes at 20 ms and the push at 40 ms.
        const Json& opened = m_settings["launchPush"];
        if (!opened.is_null()) from.dispatchStatus(PushExtension::COMING_FROM_NOTIFICATION, opened.dump(), d * 2);
        return nullptr;
    }
    throw platform::ExtensionCallError("no native function " + fn);
}

// ---- The billing extension: a purchase ends as the settings say, or on the
// purchase sheet the player answers; a bought one is signed with the
// store's key and delivered again at each start until it is confirmed.

SimulatedDeviceSide::Json SimulatedDeviceSide::billing(const char* key, Json fallback) const {
    // The fallback stands in when "billing" is missing, is no object or lacks the key. A value
    // that is there comes back whatever its type, so callers check that themselves. find is used
    // because [] must not be applied to a missing key of a const object.
    const auto it = m_settings.find("billing");
    if (it == m_settings.end() || !it->is_object() || !it->contains(key)) return fallback;
    return (*it)[key];
}

OJ SimulatedDeviceSide::billingCall(const platform::NativeLink& from, const std::string& fn, const Args& args) {
    const int64_t d = billing("delayMs", 20).is_number_integer() ? billing("delayMs", 20).get<int64_t>() : 20;
    // Compared with true instead of converted, so a value of another type counts as not supported
    // and does not throw.
    const bool supported = billing("supported", true) == true;
    if (fn == "isSupported") return supported;
    if (fn == "startService") {
        // Remembered because a purchase may end long after this call, when the player answers a
        // sheet. The latest "startService" or "purchase" call decides where that result goes.
        m_billingLink = from;
        if (!supported) {
            from.dispatchStatus(BillingExtension::SERVICE_NOT_SUPPORTED, "", d);
            return nullptr;
        }
        from.dispatchStatus(BillingExtension::SERVICE_READY, "", d);
        // One millisecond after the ready event, so the game hears that the service is up before
        // old purchases arrive: 20 ms and 21 ms by default. The list itself is not emptied here;
        // only "confirm" does that.
        for (const auto& p : m_unconfirmed) from.dispatchStatus(BillingExtension::PURCHASE_SUCCEEDED, p.dump(), d + 1);
        return nullptr;
    }
    if (fn == "purchase") {
        m_billingLink = from;
        const std::string item = textArg(args, 0);
        // An item's own outcome wins over the general one: "outcomes" {"gold": "fail"} with
        // "outcome" "succeed" fails gold and lets other items succeed. An item entry of null opens
        // the sheet even when a general outcome is set.
        const Json outcomes = billing("outcomes", Json::object());
        const Json outcome =
            outcomes.is_object() && outcomes.contains(item) ? outcomes[item] : billing("outcome", nullptr);
        if (outcome.is_string()) {
            endPurchase(item, outcome.get<std::string>(), d);
        } else {
            // The new id is what pressSheet later finds the sheet by, so two sheets for the same
            // item stay apart.
            m_sheets.push_back({++m_sheetIds, item});
            sheetScreen()(*this);
        }
        return nullptr;
    }
    if (fn == "confirm") {
        const std::string order = textArg(args, 0);
        // The order id exists only inside the signed text, so each purchase's text is parsed again
        // to compare it. An order that is not in the list changes nothing.
        std::erase_if(m_unconfirmed, [&](const Json& p) {
            const Json data = platform::Json::parseOrDiscarded<Json>(p.value("purchaseData", ""));
            return data.is_object() && data.value("orderId", "") == order;
        });
        return nullptr;
    }
    throw platform::ExtensionCallError("no native function " + fn);
}

// Ends a purchase on the remembered billing link after d milliseconds. Only "succeed" creates an
// order and keeps it for later delivery; the other results just send their event. An outcome that
// matches no branch sends nothing, like "never".
void SimulatedDeviceSide::endPurchase(const std::string& item, const std::string& outcome, int64_t d) {
    const auto& link = m_billingLink;
    if (outcome == "succeed") {
        // The random part separates two orders made within the same millisecond. The generator is
        // static, so it is seeded once per process.
        static std::mt19937_64 rng{std::random_device{}()};
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        std::ostringstream order;
        order << "SIM." << ms << "-" << (rng() % 1000000000ULL);
        // Turned into text once, since the signature covers exactly these characters. The same
        // text must travel in the event: writing the object out again with other spacing or member
        // order would no longer fit the signature.
        const std::string data = Json{
            {"orderId", order.str()},
            {"packageName", "com.tarvo.quarrix"},
            {"productId", item},
            {"purchaseTime", ms},
            {"purchaseState", 0}}.dump();
        std::string pem;
        // Without a key file, or with one that cannot be read, pem stays empty and is passed on
        // like that.
        if (const Json f = billing("keyFile", ""); f.is_string() && !f.get<std::string>().empty()) {
            std::ifstream in(f.get<std::string>());
            pem.assign(std::istreambuf_iterator<char>(in), {});
        }
        Json level{{"itemId", item}, {"purchaseData", data}, {"signature", platform::RsaSignature::sign(pem, data)}};
        // Kept before the event is sent, so a "confirm" made in answer to it finds the purchase,
        // and a restart of the service before that delivers it again.
        m_unconfirmed.push_back(level);
        link.dispatchStatus(BillingExtension::PURCHASE_SUCCEEDED, level.dump(), d);
    } else if (outcome == "cancel") {
        link.dispatchStatus(BillingExtension::PURCHASE_USER_CANCELLED, Json{{"itemId", item}, {"signature", ""}}.dump(),
                            d);
    } else if (outcome == "fail") {
        link.dispatchStatus(BillingExtension::PURCHASE_FAILED, Json{{"itemId", item}}.dump(), d);
    } else if (outcome == "refund") {
        link.dispatchStatus(BillingExtension::PURCHASE_REFUNDED, Json{{"itemId", item}}.dump(), d);
    }
    // "never": the store keeps the purchase and says nothing.
}

// Buying ends like the outcome "succeed", anything else like "cancel". False means that the sheet
// is already gone, so a second press on it has no effect.
bool SimulatedDeviceSide::pressSheet(int32_t id, bool buy) {
    auto it = std::find_if(m_sheets.begin(), m_sheets.end(), [id](const OpenSheet& s) { return s.id == id; });
    if (it == m_sheets.end()) return false;
    // Copied before the erase, which makes the iterator unusable. The sheet is gone and the screen
    // redrawn before the result is sent.
    const std::string item = it->itemId;
    m_sheets.erase(it);
    sheetScreen()(*this);
    endPurchase(item, buy ? "succeed" : "cancel", 0);
    return true;
}

// Runs after a sheet opens and after one closes. Like the ad hook it serves the whole process and
// does nothing until a screen is set.
platform::Hook<void(SimulatedDeviceSide&)>& SimulatedDeviceSide::sheetScreen() {
    static platform::Hook<void(SimulatedDeviceSide&)> f{"SimulatedDeviceSide.sheetScreen", [](SimulatedDeviceSide&) {}};
    static const platform::ProcessResetHook resetHook([] { platform::unhook(sheetScreen()); });
    return f;
}

// Looked up under the billing id. After installForGame this is the same object as kitSide(), but a
// different service may be installed under either id.
std::shared_ptr<SimulatedDeviceSide> SimulatedDeviceSide::billingSide() {
    return std::dynamic_pointer_cast<SimulatedDeviceSide>(
        platform::ExtensionRegistry::getInstance().find(BillingExtension::EXTENSION_ID));
}

// ---- The native-dialog and network-information extensions

platform::Hook<void(SimulatedDeviceSide&)>& SimulatedDeviceSide::dialogScreen() {
    // Runs through redraw() when an alert opens, is pressed or is dismissed; a screen reads the
    // open dialogs from the side it is given.
    static platform::Hook<void(SimulatedDeviceSide&)> f{"SimulatedDeviceSide.dialogScreen",
                                                        [](SimulatedDeviceSide&) {}};
    static const platform::ProcessResetHook resetHook([] { platform::unhook(dialogScreen()); });
    return f;
}

// Null when the dialog id is served by an object of another class.
std::shared_ptr<SimulatedDeviceSide> SimulatedDeviceSide::dialogSide() {
    return std::dynamic_pointer_cast<SimulatedDeviceSide>(
        platform::ExtensionRegistry::getInstance().find(NATIVE_DIALOG_EXTENSION_ID));
}

void SimulatedDeviceSide::redraw() { dialogScreen()(*this); }

// Reports a closed alert to the registered callback, with the id as a number and the button index
// as text: {"id": 3, "index": "1"} inside the usual envelope. A positive delay schedules the
// answer; 0 dispatches it inside this call.
void SimulatedDeviceSide::closeAnswer(int32_t id, int index, int64_t delayMs) {
    // Until the game has set a close callback there is no key to answer under, so the result is
    // dropped.
    if (m_closeKey.empty()) return;
    const std::string level = Json{{"errorCode", 0}, {"data", {{"id", id}, {"index", std::to_string(index)}}}}.dump();
    if (delayMs > 0) {
        m_closeLink.dispatchStatus(m_closeKey, level, delayMs);
        return;
    }
    if (auto ctx = m_closeLink.context(); ctx && !ctx->disposed()) {
        platform::StatusEvent e(platform::StatusEvent::STATUS, m_closeKey, level);
        ctx->dispatchEvent(e);
    }
}

// The alert leaves the list before the answer goes out at once, since the listener may open the
// next alert inside that dispatch and change the list. An id that is no longer open gives false
// and sends nothing.
bool SimulatedDeviceSide::press(int32_t id, int index) {
    auto it = std::find_if(m_dialogs.begin(), m_dialogs.end(), [id](const OpenDialog& d) { return d.id == id; });
    if (it == m_dialogs.end()) return false;
    m_dialogs.erase(it);
    redraw();
    closeAnswer(id, index, 0);
    return true;
}

OJ SimulatedDeviceSide::dialogCall(const platform::NativeLink& from, const std::string& fn,
                                   const std::vector<OJ>& args) {
    if (fn == "networkinfo_isReachable") return m_settings.value("reachable", true);
    if (fn == "nativedialog_initialize") return nullptr;
    if (fn == "nativedialog_setCloseCallback") {
        // One callback serves all alerts; the id in the answer tells them apart. Setting it again
        // replaces the earlier one.
        m_closeLink = from;
        m_closeKey = textArg(args, 0);
        return nullptr;
    }
    if (fn == "nativedialog_showAlert") {
        OpenDialog d;
        d.id = intArg(args, 0);
        d.title = textArg(args, 1);
        d.message = textArg(args, 2);
        // The first button is an argument of its own, further ones come as a JSON list: "OK" with
        // ["No","Later"] gives the indexes 0, 1 and 2. Entries that are not text are skipped, so
        // the buttons after them move down by one.
        d.labels.push_back(textArg(args, 3));
        Json more = platform::Json::parseOrDiscarded<Json>(textArg(args, 4));
        if (more.is_array())
            for (const auto& l : more)
                if (l.is_string()) d.labels.push_back(l.get<std::string>());
        const Json& scripted = m_settings["dialogButton"];
        // The delay passed below is at least 1 ms. With "answerDelayMs" at 0 closeAnswer would
        // dispatch at once, and the close event would reach the game before its showAlert call had
        // returned.
        if (scripted.is_number_integer()) {
            // A scripted player: the alert closes by itself with that button.
            closeAnswer(d.id, scripted.get<int>(), std::max<int64_t>(1, m_settings.value("answerDelayMs", 20)));
            return nullptr;
        }
        m_dialogs.push_back(std::move(d));
        redraw();
        return nullptr;
    }
    // The game closes the alert itself, so no close answer is sent, unlike for a press. An unknown
    // id is ignored.
    if (fn == "nativedialog_dismiss") {
        const int32_t id = intArg(args, 0);
        auto it = std::find_if(m_dialogs.begin(), m_dialogs.end(), [id](const OpenDialog& d) { return d.id == id; });
        if (it != m_dialogs.end()) {
            m_dialogs.erase(it);
            redraw();
        }
        return nullptr;
    }
    throw platform::ExtensionCallError("no native function " + fn);
}

// The timer captures a copy of the address and not the side, so it may fire after this object is
// gone.
void SimulatedDeviceSide::openThroughLink(const std::string& url) const {
    platform::Scheduler::current().setTimeout([url] { platform::NativeApplication::get().invoke({Json(url)}); },
                                              m_settings.value("answerDelayMs", 20));
}

// Brings a push while the game runs, on both routes: to each open context of the push extension
// and to each subscribed remote notifier. A game that listens on both hears it twice.
void SimulatedDeviceSide::deliverPush(const Json& payload, int64_t delayMs) {
    for (const auto& link : platform::ExtensionRegistry::getInstance().openContexts(PushExtension::EXTENSION_ID))
        link.dispatchStatus(PushExtension::COMING_FROM_NOTIFICATION, payload.dump(), delayMs);
    for (const auto& notifier : platform::RemoteNotifier::subscribers())
        notifier.dispatchNotification(payload, delayMs);
}

// ---- The remote notifier's device: the same token as the push extension's.

std::vector<std::string> SimulatedDeviceSide::supportedStyles() const {
    // Entries that are not text are skipped; a missing "remoteStyles", or one that is no list,
    // gives no styles at all.
    std::vector<std::string> out;
    if (const auto it = m_settings.find("remoteStyles"); it != m_settings.end() && it->is_array())
        for (const auto& st : *it)
            if (st.is_string()) out.push_back(st.get<std::string>());
    return out;
}

// The requested styles play no part. As in pushCall, the token or the failure comes first and the
// push that opened the app follows after twice the delay.
void SimulatedDeviceSide::subscribed(const platform::RemoteNotifierLink& notifier, const std::vector<std::string>&) {
    const int64_t d = m_settings.value("answerDelayMs", 20);
    const Json& token = m_settings["pushToken"];
    if (token.is_string() && !token.get<std::string>().empty())
        notifier.dispatchToken(token.get<std::string>(), d);
    else
        notifier.dispatchFailure("SERVICE_NOT_AVAILABLE", d);
    const Json& opened = m_settings["launchPush"];
    if (!opened.is_null()) notifier.dispatchNotification(opened, d * 2);
}

}  // namespace vek
