/*
 * Plays the browser edition's game server: send keys, friend lists, gateway calls, statistics and
 * error posts, and pictures, all answered from one seed. install() mounts the handlers on a
 * server, and they run on that server's threads while the test sets faults and reads records, so
 * the shared state sits behind one mutex. The key and friends handlers record the call, apply a
 * pending fault, then check the signed parameters before they answer. The server must stop before
 * this object goes.
 */
#include "support/WebRoutes.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "support/SocialTestService.h"

namespace qrxtest {

namespace {
// Brings values to plain text for comparison: the number 1 from a JSON body equals the "1" of a
// query string, and null equals an empty string.
std::string asText(const nlohmann::ordered_json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return "";
    return v.dump();
}
}  // namespace

// Friends are numbered from 2001, odd ones "M" and even ones "F", and every third does not play.
// With three friends, 2001 and 2002 play and 2003 does not.
WebRoutes::Seed WebRoutes::defaultSeed(int friends) {
    Seed s;
    s.me = {"1001", "Pat Digger", "Pat", "F", true};
    for (int i = 1; i <= friends; ++i) {
        const std::string n = std::to_string(i);
        s.friends.push_back({std::to_string(2000 + i), "Friend " + n, "F" + n, i % 2 ? "M" : "F", i % 3 != 0});
    }
    // The tag holds characters with a meaning in URLs, so a client that does not escape them in
    // the query fails signedOk().
    s.signedParams = Json{{"qyUid", "1001"},
                          {"qySnid", "1"},
                          {"qyTime", "1798675200"},
                          {"qyTag", "a&b=c+d#e f"},
                          {"qySig", "5f3c9a7e21d04b88"}};
    return s;
}

WebRoutes::WebRoutes(Seed seed) : m_seed(std::move(seed)) {
    // filterGroups() ignores the type, so the four types start with equal groups until
    // setFilterGroups() replaces one.
    for (const char* t : {"gift", "invite", "preselected_gift", "preselected_invite"}) m_filters[t] = filterGroups(t);
    m_feed = Json{{"feed", {{"name", "A post"}, {"caption", "caption"}, {"auto_publish", true}}}, {"id", 1}};
    m_gateway.onCall("DataServicesService.filterMFS", [this](const Json& call) {
        std::lock_guard<std::mutex> l(m_mutex);
        const Json params = call.value("params", Json::array());
        m_filterCalls.push_back(params);
        // The filter type is the second parameter; a missing or unknown type gets an empty list,
        // not an error.
        const std::string type = params.is_array() && params.size() > 1 ? asText(params[1]) : "";
        const auto it = m_filters.find(type);
        return Json{{"errorType", 0}, {"errorData", ""}, {"data", it == m_filters.end() ? Json::array() : it->second}};
    });
    m_gateway.onCall("FeedService.streamPublish", [this](const Json& call) {
        std::lock_guard<std::mutex> l(m_mutex);
        m_feedCalls.push_back(call.value("params", Json::array()));
        return Json{{"errorType", 0}, {"errorData", ""}, {"data", m_feed}};
    });
}

WebRoutes::~WebRoutes() {
    // A server still serving would run these handlers on freed state: a crash
    // one run in many. Fail every run instead, at the fixture that has it.
    for (const auto& mount : m_mounts) {
        // An expired pointer means the server is already gone, which is as good as stopped.
        const auto serving = mount.lock();
        if (serving && serving->load()) {
            std::fprintf(stderr, "WebRoutes destroyed while the server it is mounted on still serves: stop it first\n");
            std::abort();
        }
    }
}

WebRoutes::Json WebRoutes::pageUser(const WebUser& u) const {
    return Json{{"qid", u.qid},
                {"name", u.name},
                {"first_name", u.firstName},
                {"sex", u.sex},
                {"pic_square", m_picPath + u.qid + "/picture"}};
}

// Takes no lock, because the friends handler calls it with the mutex held. The picture addresses
// follow the latest install().
WebRoutes::Json WebRoutes::friendsAnswer() const {
    Json ids = Json::array(), all = Json::array();
    for (const auto& f : m_seed.friends) {
        if (f.plays) ids.push_back(f.qid);
        all.push_back(pageUser(f));
    }
    return Json{{"appFriendIds", ids}, {"allFriends", all}};
}

WebRoutes::Json WebRoutes::filterGroups(const std::string&) const {
    Json all = Json::array(), likes = Json::array(), playing = Json::array();
    for (const auto& f : m_seed.friends) {
        // Each friend lands in exactly one of the two smaller groups, so together they make up
        // "AllFriends".
        all.push_back(f.qid);
        (f.plays ? playing : likes).push_back(f.qid);
    }
    return Json::array({Json{{"name", "AllFriends"}, {"qids", all}}, Json{{"name", "LikesGames"}, {"qids", likes}},
                        Json{{"name", "KalithFriends"}, {"qids", playing}}});
}

void WebRoutes::inject(const std::string& operation, Fault fault, int times, int delayMs) {
    std::lock_guard<std::mutex> l(m_mutex);
    // Replaces what was pending for the operation; faults do not queue up.
    m_faults[operation] = Pending{fault, times, delayMs};
}

void WebRoutes::setFilterGroups(const std::string& type, Json groups) {
    std::lock_guard<std::mutex> l(m_mutex);
    m_filters[type] = std::move(groups);
}

void WebRoutes::setFixedKey(std::string key) {
    std::lock_guard<std::mutex> l(m_mutex);
    m_fixedKey = std::move(key);
}

void WebRoutes::setFeed(Json feed) {
    std::lock_guard<std::mutex> l(m_mutex);
    m_feed = std::move(feed);
}

// Uses up one of the injected times per call: with times = 1 the first request gets the fault and
// the second Fault::None. delayMs is written only when a fault is returned.
WebRoutes::Fault WebRoutes::take(const std::string& op, int& delayMs) {
    std::lock_guard<std::mutex> l(m_mutex);
    auto it = m_faults.find(op);
    if (it == m_faults.end() || it->second.times <= 0) return Fault::None;
    --it->second.times;
    delayMs = it->second.delayMs;
    return it->second.fault;
}

// Each seeded parameter must be present with the same text. Extra ones are ignored, which lets the
// key query carry its category as well.
bool WebRoutes::signedOk(const Json& got) const {
    if (!got.is_object()) return false;
    for (const auto& [k, v] : m_seed.signedParams.items()) {
        const auto it = got.find(k);
        if (it == got.end() || asText(*it) != asText(v)) return false;
    }
    return true;
}

// Returns true when the answer is complete. Delay returns false after its wait, so the request is
// still answered normally, only late.
bool WebRoutes::applyFault(Fault f, int delayMs, LoopbackServer& server, httplib::Response& res) {
    switch (f) {
        case Fault::None:
            return false;
        case Fault::Delay:
            server.sleepFor(delayMs);
            return false;
        case Fault::Closed:
            // Announces 4096 bytes, sends the 17 of the opening fragment, then returns false at
            // the next offset, so the connection ends in the middle of the body.
            res.set_content_provider(4096, "application/json", [](size_t offset, size_t, httplib::DataSink& sink) {
                static const std::string part = R"({"appFriendIds":[)";
                if (offset == 0) sink.write(part.data(), part.size());
                return offset == 0;
            });
            return true;
        case Fault::NotJson:
            res.set_content("<html><body>maintenance</body></html>", "text/html");
            return true;
        case Fault::Falsy:
            // Valid JSON, so parsing succeeds, but the client gets no object to read from.
            res.set_content("null", "application/json");
            return true;
        case Fault::Status500:
            res.status = 500;
            res.set_content("server error", "text/plain");
            return true;
    }
    return false;
}

// The paths go in front of the route patterns as they are, so each needs its closing slash. With
// several mounts, pictures point to the last one.
void WebRoutes::install(LoopbackServer& server, const std::string& snPath, const std::string& appPath,
                        const std::string& picPath) {
    {
        std::lock_guard<std::mutex> l(m_mutex);
        m_picPath = server.url(picPath);
        m_mounts.push_back(server.servingFlag());
    }
    LoopbackServer* srv = &server;
    server.on("GET", snPath + "sendkey\\.json", [this, srv](const httplib::Request& req, httplib::Response& res) {
        Json got = Json::object();
        std::map<std::string, std::string> q;
        for (const auto& [k, v] : req.params) {
            q[k] = v;
            got[k] = v;
        }
        std::string raw;
        {
            // The lock ends with this block because take() locks the same mutex, and a delay must
            // not hold up other requests or the test.
            std::lock_guard<std::mutex> l(m_mutex);
            m_keyQueries.push_back(q);
        }
        int delay = 0;
        const Fault fault = take("sendkey", delay);
        if (applyFault(fault, delay, *srv, res)) return;
        std::lock_guard<std::mutex> l(m_mutex);
        // Checked after the fault, so an injected fault also reaches requests with bad parameters
        // and those are not counted as refused.
        if (!signedOk(got)) {
            ++m_refused;
            res.status = 403;
            res.set_content(R"({"error":"bad signed parameters"})", "application/json");
            return;
        }
        // The number comes from the keys issued so far: the first for category "gift" is
        // "sk1-gift", and refused queries use up no number. A fixed key is recorded on each issue
        // too.
        const std::string key =
            m_fixedKey.empty() ? "sk" + std::to_string(m_keys.size() + 1) + "-" + q["category"] : m_fixedKey;
        m_keys.push_back(key);
        res.set_content(Json{{"sendkey", key}}.dump(), "application/json");
    });
    server.on("POST", snPath + "friends\\.json", [this, srv](const httplib::Request& req, httplib::Response& res) {
        {
            std::lock_guard<std::mutex> l(m_mutex);
            ++m_friendsCalls;
        }
        int delay = 0;
        const Fault fault = take("friends", delay);
        if (applyFault(fault, delay, *srv, res)) return;
        const Json body = Json::parse(req.body, nullptr, false);
        std::lock_guard<std::mutex> l(m_mutex);
        // Missing signedParams become null, which signedOk() refuses like a wrong value.
        if (body.is_discarded() || !body.is_object() || !signedOk(body.value("signedParams", Json()))) {
            ++m_refused;
            res.status = 403;
            res.set_content(R"({"error":"bad signed parameters"})", "application/json");
            return;
        }
        res.set_content(friendsAnswer().dump(), "application/json");
    });
    server.on("POST", appPath + "flashservices/gateway\\.php",
              [this](const httplib::Request& req, httplib::Response& res) { m_gateway.serve(req, res); });
    server.on("POST", appPath + "record_stats\\.php", [this](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard<std::mutex> l(m_mutex);
        m_stats.push_back(req.body);
        res.set_content("ok", "text/plain");
    });
    server.on("POST", appPath + "record_error\\.php", [this](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard<std::mutex> l(m_mutex);
        m_errors.push_back(req.body);
        res.set_content("ok", "text/plain");
    });
    server.on("GET", picPath + "([0-9:]+)/picture", [](const httplib::Request& req, httplib::Response& res) {
        // Hashes the uid's characters into a colour with the top byte set to ff, so a uid gets the
        // same picture in every run. It uses no shared state and needs no lock.
        uint32_t h = 2166136261u;
        for (char c : req.matches[1].str()) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
        res.set_content(SocialTestService::pngOf(50, 50, 0xff000000u | (h & 0xffffffu)), "image/png");
    });
}

// Like the getters below, returns a copy made under the lock, so a test can read it while requests
// still arrive.
std::vector<std::map<std::string, std::string>> WebRoutes::sendKeyQueries() const {
    std::lock_guard<std::mutex> l(m_mutex);
    return m_keyQueries;
}

std::vector<std::string> WebRoutes::issuedKeys() const {
    std::lock_guard<std::mutex> l(m_mutex);
    return m_keys;
}

int WebRoutes::friendsCalls() const {
    std::lock_guard<std::mutex> l(m_mutex);
    return m_friendsCalls;
}

int WebRoutes::refusedCalls() const {
    std::lock_guard<std::mutex> l(m_mutex);
    return m_refused;
}

std::vector<std::string> WebRoutes::statsPosts() const {
    std::lock_guard<std::mutex> l(m_mutex);
    return m_stats;
}

std::vector<std::string> WebRoutes::errorPosts() const {
    std::lock_guard<std::mutex> l(m_mutex);
    return m_errors;
}

std::vector<WebRoutes::Json> WebRoutes::feedCalls() const {
    std::lock_guard<std::mutex> l(m_mutex);
    return m_feedCalls;
}

std::vector<WebRoutes::Json> WebRoutes::filterCalls() const {
    std::lock_guard<std::mutex> l(m_mutex);
    return m_filterCalls;
}

std::string WebRoutes::refusedUrl(const std::string& path) {
    // Bind a free port and let it go: nothing listens there afterwards.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname() then tells which port it was. If any step
    // fails, the address keeps port 1.
    a.sin_port = 0;
    int port = 1;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
        socklen_t len = sizeof a;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0) port = ntohs(a.sin_port);
    }
    if (fd >= 0) ::close(fd);
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

}  // namespace qrxtest
