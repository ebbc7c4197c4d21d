/*
 * Stands in for the web page that hosts the game: it takes the game's calls by name, answers from
 * JSON settings and posts the page's events back through PageBridge. Requests, feed posts and
 * payments are noted in m_open first and finished later, either by a configured answer or by a
 * button of a dialog drawn on the stage. Scores and purchases change the settings in memory, so
 * later calls see them. Developer keys post further page events by hand. Settings come from
 * built-in defaults, with a checked settings file laid over them.
 */
#include "Game/Managers/SimulatedHostPage.h"
#include "platform/codec/Json.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include "Game/Managers/NativeDialog.h"
#include "platform/codec/JsonShape.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/events/Event.h"
#include "platform/net/URLLoader.h"
#include "platform/net/UrlRules.h"

namespace qrx {

namespace {
using Json = SimulatedHostPage::Json;
// The page built last. Its destructor clears this only if it still points to that page, so an
// older page going away leaves a newer one in place.
SimulatedHostPage* s_installed = nullptr;

Json record(const std::string& qid, const std::string& first, const std::string& last, const char* sex) {
    return Json{{"qid", qid}, {"first_name", first}, {"name", first + " " + last}, {"pic_square", ""}, {"sex", sex}};
}

/// Settings over the seed: objects merge key by key, anything else replaces.
void merge(Json& into, const Json& over) {
    for (auto& [k, v] : over.items()) {
        // Only "launchParameters" is merged key by key. Any other object replaces the default
        // whole: a "player" holding just a qid loses the default names. Objects inside
        // "launchParameters" are replaced as well, unless they bear that same name.
        if (into.contains(k) && into[k].is_object() && v.is_object() && k == "launchParameters")
            merge(into[k], v);
        else
            into[k] = v;
    }
}

// Gives strings without the quotes dump() would add, and null as empty text. An id may therefore
// be given as a number: 20000 and "20000" both read as 20000.
std::string str(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return "";
    return v.dump();
}
}  // namespace

Json SimulatedHostPage::defaultSettings() {
    static const char* names[][3] = {{"Bea", "Hollis", "F"}, {"Cal", "Moreno", "M"}, {"Dora", "Lind", "F"},
                                     {"Emil", "Sato", "M"},  {"Fay", "Okoro", "F"},  {"Gus", "Brandt", "M"},
                                     {"Hana", "Vidal", "F"}, {"Ivo", "Keane", "M"},  {"Jun", "Park", "M"},
                                     {"Kira", "Nolan", "F"}, {"Leo", "Quist", "M"},  {"Mina", "Roux", "F"}};
    Json friends = Json::array(), app = Json::array(), board = Json::array();
    for (int i = 0; i < 12; ++i) {
        const std::string qid = std::to_string(20001 + i);
        friends.push_back(record(qid, names[i][0], names[i][1], names[i][2]));
        // Every second friend also plays the game and has a score. The first, 20001, gets 4000 +
        // 1500 * 11 = 20500 and the last, 20011, gets 5500, so the board is already in falling
        // order.
        if (i % 2 == 0) {
            app.push_back(qid);
            board.push_back(Json{{"qid", qid}, {"score", 4000 + 1500 * (11 - i)}});
        }
    }
    Json s;
    s["player"] = record("20000", "Ada", "Quill", "F");
    s["friends"] = friends;
    s["appFriendIds"] = app;
    s["leaderboard"] = board;
    s["launchParameters"] = Json::object();
    s["throws"] = Json::array();
    // The answers used when dialogs are not drawn. A request is accepted unless this says "cancel"
    // or "never", and a payment answer of 0 buys the first pack, cash_10.
    s["requestAnswer"] = "accept";
    s["feedAnswer"] = "posted";
    s["permissionAnswer"] = true;
    s["paymentAnswer"] = 0;
    s["packs"] = Json::array({Json{{"id", "cash_10"}, {"cash", 10}, {"price", "1.99"}},
                              Json{{"id", "cash_55"}, {"cash", 55}, {"price", "9.99"}},
                              Json{{"id", "cash_120"}, {"cash", 120}, {"price", "19.99"}}});
    s["experiments"] = Json::array();
    s["userAgent"] = "Mozilla/5.0 (X11; Linux x86_64) Quarrix-simulated-page";
    s["dialogs"] = "auto";
    return s;
}

platform::Result<std::shared_ptr<SimulatedHostPage>> SimulatedHostPage::install(const std::string& settingsFile,
                                                                                platform::Stage& stage, bool window) {
    Json settings = defaultSettings();
    // Set before the file is merged, so a "dialogs" entry in the file wins over the window
    // argument.
    if (window) settings["dialogs"] = "window";
    if (!settingsFile.empty()) {
        // A bad file is named and the page goes on with its defaults, as a
        // page with a broken script of its own would.
        std::ifstream in(settingsFile);
        std::stringstream ss;
        ss << in.rdbuf();
        if (!in.is_open())
            std::fprintf(stderr, "quarrix: host page settings %s not readable; the defaults stay\n",
                         settingsFile.c_str());
        else
            merge(settings, checkedSettings(ss.str(), "host page settings " + settingsFile));
    }
    auto page = std::make_shared<SimulatedHostPage>(std::move(settings), &stage);
    platform::PageBridge::install(page);
    return page;
}

Json SimulatedHostPage::checkedSettings(std::string_view text, const std::string& source) {
    Json over = platform::Json::parseOrDiscarded<Json>(text);
    // Text that does not parse also ends here, since a discarded value is not an object. The empty
    // object returned changes nothing when merged.
    if (!over.is_object()) {
        std::fprintf(stderr, "quarrix: %s not a JSON object; the defaults stay\n", source.c_str());
        return Json::object();
    }
    // The checked keys include those that only settingsShape() adds, such as "purchases", so a
    // file cannot leave a non-array where finishPayment() appends.
    for (const auto& key : platform::dropMistyped(over, settingsShape()))
        std::fprintf(stderr, "quarrix: %s: \"%s\" has the wrong type; its default stays\n", source.c_str(),
                     key.c_str());
    return over;
}

// Builds the sample that a settings file is compared with: the defaults, with some entries
// loosened and the optional keys added. A new setting that has no default must be added here for
// its type to be checked.
Json SimulatedHostPage::settingsShape() {
    Json s = defaultSettings();
    // Any id or answer form the readers take; the keys only a run gives.
    s["player"] = Json{{"qid", nullptr}};
    // A permission answer may be a boolean or the text "never", and a payment answer a pack index
    // or text, so neither is tied to the type of its default.
    s["permissionAnswer"] = nullptr;
    s["paymentAnswer"] = nullptr;
    s["leaderboards"] = Json::object();
    s["purchaseService"] = Json{{"url", ""}, {"key", ""}};
    s["purchases"] = Json::array();
    s["paymentFailures"] = Json::array();
    s["surveyUrl"] = "";
    return s;
}

SimulatedHostPage* SimulatedHostPage::installed() { return s_installed; }

SimulatedHostPage::SimulatedHostPage(Json settings, platform::Stage* stage)
    : m_settings(std::move(settings)), m_stage(stage) {
    s_installed = this;
    // Without a stage there are no developer keys, and windowDialogs() stays false, so nothing
    // tries to draw.
    if (m_stage)
        m_keys = m_stage->addEventListener(platform::KeyboardEvent::KEY_DOWN, [this](platform::Event& e) {
            auto* k = dynamic_cast<platform::KeyboardEvent*>(&e);
            if (!k || k->keyCode < FIRST_DEVELOPER_KEY) return;
            // The index is unsigned, so the test above must come first: a smaller key code would
            // wrap round to a huge number. The first developer key gives index 0 in either table,
            // and keys past the end of a table do nothing.
            const uint32_t i = k->keyCode - FIRST_DEVELOPER_KEY;
            if (k->shiftKey) {
                if (i < std::size(SHIFT_DEVELOPER_KEYS)) pressDeveloperKey(SHIFT_DEVELOPER_KEYS[i]);
            } else if (i < std::size(DEVELOPER_KEYS)) {
                pressDeveloperKey(DEVELOPER_KEYS[i]);
            }
        });
}

SimulatedHostPage::~SimulatedHostPage() {
    // Takes a drawn dialog off first, since its buttons call back into this page.
    dropDialog();
    if (s_installed == this) s_installed = nullptr;
}

size_t SimulatedHostPage::callsOf(const std::string& name) const {
    return static_cast<size_t>(
        std::count_if(m_calls.begin(), m_calls.end(), [&](const Call& c) { return c.name == name; }));
}

// Reads a setting as text whatever its JSON type. The fallback serves only when the key is absent;
// a key set to null gives empty text.
std::string SimulatedHostPage::answerOf(const char* key, const char* fallback) const {
    return m_settings.contains(key) ? str(m_settings[key]) : fallback;
}

// Drawing needs both the setting and a stage. draw() uses m_stage unchecked, so its callers must
// ask this first.
bool SimulatedHostPage::windowDialogs() const { return answerOf("dialogs", "auto") == "window" && m_stage; }

Json SimulatedHostPage::launchParameters() const {
    // What the page's frame hands the game: the package's assets, the
    // services of the run, the signed session set and the page's switches.
    Json p = Json::object();
    // No "local_debug": that switch plays a fixed debug player whose data is
    // never loaded or saved. A run that wants it names it in "launchParameters".
    p["assetPrefix"] = "Android/";
    p["bundlePrefix"] = "Android/assets/bundles/";
    p["particlePrefix"] = "particles/";
    p["localization_url"] = "en_US.xml";
    p["preferredLocale"] = "en_US";
    p["corvane"] = true;
    p["content_url"] = "gameSettings.json";
    p["serverTime"] = static_cast<double>(std::time(nullptr));
    p["qySnid"] = "1";
    // Always handed over as text, even when the settings give the id as a number.
    p["qyUid"] = str(m_settings.value("player", Json())["qid"]);
    p["qyAuthHash"] = "page-session";
    p["qySig"] = "page-signature";
    p["hardware_ac"] = 1;
    p["skipFtue"] = false;
    // Applied after the built-in values so that a run can replace any of them, and before the test
    // for the callback address below, which may come from here.
    if (m_settings.contains("launchParameters") && m_settings["launchParameters"].is_object())
        for (auto& [k, v] : m_settings["launchParameters"].items()) p[k] = v;
    // Without a game server the friends come from the page's own script.
    if (!p.contains("sn_callback_url")) p["testMode"] = true;
    return p;
}

Json SimulatedHostPage::call(const std::string& name, const Json& args) {
    // Noted before anything can fail, so callsOf() also counts calls that end in a PageError.
    m_calls.push_back(Call{name, args});
    const auto& throws = m_settings.value("throws", Json::array());
    // Listing a function's name under "throws" makes each call to it fail, which lets a run
    // exercise the game's handling of a broken page.
    if (throws.is_array() && std::find(throws.begin(), throws.end(), Json(name)) != throws.end())
        throw platform::PageBridge::PageError("page function " + name + " failed");
    // Null when the call has no arguments, so the branches below can test its type without
    // checking the size first.
    const Json a0 = args.is_array() && !args.empty() ? args[0] : Json();
    if (name == "getUserInfo") return m_settings.value("player", Json());
    if (name == "getFriendData") return m_settings.value("friends", Json());
    if (name == "getAppFriendIds") return m_settings.value("appFriendIds", Json());
    if (name == "setFriends") {
        m_pageFriends = a0;
        return nullptr;
    }
    if (name == "requestSend") {
        requestSend(args);
        return nullptr;
    }
    if (name == "determinePermission") {
        determinePermission(args);
        return nullptr;
    }
    if (name == "showStreamPermissions") {
        showStreamPermissions();
        return nullptr;
    }
    if (name == "callPaymentFrame") {
        callPaymentFrame(args);
        return nullptr;
    }
    if (name == "displayInbox") {
        displayInbox();
        return nullptr;
    }
    if (name == "getExperiments") return m_settings.value("experiments", Json::array());
    if (name == "Q.auth.getAuthToken") return m_settings.value("authToken", Json());
    if (name == "queryLeaderboard") {
        const std::string metric = a0.is_string() ? a0.get<std::string>() : "";
        // Comes before the rows are built, so that a change of week posts "leaderboardReset" ahead
        // of this query's answer.
        noteWeekOf(metric, false);
        Json rows = Json::array();
        // Ranks start at 0 and follow the board's stored order: with the default board, the friend
        // with 20500 has rank 0 and the next, with 17500, rank 1.
        int rank = 0;
        for (const auto& r : boardOf(metric)) {
            if (!r.is_object()) continue;  // a board of the settings holds rows, or nothing the page shows
            rows.push_back(
                Json{{"qid", r.value("qid", Json())}, {"value", r.value("score", Json(0))}, {"rank", rank++}});
        }
        platform::PageBridge::post("leaderboardQueryComplete", Json::array({metric, rows}));
        return nullptr;
    }
    if (name == "setLeaderboard") {
        const std::string metric = a0.is_string() ? a0.get<std::string>() : "";
        // Runs before the score is kept, so a score for a later week posts the reset ahead of its
        // own answer.
        noteWeekOf(metric, true);
        const Json value = args.is_array() && args.size() > 1 ? args[1] : Json();
        // The fourth argument forces the score. Anything but a boolean true there counts as not
        // forced.
        const bool force = args.is_array() && args.size() > 3 && args[3].is_boolean() && args[3].get<bool>();
        // The answer carries the score the board holds afterwards, which can be higher than the
        // one sent. A value that is not a number is echoed back and leaves the board alone.
        const Json kept = value.is_number() ? keepScore(metric, value.get<double>(), force) : value;
        platform::PageBridge::post("leaderboardSetComplete", Json::array({a0, kept}));
        return nullptr;
    }
    // Matches anywhere in the name, so a piece of script that contains this text is answered too.
    if (name.find("navigator.userAgent") != std::string::npos) return m_settings.value("userAgent", "");
    // "ORVEX.ui", "showEmailPermission", "recordLoadTime", "onAllInitComplete",
    // "disableAllTabs", "showSurveyOverlay", "fireTrackingPixel", "console.log":
    // taken and noted.
    return nullptr;
}

// Returns a copy, so callers may change it freely; keepScore() must store its result back.
// Dropping rows that are not objects matters to callers, because value() throws on anything else.
Json SimulatedHostPage::boardOf(const std::string& metric) const {
    // The metric's own board when the settings hold one ("leaderboards"), else the seed's.
    // Rows only: a settings file may hold anything there.
    const Json boards = m_settings.value("leaderboards", Json::object());
    Json board =
        boards.is_object() && boards.contains(metric) ? boards[metric] : m_settings.value("leaderboard", Json());
    Json rows = Json::array();
    if (board.is_array())
        for (auto& r : board)
            if (r.is_object()) rows.push_back(std::move(r));
    return rows;
}

Json SimulatedHostPage::keepScore(const std::string& metric, double value, bool force) {
    // The page's service keeps the player's best of each metric ("ifMax"),
    // or what a forced set hands it, and answers with what it keeps.
    const Json qid = m_settings.value("player", Json()).value("qid", Json());
    // Without a text id or a metric name there is no row to keep, so the score is returned as
    // given and nothing is stored.
    if (!qid.is_string() || metric.empty()) return value;
    // The first score for a metric starts from a copy of the shared default board, so the friends
    // appear beside the player. From then on the metric has a board of its own.
    Json board = boardOf(metric);
    auto row = std::find_if(board.begin(), board.end(), [&](const Json& r) { return r.value("qid", Json()) == qid; });
    if (row == board.end()) {
        board.push_back(Json{{"qid", qid}, {"score", value}});
    } else {
        const Json had = row->value("score", Json(0));
        // With 9000 on the board, a 7000 changes nothing and is answered with 9000, while a forced
        // 7000 replaces it. A stored score that is not a number is always replaced.
        if (force || !had.is_number() || value > had.get<double>()) (*row)["score"] = value;
    }
    // Highest first, which queryLeaderboard relies on for its ranks. The stable sort leaves equal
    // scores in order, so a new player row, added at the end, stays below a friend with the same
    // score. Scores that are not numbers sort as 0.
    std::stable_sort(board.begin(), board.end(), [](const Json& a, const Json& b) {
        const Json x = a.value("score", Json(0)), y = b.value("score", Json(0));
        return (x.is_number() ? x.get<double>() : 0) > (y.is_number() ? y.get<double>() : 0);
    });
    // Read from the board before it is moved into the settings below.
    Json kept = value;
    for (const auto& r : board)
        if (r.value("qid", Json()) == qid) kept = r.value("score", Json(value));
    if (!m_settings.contains("leaderboards") || !m_settings["leaderboards"].is_object())
        m_settings["leaderboards"] = Json::object();
    m_settings["leaderboards"][metric] = std::move(board);
    return kept;
}

// Follows the week of the score metrics and tells the game when the table turns over. Metrics of
// any other form are ignored.
void SimulatedHostPage::noteWeekOf(const std::string& metric, bool scoreSet) {
    // A score metric names its week's end ("score_<end>").
    const auto cut = metric.find('_');
    if (metric.rfind("score", 0) != 0 || cut == std::string::npos) return;
    char* end = nullptr;
    const double week = std::strtod(metric.c_str() + cut + 1, &end);
    // The whole rest of the name must be a positive number: "score_200" gives 200, while
    // "score_200x" and "score_" are passed over.
    if (!end || *end != '\0' || !(week > 0)) return;
    // Only a week later than the one the player's scores went into turns the
    // table over: the weekly prize's look at last week, or a first look at
    // this one, does not.
    if (m_week > 0 && week > m_week) {
        platform::PageBridge::post("leaderboardReset");
        m_week = week;
    }
    // The larger value is kept, so a late score for an old week cannot move the week back and
    // cause a second reset.
    if (scoreSet) m_week = std::max(m_week, week);
}

void SimulatedHostPage::requestSend(const Json& args) {
    // Must be in m_open before an answer is given, because finishRequest() does nothing when it
    // finds no open request.
    m_open.push_back(Pending{"request", args});
    const std::string how = answerOf("requestAnswer", "accept");
    if (windowDialogs()) {
        const Json ids = args.size() > 0 ? args[0] : Json::array();
        draw(args.size() > 2 ? str(args[2]) : "", std::to_string(ids.size()) + " friend(s)", {"Send", "Cancel"});
        return;
    }
    // The request stays in m_open, as with a player who leaves the dialog standing. answerDialog()
    // can still finish it later.
    if (how == "never") return;
    finishRequest(how != "cancel");
}

void SimulatedHostPage::finishRequest(bool accept) {
    // Takes the oldest open request. With none open the call has no effect, so a repeated answer
    // posts nothing twice.
    auto it = std::find_if(m_open.begin(), m_open.end(), [](const Pending& p) { return p.kind == "request"; });
    if (it == m_open.end()) return;
    // Copied, because the erase below destroys the entry that holds the arguments.
    const Json args = it->args;
    m_open.erase(it);
    // Accepting a request to 20001 and 20003 gives {"20001": "sent", "20003": "sent"} with "sent";
    // cancelling gives an empty object with "cancelled". The fifth argument goes back to the game
    // unread, or as null when it was not given.
    Json results = Json::object();
    const Json ids = args.size() > 0 && args[0].is_array() ? args[0] : Json::array();
    if (accept)
        for (const auto& id : ids) results[str(id)] = "sent";
    platform::PageBridge::post("onRequestSendComplete", Json::array({results, accept ? "sent" : "cancelled",
                                                                     args.size() > 4 ? args[4] : Json()}));
}

void SimulatedHostPage::determinePermission(const Json& args) {
    m_open.push_back(Pending{"feed", args});
    // Posted in every mode, even when the answer is "never", so the game hears of the opening
    // before any closing.
    platform::PageBridge::post("logShowFeedDialog");
    if (windowDialogs()) {
        // The game hands the game server's post: {"viralType", "creativeType", "feed": {"name", "caption", ...}}.
        const Json given = args.size() > 0 ? args[0] : Json();
        // A missing or oddly shaped post becomes an empty object, so the dialog still opens,
        // titled "Share".
        const Json post =
            given.is_object() && given.contains("feed") && given["feed"].is_object() ? given["feed"] : Json::object();
        const std::string name = str(post.value("name", Json("")));
        std::string body = str(post.value("caption", Json("")));
        if (body.empty()) body = str(post.value("description", Json("")));
        draw(name.empty() ? "Share" : name, body, {"Post", "Close"});
        return;
    }
    const std::string how = answerOf("feedAnswer", "posted");
    if (how == "never") return;
    // The setting's text is passed on as the result unchanged, so a run can try results other than
    // "posted".
    finishFeed(how);
}

void SimulatedHostPage::finishFeed(const std::string& result) {
    auto it = std::find_if(m_open.begin(), m_open.end(), [](const Pending& p) { return p.kind == "feed"; });
    if (it == m_open.end()) return;
    m_open.erase(it);
    platform::PageBridge::post("logCloseFeedDialog", Json::array({result}));
}

// Answers at once and draws nothing, whatever the dialog mode. No entry goes into m_open, so
// openDialog() does not report it.
void SimulatedHostPage::showStreamPermissions() {
    const Json how = m_settings.value("permissionAnswer", Json(true));
    // "never" leaves the game without an answer. Any other value that is not a boolean counts as
    // refused.
    if (how.is_string() && how.get<std::string>() == "never") return;
    platform::PageBridge::post("permissionDialogClosed", Json::array({how.is_boolean() ? how.get<bool>() : false}));
}

void SimulatedHostPage::callPaymentFrame(const Json& args) {
    m_open.push_back(Pending{"payment", args});
    const Json packs = m_settings.value("packs", Json::array());
    if (windowDialogs()) {
        // Button numbers match pack indexes, which answerDialog() passes straight to
        // finishPayment(). With the three default packs Cancel is button 3, past the last pack,
        // and so buys nothing.
        std::vector<std::string> buttons;
        for (const auto& p : packs)
            buttons.push_back(str(p.value("cash", Json(0))) + " cash, " + str(p.value("price", Json(""))));
        buttons.push_back("Cancel");
        draw("Buy", "", buttons);
        return;
    }
    const Json how = m_settings.value("paymentAnswer", Json(0));
    // A whole number picks a pack by its index and "cancel" ends the payment. Any other answer
    // leaves it open in m_open.
    if (how.is_number_integer())
        finishPayment(how.get<int>());
    else if (how == "cancel")
        finishPayment(-1);
}

// Ends the oldest open payment and, for a valid pack index, sees the purchase credited. With a
// purchase service "goodsGranted" waits for the service's success; a failure is kept under
// "paymentFailures" and posts nothing.
void SimulatedHostPage::finishPayment(int pack) {
    auto it = std::find_if(m_open.begin(), m_open.end(), [](const Pending& p) { return p.kind == "payment"; });
    if (it == m_open.end()) return;
    m_open.erase(it);
    const Json packs = m_settings.value("packs", Json::array());
    // A cancelled payment is already off m_open here, and the game gets no event for it.
    if (pack < 0 || pack >= static_cast<int>(packs.size())) return;
    const Json& bought = packs[static_cast<size_t>(pack)];
    // Records what was chosen and paid for, before it is known whether the grant succeeds. A
    // failed grant is therefore listed here and under "paymentFailures".
    m_settings["purchases"].push_back(bought);
    const Json service = m_settings.value("purchaseService", Json());
    // Without a purchase service there is no delta to wait for, so the grant is told at once.
    if (!service.is_object()) {
        platform::PageBridge::post("goodsGranted", Json::array({bought}));
        return;
    }
    // The payment back end credits the purchase as a delta of the player's
    // data; the game collects it when told the goods were granted, so the
    // page tells it only once the data service has the delta.
    const std::string qid = str(m_settings.value("player", Json())["qid"]);
    // The id becomes a part of the address path, so only letters, digits and underscores pass:
    // 20000 is accepted, while an id with a slash or a question mark would change which address is
    // called.
    const bool plainId = !qid.empty() && std::all_of(qid.begin(), qid.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    });
    if (!plainId) {
        m_settings["paymentFailures"].push_back(bought);
        return;
    }
    // The grant key goes to the payment back end only: the service rule,
    // and no redirect to take it elsewhere.
    const std::string url = str(service.value("url", Json(""))) + qid + "/purchase";
    if (!platform::isServiceAddress(url)) {
        // The host only: the address may carry the key in its query.
        const std::string host = platform::urlHost(url);
        std::fprintf(stderr, "quarrix: host page refused the purchase service address%s\n",
                     host.empty() ? "" : (" (host " + host + ")").c_str());
        m_settings["paymentFailures"].push_back(bought);
        return;
    }
    platform::URLRequest request(url);
    request.followRedirects = false;
    request.fromServer = true;
    request.method = platform::URLRequestMethod::POST;
    request.contentType = "application/json";
    request.requestHeaders.push_back({"Q-Grant-Key", str(service.value("key", Json("")))});
    // The quantity is the pack's cash amount, so cash_55 asks for 55 of the item, not for one
    // pack.
    request.data = Json{{"dataClassName", "Game.Models::PurchaseDeltaBlob"},
                        {"itemId", "R01"},
                        {"quantity", bought.value("cash", Json(0))}}
                       .dump();
    // Finished loads go now, never from inside their own events.
    std::erase_if(m_grants, [](const auto& l) { return !l->loading(); });
    auto loader = std::make_shared<platform::URLLoader>();
    // The pack is captured by value, since the local list it refers to is gone by the time the
    // load ends.
    auto done = [this, bought](bool ok) {
        if (ok)
            platform::PageBridge::post("goodsGranted", Json::array({bought}));
        else
            m_settings["paymentFailures"].push_back(bought);
    };
    loader->addEventListener(platform::Event::COMPLETE, [done](platform::Event&) { done(true); });
    loader->addEventListener(platform::ErrorEvent::IO_ERROR, [done](platform::Event&) { done(false); });
    loader->addEventListener(platform::ErrorEvent::SECURITY_ERROR, [done](platform::Event&) { done(false); });
    // Keeps the loader alive after this function returns. It stays here when finished, until a
    // later purchase clears it out.
    m_grants.push_back(loader);
    loader->load(request);
}

// Opens and closes at once, so the game gets both events without anyone having to dismiss an
// inbox.
void SimulatedHostPage::displayInbox() {
    platform::PageBridge::post("qscOpened");
    platform::PageBridge::post("qscClosed");
}

// Acts out something the page itself would start, with sample arguments for the names that need
// them; other names go out with an empty list. The "updateQyParams" values differ from those in
// launchParameters(), so the game sees a changed session for the same player. Only the two
// synchronous calls return the game's answer; the rest are posted and give null.
Json SimulatedHostPage::pressDeveloperKey(const std::string& name) {
    Json args = Json::array();
    if (name == "updateQyParams")
        args.push_back(Json{{"qySnid", "1"},
                            {"qyUid", str(m_settings.value("player", Json())["qid"])},
                            {"qyAuthHash", "page-session-2"},
                            {"qySig", "page-signature-2"}});
    else if (name == "setSurveyUrl")
        args.push_back(m_settings.value("surveyUrl", Json("https://127.0.0.1/survey")));
    else if (name == "waitStateChange")
        // Each press turns the page's wait on, the next one off.
        args = Json::array({m_pageWaiting = !m_pageWaiting, "page/developer-key"});
    else if (name == "gameStateChange")
        args = Json::array({"developer", (m_pageWorkflow = !m_pageWorkflow) ? "BEGIN" : "END"});
    // The page's own synchronous calls answer at once.
    if (name == "sendGift" || name == "exportScreenshot") return platform::PageBridge::callBack(name, args);
    platform::PageBridge::post(name, args);
    return nullptr;
}

// Names the newest open entry, and exists for runs without drawn dialogs too, where an answer of
// "never" leaves entries open.
std::string SimulatedHostPage::openDialog() const { return m_open.empty() ? "" : m_open.back().kind; }

// Serves both the drawn buttons and a run that answers by code. For a request or a feed post,
// index 0 is Send or Post and any other index declines; for a payment it is the pack's index.
void SimulatedHostPage::answerDialog(int index) {
    if (m_open.empty()) return;
    // Copied, since the finishing call erases the entry it comes from.
    const std::string kind = m_open.back().kind;
    // Taken off before the answer is posted, so that a new dialog opened in response is not the
    // one removed.
    dropDialog();
    if (kind == "request")
        finishRequest(index == 0);
    else if (kind == "feed")
        finishFeed(index == 0 ? "posted" : "closed");
    else if (kind == "payment")
        finishPayment(index);
}

void SimulatedHostPage::draw(const std::string& title, const std::string& message,
                             const std::vector<std::string>& buttons) {
    // One dialog is shown at a time. An earlier one leaves the stage, but its entry in m_open
    // stays.
    dropDialog();
    auto v = std::make_shared<platform::Sprite>();
    v->setName("hostPageDialog");
    // Read at each drawing, so the box is centred for the stage's size at that moment. It is not
    // laid out again if the stage changes later.
    const double sw = m_stage->stageWidth(), sh = m_stage->stageHeight();
    v->graphics().beginFill(0x000000, 0.5);
    v->graphics().drawRect(0, 0, sw, sh);
    v->graphics().endFill();
    // Each button takes a row of 56. The three default packs with Cancel make four rows, so h is
    // 150 + 224 = 374, and the last button ends at 130 + 168 + 44 = 342, inside the box.
    const double w = 420, h = 150 + 56 * static_cast<double>(buttons.size());
    const double x = (sw - w) / 2, y = (sh - h) / 2;
    v->graphics().beginFill(0xF2F4F8);
    v->graphics().drawRoundRect(x, y, w, h, 10);
    v->graphics().endFill();
    v->addChild(NativeDialog::label(title, x + 10, y + 16, w - 20, 22, 0x1C2A48, "center", 2));
    v->addChild(NativeDialog::label(message, x + 10, y + 70, w - 20, 16, 0x1C2A48, "center", 2));
    for (size_t i = 0; i < buttons.size(); ++i) {
        // The last of several buttons is the one that declines, and it is drawn grey. A lone
        // button keeps the main colour.
        const bool last = i + 1 == buttons.size() && buttons.size() > 1;
        v->addChild(NativeDialog::button(
            {"pageButton" + std::to_string(i), buttons[i], x + 40, y + 130 + 56 * static_cast<double>(i), w - 80, 44, 8,
             last ? 0x8A8F99u : 0x3B5998u, 0xFFFFFF, 10, 18},
            [this, i] { answerDialog(static_cast<int>(i)); }));
    }
    m_view = v;
    m_stage->addChild(v);
}

void SimulatedHostPage::dropDialog() {
    // Takes away only the picture. The entry in m_open is untouched, so the call still waits for
    // its answer.
    if (m_view) NativeDialog::drop(m_view);
}

}  // namespace qrx
