/*
 * Plays a form-based HTTP service for tests: one POST route takes every request under a path
 * prefix, checks an MD5 signature header and picks the action from two form fields. The test
 * thread sets the mode, sessions and canned replies and reads back what arrived, while handlers
 * run on the server's threads, so one mutex guards that shared state. The mode is looked at first
 * and can replace the answer altogether; only the normal mode goes on to the signature and the
 * actions.
 */
#include "support/MobileServiceDouble.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/codec/Md5.h"
#include "platform/net/URLVariables.h"

namespace qrxtest {

MobileServiceDouble::MobileServiceDouble(std::string appConstant) : m_constant(std::move(appConstant)) {
    // The path after the prefix is not looked at; the fields in the body decide.
    m_server.on("POST", "/kalithmobile/.*", [this](const httplib::Request& q, httplib::Response& r) { handle(q, r); });
}

std::string MobileServiceDouble::refusedUrl() {
    // Bind a port, then close it: nothing listens there afterwards.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t len = sizeof a;
    // Stays in the URL when no port could be bound and read back.
    int port = 1;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    if (fd >= 0) ::close(fd);
    return "http://127.0.0.1:" + std::to_string(port) + "/kalithmobile/";
}

void MobileServiceDouble::setMode(Mode m) {
    std::lock_guard<std::mutex> l(m_mutex);
    m_mode = m;
}
void MobileServiceDouble::bindSession(const std::string& userKey, const std::string& qid) {
    std::lock_guard<std::mutex> l(m_mutex);
    // Binding a key again replaces its earlier qid.
    m_sessions[userKey] = qid;
}
void MobileServiceDouble::setLatestVersion(Json data) {
    std::lock_guard<std::mutex> l(m_mutex);
    m_version = std::move(data);
}
void MobileServiceDouble::setSupportReply(int status, std::string body) {
    std::lock_guard<std::mutex> l(m_mutex);
    m_supportStatus = status;
    m_supportBody = std::move(body);
}
std::vector<MobileServiceDouble::Seen> MobileServiceDouble::seen() const {
    std::lock_guard<std::mutex> l(m_mutex);
    return m_seen;
}
std::vector<MobileServiceDouble::Json> MobileServiceDouble::pushes() const {
    std::lock_guard<std::mutex> l(m_mutex);
    return m_pushes;
}

void MobileServiceDouble::handle(const httplib::Request& req, httplib::Response& res) {
    Seen s;
    s.body = req.body;
    s.userKey = req.get_header_value("X-USER-KEY");
    s.device = req.get_header_value("X-USER-DEVICE");
    const std::string sig = req.get_header_value("X-USER-SECUREHASH");
    // Hashes the body as received, before form decoding, then the key, then the constant: "a=1",
    // "K" and "C" give the MD5 of "a=1KC". A missing header reads as empty and fails.
    s.signatureOk = !sig.empty() && sig == platform::Md5::hex(req.body + s.userKey + m_constant);
    platform::URLVariables form(req.body);
    s.form = Json::object();
    for (const auto& [k, v] : form.pairs()) s.form[k] = v;
    // A missing field becomes "", which matches no action and ends in the 404.
    s.controller = form.get("_c").value_or("");
    s.action = form.get("action").value_or("");
    Mode mode;
    {
        std::lock_guard<std::mutex> l(m_mutex);
        // Copied so that the mutex is not held through a hang, and a setMode() during handling
        // affects later requests only.
        mode = m_mode;
        // A hanging request is seen while it hangs.
        if (mode == Mode::Hang) m_seen.push_back(s);
    }
    // Any other is seen once handled: whoever waits for it to be seen then
    // finds what it did (a push recorded or refused) already done.
    struct SeenOnReturn {
        MobileServiceDouble& d;
        const Seen& s;
        bool on;
        ~SeenOnReturn() {
            if (!on) return;
            // The locks taken in the branches below sit in inner scopes and are released before
            // this runs. One held at function level would deadlock here, as std::mutex is not
            // recursive.
            std::lock_guard<std::mutex> l(d.m_mutex);
            d.m_seen.push_back(s);
        }
    } seenOnReturn{*this, s, mode != Mode::Hang};
    switch (mode) {
        case Mode::Empty:
            res.set_content("", "application/json");
            return;
        case Mode::Null:
            res.set_content("null", "application/json");
            return;
        case Mode::Html:
            res.set_content("<html><body>Service Unavailable</body></html>", "text/html");
            return;
        case Mode::Hang:
            // Up to a minute, ending early when the server stops.
            m_server.sleepFor(60000);
            return;
        case Mode::Normal:
            break;
    }
    auto reply = [&](int status, const Json& j) {
        res.status = status;
        res.set_content(j.dump(), "application/json");
    };
    // Checked before any action, so a request refused here changes nothing but the seen list.
    if (!s.signatureOk || form.get("_t").value_or("") != "json") return reply(403, {{"error", "bad signature"}});
    if (s.controller == "PN" && s.action == "PNSend") {
        std::lock_guard<std::mutex> l(m_mutex);
        auto it = m_sessions.find(s.userKey);
        // With key "k1" bound to "7", a senderqid of "7" is accepted, while "8" or an unbound key
        // gets the 403. Refusing before the push is stored keeps pushes() to accepted ones.
        if (it == m_sessions.end() || it->second != s.form.value("senderqid", ""))
            return reply(403, {{"error", "sender does not match the session"}});
        m_pushes.push_back({{"senderqid", s.form.value("senderqid", "")},
                            {"receiverqids", s.form.value("receiverqids", "")},
                            {"pntype", s.form.value("pntype", "")},
                            {"body", s.form.value("body", "")}});
        return reply(200, {{"status", "ok"}});
    }
    if (s.controller == "NewVersion" && s.action == "GetLastestVersion") {
        // Held until the JSON is dumped, since the test thread may replace it meanwhile.
        std::lock_guard<std::mutex> l(m_mutex);
        return reply(200, m_version);
    }
    if (s.controller == "UserInfo" && s.action == "GetCSLink") {
        std::lock_guard<std::mutex> l(m_mutex);
        res.status = m_supportStatus;
        // Sent as the text stands, bypassing reply(), so a test can also serve a body that is not
        // valid JSON.
        res.set_content(m_supportBody, "application/json");
        return;
    }
    reply(404, {{"error", "no such action"}});
}

}  // namespace qrxtest
