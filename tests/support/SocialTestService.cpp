/*
 * Simulates the social service on a loopback server: a fixed world of one player, friends, scores
 * and gifts, overlaid with a saved state file if there is one. Mobile posts go through
 * handleMobile(), which logs the call, checks its signature and runs the route registered for its
 * controller and action; pages go straight to their handlers. The core routes first use up an
 * injected fault, if one is waiting, and then read or change the shared state through withState().
 * The constructor's order matters: week end, seed, saved state, routes.
 */
#include "support/SocialTestService.h"

#include "support/StoreService.h"

#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include "platform/codec/Md5.h"
#include "platform/gpu/PngCodec.h"
#include "platform/net/URLVariables.h"

namespace qrxtest {

namespace {
constexpr int64_t kWeek = 604800;
// Sunday 1970-01-04 00:00 UTC: the epoch itself was a Thursday.
constexpr int64_t kFirstSunday = 259200;

// Friends' first names; a few repeat so that rankings meet name ties.
const char* const kNames[] = {"Ada",  "Ben",  "Cem", "Dana", "Eli",  "Fay", "Gus",  "Hana", "Ivo",
                              "Jun",  "Kai",  "Lea", "Max",  "Nia",  "Oto", "Pia",  "Quin", "Rae",
                              "Sami", "Tom",  "Uma", "Vik",  "Wen",  "Xia", "Yuri", "Zoe",  "Ada",
                              "Ben",  "Cleo", "Dev", "Emre", "Finn", "Gia", "Hugo", "Iris", "Jan"};
// seed() indexes kNames with this count, so it must not exceed the 36 names there.
constexpr int kPlayingFriends = 36;
const char* const kNonPlaying[] = {"Kemal", "Lina", "Mira", "Noor", "Omar"};
}  // namespace

// The result lies strictly after `now`, so the moment of a reset already belongs to the next week:
// with offset 0, 259199 gives 259200, and 259200 gives 864000.
int64_t SocialTestService::weekEndAfter(int64_t now, int64_t resetOffset) {
    const int64_t first = kFirstSunday + resetOffset;
    // Division rounds towards zero, so without this line a time before the first reset would land
    // a week late: 0 would give 864000 in place of 259200.
    if (now < first) return first;
    return first + ((now - first) / kWeek + 1) * kWeek;
}

// A week is named by the second it ends, so with a week end of 864000, one week back is
// "score_259200". The week end is set at construction and doesn't move on while the service runs.
std::string SocialTestService::weekMetric(int weeksBack) const {
    return "score_" + std::to_string(m_weekEnd - static_cast<int64_t>(weeksBack) * kWeek);
}

// m_server takes its port from m_options, so m_options must be declared before it in the class.
// The body reads m_options too, since the parameter has been moved from.
SocialTestService::SocialTestService(Options options) : m_options(std::move(options)), m_server(m_options.port) {
    // Made before loadState(), which restores saved data into it. Without the option m_data stays
    // null, and its users test for that.
    if (m_options.withDataService)
        m_data = std::make_unique<CorvaneTestService>(m_options.dataPort, m_options.dataServiceKey);
    const int64_t now =
        m_options.now > 0
            ? m_options.now
            : std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                  .count();
    // Must come before seed(), which names the weekly metrics through weekMetric().
    m_weekEnd = weekEndAfter(now, m_options.resetOffset);
    seed(now);
    loadState();  // before the routes, which read the inbox
    m_server.on("POST", "/kalithmobile/.*",
                [this](const httplib::Request& q, httplib::Response& r) { handleMobile(q, r); });
    // onMobile() assigns by controller and action, so a later route file replaces an earlier one's
    // route of the same name.
    for (const auto& [name, install] : socialRouteFiles()) install(*this);
}

// The handlers hold `this`, so the server is stopped while the members they use still exist.
SocialTestService::~SocialTestService() { m_server.stop(); }

// Everything is worked out from indexes, with no random draw, so each start gives the same
// figures; the week end changes just the names of the weekly metrics.
void SocialTestService::seed(int64_t /*now*/) {
    SocialState& s = m_state;
    s.me = {"10000001", "100001", "Sim Player", "female", "en_US", true};
    s.userKey = "20000001";
    s.authToken = "loopback-social-token-0001";
    // Ties the user key to the player's id; the token and push routes compare the id they are sent
    // with this entry.
    s.sessions[s.userKey] = s.me.qid;
    for (int i = 0; i < kPlayingFriends; ++i)
        s.friends.push_back({std::to_string(10000100 + i), std::to_string(100100 + i), kNames[i],
                             i % 3 == 0 ? "female" : "male", "en_US", true});
    // Friends who don't play have an empty qid and get no scores, but their network ids still find
    // a picture.
    int n = 0;
    for (const char* name : kNonPlaying)
        s.friends.push_back({"", std::to_string(100900 + n++), name, "female", "en_US", false});
    // Scores of this week and the eight before: most friends play most weeks,
    // two friends share a score this week (a tie), and the player has a score
    // only in the weeks before.
    for (int back = 0; back <= 8; ++back) {
        auto& week = s.values[weekMetric(back)];
        for (int i = 0; i < kPlayingFriends; ++i) {
            // Each week leaves out a different fifth of the friends: this week those at 4, 9, 14
            // and so on to 34, so 29 of the 36 have a score.
            if ((i + back) % 5 == 4) continue;
            // Scores run from 1000 to 90999. This week friend 1 gets 1000 + 7919 = 8919 and friend
            // 2 gets 16838.
            week[s.friends[i].qid] = 1000 + ((i * 7919 + back * 104729) % 90000);
        }
        // From 21500 last week up to 32000 eight weeks back.
        if (back > 0) week[s.me.qid] = 20000 + back * 1500;
    }
    // Friend 1 takes friend 2's 16838. Both play this week, so the tie is between two real
    // entries.
    s.values[weekMetric(0)][s.friends[1].qid] = s.values[weekMetric(0)][s.friends[2].qid];
    // These references stay valid while more metrics are added, because a std::map doesn't move
    // its elements.
    auto& points = s.values["achievement_point_test_005"];
    auto& gold = s.values["trophy_1st_test_001"];
    auto& silver = s.values["trophy_2nd_test_001"];
    auto& bronze = s.values["trophy_3rd_test_001"];
    for (int i = 0; i < kPlayingFriends; ++i) {
        const std::string& q = s.friends[i].qid;
        points[q] = (i * 37) % 900;
        // Friend 4 gets 4 % 3 + 1 = 2. Friends outside these conditions have no entry, which is
        // not the same as a zero.
        if (i % 4 == 0) gold[q] = i % 3 + 1;
        if (i % 5 == 1) silver[q] = i % 2 + 1;
        if (i % 6 == 2) bronze[q] = 1;
    }
    points[s.me.qid] = 120;
    s.values["kalith_001"][s.me.qid] = 0;
    for (int i = 0; i < 3; ++i)
        s.gifts.push_back({{"id", "gift-" + std::to_string(i + 1)}, {"from", s.friends[i].qid}, {"kind", "mystery"}});
}

// Each section is taken on its own: one that is absent or of the wrong kind leaves the seeded one
// in place, as does a file that can't be opened or isn't a JSON object.
void SocialTestService::loadState() {
    if (m_options.stateFile.empty()) return;
    std::ifstream in(m_options.stateFile);
    if (!in) return;
    const Json saved = Json::parse(in, nullptr, false);
    if (!saved.is_object()) return;
    SocialState& s = m_state;
    // Replaces the whole table, so a file saved in an earlier week leaves none of the seeded
    // scores for this week.
    if (saved.contains("values") && saved["values"].is_object())
        s.values = saved["values"].get<std::map<std::string, std::map<std::string, int64_t>>>();
    if (saved.contains("sessions") && saved["sessions"].is_object())
        s.sessions = saved["sessions"].get<std::map<std::string, std::string>>();
    if (saved.contains("gifts") && saved["gifts"].is_array()) s.gifts = saved["gifts"].get<std::vector<Json>>();
    if (saved.contains("pushes") && saved["pushes"].is_array()) s.pushes = saved["pushes"].get<std::vector<Json>>();
    // Passed on as text, which converts between the two services' Json types; saveState() does the
    // same the other way.
    if (m_data && saved.contains("data")) m_data->restore(CorvaneTestService::Json::parse(saved["data"].dump()));
}

// The player, friends and token are not saved, as seed() makes them anew on each start. Without a
// state file nothing is written and the result is false.
bool SocialTestService::saveState() const {
    if (m_options.stateFile.empty()) return false;
    Json out = withState([](const SocialState& s) {
        return Json{{"values", s.values}, {"sessions", s.sessions}, {"gifts", s.gifts}, {"pushes", s.pushes}};
    });
    if (m_data) out["data"] = Json::parse(m_data->snapshot().dump());
    const std::string tmp = m_options.stateFile + ".tmp";
    {
        // The inner block closes the file, and so flushes it, before the rename.
        std::ofstream f(tmp, std::ios::trunc);
        f << out.dump() << "\n";
        if (!f) return false;
    }
    // The finished file takes the old one's place by rename, so a failed write leaves the previous
    // state readable.
    return std::rename(tmp.c_str(), m_options.stateFile.c_str()) == 0;
}

std::vector<std::pair<std::string, std::string>> SocialTestService::gameSettings() const {
    std::vector<std::pair<std::string, std::string>> out;
    if (m_data) {
        out.emplace_back("QRX_DATA_SERVICE_URL", m_data->servicesUrl());
        out.emplace_back("QRX_MQS_URL", m_data->mqsUrl());
        out.emplace_back("QRX_TOKEN_SERVICE_URL", m_data->tokenUrl());
    }
    out.emplace_back("QRX_APP_URL", appUrl());
    out.emplace_back("QRX_PICTURE_URL", pictureUrl());
    out.emplace_back("QRX_MSC_URL", url("/msc/"));
    // This is 0x7FFFFFFF, the default mask of ScoreRoutes. Both sides must use the same mask, or
    // the check value of a "set" won't match.
    out.emplace_back("QRX_SCORE_CHECK_MASK", "2147483647");
    return out;
}

SocialTestService::Json SocialTestService::deviceSettings() const {
    return withState([](const SocialState& s) {
        Json friends = Json::array(), others = Json::array();
        for (const auto& f : s.friends) {
            Json e{{"snid", "1:" + f.snUid}, {"name", f.name}};
            if (f.plays) {
                e["qid"] = f.qid;
                friends.push_back(std::move(e));
            } else {
                others.push_back(std::move(e));
            }
        }
        // Split at the first space: "Sim Player" gives "Sim" and "Player", and a single word
        // becomes the first name with an empty last name.
        auto first = s.me.name.substr(0, s.me.name.find(' '));
        auto last =
            s.me.name.find(' ') == std::string::npos ? std::string() : s.me.name.substr(s.me.name.find(' ') + 1);
        return Json{{"qid", s.me.qid},
                    {"aqid", s.userKey},
                    {"authToken", s.authToken},
                    {"profile",
                     {{"name", s.me.name},
                      {"sex", s.me.sex},
                      {"snid", "1:" + s.me.snUid},
                      {"firstName", first},
                      {"lastName", last},
                      {"locale", s.me.locale},
                      {"pic", ""},
                      {"picBig", ""},
                      {"picSmall", ""},
                      {"picSquare", ""}}},
                    {"friends", friends},
                    {"nonAppFriends", others},
                    {"billing", {{"keyFile", billingPrivateKeyFile()}}}};
    });
}

bool SocialTestService::writeDeviceSettings(const std::string& path) const {
    std::ofstream out(path, std::ios::trunc);
    out << deviceSettings().dump(2) << "\n";
    return static_cast<bool>(out);
}

// An action of "*" is stored as it stands; handleMobile() looks it up when the exact action has no
// route.
void SocialTestService::onMobile(const std::string& controller, const std::string& action, MobileRoute route) {
    std::lock_guard<std::mutex> l(m_mutex);
    m_routes[controller + "/" + action] = std::move(route);
}

// Pages bypass handleMobile(), so they need no signature and don't show up in calls().
void SocialTestService::onPage(const std::string& method, const std::string& pattern, LoopbackServer::Handler handler) {
    m_server.on(method, pattern, std::move(handler));
}

// Replaces a fault still waiting for the operation instead of queueing behind it; a count of zero
// or less never fires.
void SocialTestService::inject(const std::string& operation, Fault fault, int times) {
    std::lock_guard<std::mutex> l(m_mutex);
    m_faults[operation] = {fault, times};
}

void SocialTestService::clearFaults() {
    std::lock_guard<std::mutex> l(m_mutex);
    m_faults.clear();
}

SocialTestService::Fault SocialTestService::takeFault(const std::string& operation) {
    std::lock_guard<std::mutex> l(m_mutex);
    auto it = m_faults.find(operation);
    if (it == m_faults.end() || it->second.second <= 0) return Fault::None;
    const Fault f = it->second.first;
    // With a count of 2, two requests get the fault and the third gets None. The fault is copied
    // out first because erase() ends the entry's life.
    if (--it->second.second == 0) m_faults.erase(it);
    return f;
}

// Blocks the handler that calls it, so its client sees no answer meanwhile. Don't call it with
// m_mutex held, or other requests would stall as well.
void SocialTestService::hangUntilStopped() {
    while (m_server.sleepFor(50)) {
    }
}

// True means the response is settled and the route must return at once. A fault of a kind not
// handled here is used up all the same, and the route answers normally.
bool SocialTestService::applyFault(const std::string& operation, httplib::Response& res) {
    switch (takeFault(operation)) {
        case Fault::NoReply:
            hangUntilStopped();
            res.status = 503;
            return true;
        case Fault::Http5xx:
            res.status = 503;
            res.set_content("Service Unavailable", "text/plain");
            return true;
        case Fault::PlainText:
            res.set_content("<html><body>busy</body></html>", "text/html");
            return true;
        case Fault::EmptyBody:
            res.set_content("", "application/json");
            return true;
        default:
            return false;
    }
}

void SocialTestService::reply(httplib::Response& res, int status, const Json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

std::vector<LoopbackServer::Received> SocialTestService::requests(const std::string& pathPrefix) const {
    std::vector<LoopbackServer::Received> out;
    // Finding the prefix at position 0 means the path starts with it; an empty prefix matches
    // every request.
    for (auto& r : m_server.requests())
        if (r.path.rfind(pathPrefix, 0) == 0) out.push_back(std::move(r));
    return out;
}

std::vector<MobileCall> SocialTestService::calls() const {
    std::lock_guard<std::mutex> l(m_mutex);
    return m_calls;
}

void SocialTestService::handleMobile(const httplib::Request& req, httplib::Response& res) {
    MobileCall c;
    c.userKey = req.get_header_value("X-USER-KEY");
    c.device = req.get_header_value("X-USER-DEVICE");
    const std::string sig = req.get_header_value("X-USER-SECUREHASH");
    // The hash covers the raw body, not the decoded fields, since encoding them again could give
    // other bytes. A request without the header never counts as signed.
    c.signatureOk = !sig.empty() && sig == platform::Md5::hex(req.body + c.userKey + m_options.appConstant);
    platform::URLVariables form(req.body);
    for (const auto& [k, v] : form.pairs()) c.form[k] = v;
    c.controller = form.get("_c").value_or("");
    c.action = form.get("action").value_or("");
    MobileRoute route;
    {
        // The route is copied under the lock and run after its release: routes call takeFault(),
        // which locks the same mutex and would deadlock.
        std::lock_guard<std::mutex> l(m_mutex);
        // Logged ahead of the checks, so calls() also shows requests that are refused below.
        m_calls.push_back(c);
        auto it = m_routes.find(c.controller + "/" + c.action);
        if (it == m_routes.end()) it = m_routes.find(c.controller + "/*");
        if (it != m_routes.end()) route = it->second;
    }
    // Tested before the route, so an unsigned request for an unknown action gets 403, not 404.
    if (!c.signatureOk || c.field("_t") != "json") return reply(res, 403, {{"error", "bad signature"}});
    if (!route) return reply(res, 404, {{"error", "no such action"}});
    route(*this, c, res);
}

std::string SocialTestService::pngOf(int width, int height, uint32_t argb) {
    platform::gpu::PixelImage img;
    img.width = width;
    img.height = height;
    img.argb.assign(static_cast<size_t>(width) * height, argb);
    auto png = platform::gpu::encodePng(img);
    // A failed encoding gives an empty string, which would be served as an empty picture.
    return png ? *png : std::string();
}

// ---- The core routes

namespace {

// A PNG whose header says 0 pixels wide: it decodes to nothing.
std::string zeroWidePng() {
    std::string out("\x89PNG\r\n\x1a\n", 8);
    // PNG stores its numbers with the highest byte first.
    auto be32 = [](std::string& s, uint32_t v) {
        for (int sh = 24; sh >= 0; sh -= 8) s.push_back(static_cast<char>((v >> sh) & 0xff));
    };
    std::string chunk = "IHDR";
    be32(chunk, 0);
    be32(chunk, 16);
    // The length is given because the string would otherwise end at the first zero byte.
    chunk += std::string("\x08\x06\x00\x00\x00", 5);
    // The length counts the data alone, 4 + 4 + 5 = 13 bytes, while the checksum below also covers
    // the chunk's type; that is why `chunk` starts with the type.
    be32(out, 13);
    out += chunk;
    be32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), chunk.size())));
    return out;
}

void userInfo(SocialTestService& svc, const MobileCall& c, httplib::Response& res) {
    if (svc.applyFault("UserInfo", res)) return;
    if (c.action == "GetCSLink") {
        auto [status, body] =
            svc.withState([](SocialState& s) { return std::make_pair(s.supportStatus, s.supportBody); });
        res.status = status;
        res.set_content(body, "application/json");
        return;
    }
    // Without a data service there is nobody to issue a token, and the request falls through to
    // the 404.
    if (c.action == "GetCorvaneAuthToken" && svc.dataService()) {
        const std::string qid = c.field("qid");
        const bool mine = svc.withState([&](SocialState& s) {
            auto it = s.sessions.find(c.userKey);
            return it != s.sessions.end() && it->second == qid;
        });
        if (!mine) return SocialTestService::reply(res, 403, {{"error", "qid does not match the session"}});
        return SocialTestService::reply(res, 200, {{"authtoken", svc.dataService()->issueToken(qid)}});
    }
    SocialTestService::reply(res, 404, {{"error", "no such action"}});
}

void pnSend(SocialTestService& svc, const MobileCall& c, httplib::Response& res) {
    if (svc.applyFault("PN", res)) return;
    // The session check and the append share one withState() call, and a refused push leaves no
    // record.
    const bool ok = svc.withState([&](SocialState& s) {
        auto it = s.sessions.find(c.userKey);
        if (it == s.sessions.end() || it->second != c.field("senderqid")) return false;
        s.pushes.push_back({{"senderqid", c.field("senderqid")},
                            {"receiverqids", c.field("receiverqids")},
                            {"pntype", c.field("pntype")},
                            {"body", c.field("body")}});
        return true;
    });
    if (!ok) return SocialTestService::reply(res, 403, {{"error", "sender does not match the session"}});
    SocialTestService::reply(res, 200, {{"status", "ok"}});
}

void newVersion(SocialTestService& svc, const MobileCall&, httplib::Response& res) {
    if (svc.applyFault("NewVersion", res)) return;
    SocialTestService::reply(res, 200, svc.withState([](SocialState& s) { return s.latestVersion; }));
}

// The picture of a uid: a flat colour of its own, 50 by 50.
void picture(SocialTestService& svc, const httplib::Request& req, httplib::Response& res) {
    const std::string uid = req.matches.size() > 1 ? req.matches[1].str() : std::string();
    // Takes the fault itself instead of calling applyFault(), because picture faults differ. Kinds
    // not listed here, such as Http5xx, are used up and the normal picture follows.
    switch (svc.takeFault("picture")) {
        case SocialTestService::Fault::NoReply:
            svc.hangUntilStopped();
            res.status = 503;
            return;
        case SocialTestService::Fault::Missing:
            res.status = 404;
            res.set_content("no such picture", "text/plain");
            return;
        case SocialTestService::Fault::ZeroWide:
            res.set_content(zeroWidePng(), "image/png");
            return;
        case SocialTestService::Fault::Junk:
            res.set_content("GIF89a not really a picture", "image/png");
            return;
        case SocialTestService::Fault::Oversize:
            // 8 << 20 is 8388608 bytes, or 8 MiB.
            res.set_content(std::string(8u << 20, 'x'), "image/png");
            return;
        default:
            break;
    }
    const bool known = svc.withState([&](SocialState& s) {
        if (s.me.snUid == uid) return true;
        for (const auto& f : s.friends)
            if (f.snUid == uid) return true;
        return false;
    });
    if (!known) {
        res.status = 404;
        res.set_content("no such user", "text/plain");
        return;
    }
    // The low 24 bits of the hash become the colour under full alpha, so a uid keeps its colour
    // through a run. The hash may differ between standard libraries, so tests shouldn't expect a
    // fixed colour.
    const uint32_t h = static_cast<uint32_t>(std::hash<std::string>{}(uid));
    res.set_content(SocialTestService::pngOf(50, 50, 0xff000000u | (h & 0xffffffu)), "image/png");
}

}  // namespace

void installCoreSocialRoutes(SocialTestService& svc) {
    svc.onMobile("UserInfo", "*", &userInfo);
    svc.onMobile("PN", "PNSend", &pnSend);
    svc.onMobile("NewVersion", "GetLastestVersion", &newVersion);
    svc.onPage("GET", "/graph/([^/]+)/picture",
               [&svc](const httplib::Request& q, httplib::Response& r) { picture(svc, q, r); });
    // The feed stories' pictures under "app_url": the week's medals, a new
    // best, the default one.
    svc.onPage("GET", "/kalithmobile/(week_0[123]|new_high_score|congratulations)\\.png",
               [](const httplib::Request& q, httplib::Response& r) {
                   const std::string name = q.matches[1];
                   // The names other than the three weeks, "new_high_score" and "congratulations",
                   // share the last colour.
                   const uint32_t colour = name == "week_01"   ? 0xffF2C94Cu
                                           : name == "week_02" ? 0xffC9D1D9u
                                           : name == "week_03" ? 0xffC98A4Bu
                                                               : 0xff3FA34Du;
                   r.set_content(SocialTestService::pngOf(200, 200, colour), "image/png");
               });
}

}  // namespace qrxtest
