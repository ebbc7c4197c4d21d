#include "platform/net/HttpExchange.h"

#include <httplib.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>

#include "platform/codec/Uri.h"

namespace platform {

namespace {

constexpr int kMaxRedirects = 10;
constexpr size_t kMaxThreads = 8;
// The game's thread bounds every transfer on its own clock and shuts the
// socket down when one runs out: the library's bounds only catch a socket
// nobody waits for any more.
constexpr time_t kConnectSeconds = 300;
constexpr time_t kReadSeconds = 24 * 3600;

bool sameName(const std::string& a, const char* b) {
    return std::equal(a.begin(), a.end(), b, b + std::char_traits<char>::length(b),
                      [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == std::tolower(y); });
}

/// Whether a redirect's Location names a scheme other than http(s), the
/// scheme read as Uri::parse reads it; a relative location keeps the
/// request's own.
bool leavesHttp(const std::string& location) {
    const std::string head = location.substr(0, location.find_first_of("/?#"));
    auto uri = Uri::parse(head);
    if (!uri) return head.find(':') != std::string::npos;
    return !uri->scheme.empty() && uri->scheme != "http" && uri->scheme != "https";
}

/// Drops "." and ".." segments of an absolute path.
std::string withoutDots(const std::string& path) {
    std::vector<std::string> parts;
    size_t i = 1;
    while (i <= path.size()) {
        const size_t slash = std::min(path.find('/', i), path.size());
        std::string seg = path.substr(i, slash - i);
        const bool last = slash == path.size();
        if (seg == "..") {
            if (!parts.empty()) parts.pop_back();
            if (last) parts.emplace_back();
        } else if (seg == ".") {
            if (last) parts.emplace_back();
        } else {
            parts.push_back(std::move(seg));
        }
        i = slash + 1;
    }
    std::string out;
    for (const auto& p : parts) out += "/" + p;
    return out.empty() ? "/" : out;
}

/// The URL a Location names, read against the URL that answered with it.
std::string resolve(const Uri& base, const std::string& location) {
    std::string loc = location.substr(0, location.find('#'));
    if (auto uri = Uri::parse(loc.substr(0, loc.find_first_of("/?"))); uri && !uri->scheme.empty()) return loc;
    const std::string origin = base.scheme + "://" + base.authority;
    if (loc.rfind("//", 0) == 0) return base.scheme + ":" + loc;
    if (loc.empty()) return origin + base.path + (base.hasQuery ? "?" + base.query : "");
    if (loc[0] == '?') return origin + (base.path.empty() ? "/" : base.path) + loc;
    const size_t q = loc.find('?');
    std::string path = loc.substr(0, q);
    const std::string query = q == std::string::npos ? "" : loc.substr(q);
    if (path[0] != '/') {
        const std::string dir = base.path.substr(0, base.path.rfind('/') + 1);
        path = (dir.empty() ? "/" : dir) + path;
    }
    return origin + withoutDots(path) + query;
}

/// The request target as it goes on the wire: bytes a URL may not carry
/// raw are escaped, the rest stays as the caller wrote it.
std::string target(const Uri& uri) {
    std::string raw = (uri.path.empty() ? std::string("/") : uri.path) + (uri.hasQuery ? "?" + uri.query : "");
    std::string out;
    static const char* hex = "0123456789ABCDEF";
    for (unsigned char c : raw) {
        if (c <= 0x20 || c >= 0x7f) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

/// Headers the library (or the exchange) looks for before adding its own:
/// these go in as they are. The library keeps the others sorted by name, so they travel
/// as one entry whose value carries the rest, each on its own line, in the
/// caller's order (none holds a line break: the transfer refused those).
httplib::Headers wireHeaders(const std::vector<URLRequestHeader>& headers) {
    static const char* const own[] = {"Host",       "Accept",       "Accept-Encoding", "User-Agent",
                                      "Connection", "Content-Type", "Content-Length"};
    httplib::Headers out;
    std::string firstName, rest;
    for (const auto& h : headers) {
        if (std::any_of(std::begin(own), std::end(own), [&](const char* n) { return sameName(h.name, n); })) {
            out.emplace(h.name, h.value);
        } else if (firstName.empty()) {
            firstName = h.name;
            rest = h.value;
        } else {
            rest += "\r\n" + h.name + ": " + h.value;
        }
    }
    if (!firstName.empty()) out.emplace(firstName, rest);
    return out;
}

std::string describe(httplib::Error e) {
    switch (e) {
        case httplib::Error::Connection:
            return "Could not connect to the server";
        case httplib::Error::BindIPAddress:
            return "Could not bind the local address";
        case httplib::Error::Read:
            return "Failure receiving the answer";
        case httplib::Error::Write:
            return "Failure sending the request";
        case httplib::Error::ExceedRedirectCount:
            return "Too many redirects";
        case httplib::Error::Canceled:
            return "Transfer aborted";
        case httplib::Error::SSLConnection:
            return "TLS connection failed";
        case httplib::Error::SSLLoadingCerts:
            return "Certificate authorities could not be loaded";
        case httplib::Error::SSLServerVerification:
            return "Server certificate refused";
        case httplib::Error::Compression:
            return "Answer could not be decoded";
        case httplib::Error::ConnectionTimeout:
            return "Connection timed out";
        default:
            return "Transfer failed";
    }
}

/// "http:/host/x" and "http:host/x" name the host as "http://host/x" does.
std::string withAuthority(const std::string& url) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos || url.compare(colon, 3, "://") == 0) return url;
    const size_t rest = url.find_first_not_of('/', colon + 1);
    return url.substr(0, colon) + "://" + (rest == std::string::npos ? "" : url.substr(rest));
}

/// "localhost" and names under it: this machine (RFC 6761), answered here
/// rather than by a resolver that may not list them (a bare system has no
/// hosts file).
bool namesThisMachine(const std::string& host) {
    std::string h(host.size(), '\0');
    std::transform(host.begin(), host.end(), h.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!h.empty() && h.back() == '.') h.pop_back();
    return h == "localhost" || (h.size() > 10 && h.compare(h.size() - 10, 10, ".localhost") == 0);
}

bool isRedirect(int code) { return code == 301 || code == 302 || code == 303 || code == 307 || code == 308; }

}  // namespace

void HttpNews::raise() {
    {
        std::lock_guard lock(m_mutex);
        m_raised = true;
    }
    m_cv.notify_all();
}

void HttpNews::wait(int ms) {
    std::unique_lock lock(m_mutex);
    m_cv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_raised; });
}

void HttpNews::clear() {
    std::lock_guard lock(m_mutex);
    m_raised = false;
}

HttpExchange::HttpExchange(Setup setup, std::shared_ptr<HttpNews> news)
    : m_setup(std::move(setup)), m_news(std::move(news)) {
    m_state.effectiveUrl = m_setup.url;
}

HttpExchange::~HttpExchange() { dropSocket(); }

void HttpExchange::cancel() {
    std::lock_guard lock(m_mutex);
    m_cancelled = true;
    if (m_socket >= 0) ::shutdown(m_socket, SHUT_RDWR);
}

HttpExchange::Snapshot HttpExchange::take() {
    std::lock_guard lock(m_mutex);
    std::string body = std::move(m_state.body);  // moved, not copied: a download's bytes pass through here
    m_state.body.clear();
    Snapshot s = m_state;
    s.body = std::move(body);
    m_state.activity = false;
    return s;
}

void HttpExchange::adoptSocket(int fd) {
    std::lock_guard lock(m_mutex);
    if (m_cancelled) {
        ::shutdown(fd, SHUT_RDWR);  // the connect fails at once
        return;
    }
    if (m_socket >= 0) ::close(m_socket);
    // A duplicate, ours until we close it: shutting it down reaches the
    // library's socket, and its number cannot be taken by another socket
    // while the game's thread may still shut it down.
    m_socket = ::dup(fd);
}

void HttpExchange::dropSocket() {
    std::lock_guard lock(m_mutex);
    if (m_socket >= 0) ::close(m_socket);
    m_socket = -1;
}

void HttpExchange::fail(Failure kind, std::string text) {
    {
        std::lock_guard lock(m_mutex);
        if (m_cancelled) return;
        m_state.failure = kind;
        m_state.failureText = std::move(text);
        m_state.done = true;
    }
    m_news->raise();
}

bool HttpExchange::onHead(const httplib::Response& res, bool& redirecting, std::string& location) {
    {
        std::lock_guard lock(m_mutex);
        if (m_cancelled) return false;
        m_state.code = res.status;
        m_state.activity = true;
        m_state.headers.clear();
        for (const auto& [name, value] : res.headers) m_state.headers.push_back({name, value});
        location = res.get_header_value("Location");
        redirecting = m_setup.followRedirects && isRedirect(res.status) && !location.empty();
        // A redirect that leaves http(s) shows its own answer's headers before it is refused.
        if (!redirecting || leavesHttp(location)) m_state.headersDone = true;
        const auto length = res.get_header_value("Content-Length");
        m_state.contentLength = -1;
        if (!length.empty() &&
            std::all_of(length.begin(), length.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
            m_state.contentLength = static_cast<int64_t>(std::strtoull(length.c_str(), nullptr, 10));
    }
    m_news->raise();
    return true;
}

bool HttpExchange::onBody(const char* data, size_t n) {
    bool more = true;
    {
        std::lock_guard lock(m_mutex);
        if (m_cancelled) return false;
        if (m_state.received + n > m_setup.maxBytes) {
            m_state.tooLarge = true;
            m_state.done = true;
            more = false;  // aborts the transfer
        } else {
            m_state.headersDone = true;
            m_state.activity = true;
            m_state.body.append(data, n);
            m_state.received += n;
        }
    }
    m_news->raise();
    return more;
}

void HttpExchange::run() {
    std::string url = m_setup.url;
    std::string method = m_setup.method;
    bool sendBody = m_setup.sendBody;
    for (int hops = 0;; ++hops) {
        {
            std::lock_guard lock(m_mutex);
            if (m_cancelled) return;
        }
        auto uri = Uri::parse(withAuthority(url));
        if (!uri || uri->host.empty() || (uri->scheme != "http" && uri->scheme != "https"))
            return fail(Failure::Io, "Invalid URL");
        const bool tls = uri->scheme == "https";
        std::string host = uri->host;
        if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
        const int port = uri->port.value_or(tls ? 443 : 80);
        std::unique_ptr<httplib::ClientImpl> client;
        if (tls) {
            // Certificates are checked against the system's authorities and the host's name.
            auto ssl = std::make_unique<httplib::SSLClient>(host, port);
            ssl->enable_server_certificate_verification(true);
            client = std::move(ssl);
        } else {
            client = std::make_unique<httplib::ClientImpl>(host, port);
        }
        if (namesThisMachine(host)) client->set_hostname_addr_map({{host, "127.0.0.1"}});
        client->set_socket_options([this](int fd) { adoptSocket(fd); });
        client->set_connection_timeout(kConnectSeconds);
        client->set_read_timeout(kReadSeconds);
        client->set_write_timeout(kReadSeconds);
        client->set_follow_location(false);
        client->set_url_encode(false);
        client->set_keep_alive(false);

        httplib::Request req;
        req.method = method;
        req.path = target(*uri);
        req.headers = wireHeaders(m_setup.headers);
        if (!req.has_header("Accept-Encoding")) req.headers.emplace("Accept-Encoding", "gzip, deflate, br");
        if (sendBody) req.body = m_setup.body;
        bool redirecting = false;
        std::string location;
        bool headSeen = false;
        req.response_handler = [&](const httplib::Response& res) {
            headSeen = true;
            return onHead(res, redirecting, location);
        };
        req.content_receiver = [&](const char* data, size_t n, uint64_t, uint64_t) {
            return redirecting || onBody(data, n);
        };
        httplib::Response res;
        httplib::Error error = httplib::Error::Success;
        const bool ok = client->send(req, res, error);
        client.reset();
        dropSocket();
        {
            std::lock_guard lock(m_mutex);
            if (m_cancelled || m_state.tooLarge) return;
        }
        if (!ok) {
            const bool security =
                error == httplib::Error::SSLServerVerification || error == httplib::Error::SSLLoadingCerts;
            return fail(security ? Failure::Security : Failure::Io, describe(error));
        }
        // The library hands no head to the handler for an answer without a body (204, HEAD).
        if (!headSeen && !onHead(res, redirecting, location)) return;
        if (!redirecting) {
            {
                std::lock_guard lock(m_mutex);
                m_state.headersDone = true;
                m_state.done = true;
            }
            m_news->raise();
            return;
        }
        if (leavesHttp(location)) return fail(Failure::Security, "Redirect to a scheme other than http(s) refused");
        if (hops + 1 > kMaxRedirects) return fail(Failure::Io, "Too many redirects");
        url = resolve(*uri, location);
        {
            std::lock_guard lock(m_mutex);
            m_state.effectiveUrl = url;
        }
        // As browsers do: a 303 asks again with GET, and so do 301 and 302 after a POST.
        if ((res.status == 303 && method != "HEAD") || ((res.status == 301 || res.status == 302) && method == "POST")) {
            method = "GET";
            sendBody = false;
        }
    }
}

struct HttpWorkers::Shared {
    std::mutex mutex;
    std::condition_variable work;
    std::condition_variable gone;
    std::deque<std::shared_ptr<HttpExchange>> queue;
    size_t idle = 0;
    size_t live = 0;
    bool stopping = false;
};

HttpWorkers::HttpWorkers() : m_shared(std::make_shared<Shared>()) {}

HttpWorkers::~HttpWorkers() {
    std::unique_lock lock(m_shared->mutex);
    m_shared->stopping = true;
    m_shared->queue.clear();
    m_shared->work.notify_all();
    // Cancelled exchanges end at once; one still resolving a name or
    // connecting is left to finish on its own rather than hold up the exit.
    const bool ended = m_shared->gone.wait_for(lock, std::chrono::seconds(2), [this] { return m_shared->live == 0; });
    lock.unlock();
    for (auto& t : m_threads) {
        if (ended)
            t.join();
        else
            t.detach();
    }
}

void HttpWorkers::submit(std::shared_ptr<HttpExchange> exchange) {
    std::lock_guard lock(m_shared->mutex);
    m_shared->queue.push_back(std::move(exchange));
    if (m_shared->idle < m_shared->queue.size() && m_threads.size() < kMaxThreads) {
        ++m_shared->live;
        m_threads.emplace_back([shared = m_shared] { work(shared); });
    } else {
        m_shared->work.notify_one();
    }
}

void HttpWorkers::work(const std::shared_ptr<Shared>& shared) {
    // A write to a closed connection fails with EPIPE here instead of ending the process.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    std::unique_lock lock(shared->mutex);
    for (;;) {
        ++shared->idle;
        shared->work.wait(lock, [&] { return shared->stopping || !shared->queue.empty(); });
        --shared->idle;
        if (shared->stopping) break;
        auto exchange = std::move(shared->queue.front());
        shared->queue.pop_front();
        lock.unlock();
        exchange->run();
        exchange.reset();
        lock.lock();
    }
    --shared->live;
    shared->gone.notify_all();
}

}  // namespace platform
