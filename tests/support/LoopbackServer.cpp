/*
 * Serves scripted HTTP answers to tests over real loopback sockets, in two forms. The first wraps
 * httplib: fixed, hanging, dropping and slow routes all pass through on(), which records the
 * request and applies the answer delay before the route's own handler runs. Handler threads and
 * the test thread share the request list and the stopping flag under one mutex, and a condition
 * variable wakes sleeping handlers so that a stop can join. The second is a poll loop on a plain
 * socket that keeps a request's raw bytes and sends one canned response.
 */
#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace qrxtest {

LoopbackServer::LoopbackServer(int port) {
    // One request per connection: a client's next request has to connect again.
    m_server.set_keep_alive_max_count(1);
    // A fixed port that cannot be bound leaves -1 in m_port; port 0 lets the system choose.
    if (port > 0)
        m_port = m_server.bind_to_port("127.0.0.1", port) ? port : -1;
    else
        m_port = m_server.bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    // The socket is bound already, so early connections wait in its backlog.
    waitFor([this] { return m_server.is_running(); }, 2000);
}

LoopbackServer::~LoopbackServer() { stop(); }

// The order matters: sleeping handlers are released first, then the listener ends, then the thread
// is joined. A second call finds nothing to join, so the destructor may follow an explicit stop().
void LoopbackServer::stop() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the mutex sleepFor() waits with; otherwise a handler could test the flag, miss
        // the notify and sleep out its whole time.
        m_stopping = true;
    }
    m_cv.notify_all();
    m_server.stop();
    if (m_thread.joinable()) m_thread.join();
    // Cleared only after the join, so the flag still reads true while the last handlers finish.
    m_serving->store(false);
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

void LoopbackServer::on(const std::string& method, const std::string& pattern, Handler handler) {
    // Recorded here rather than before routing: only then has the body been read.
    auto h = [this, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
        record(req);
        // A delay cut short by stop() answers 503 and skips the route's handler; the request is
        // recorded all the same.
        if (const int delay = m_answerDelayMs.load(); delay > 0 && !sleepFor(delay)) {
            res.status = 503;
            return;
        }
        handler(req, res);
    };
    if (method == "GET") {
        m_server.Get(pattern, std::move(h));
    } else if (method == "POST") {
        m_server.Post(pattern, std::move(h));
    } else if (method == "PUT") {
        m_server.Put(pattern, std::move(h));
    } else if (method == "DELETE") {
        m_server.Delete(pattern, std::move(h));
    }
}

void LoopbackServer::reply(const std::string& method, const std::string& path, int status, std::string body,
                           std::string contentType) {
    // Captured by value: the handler outlives this call and answers every matching request with
    // the same text.
    on(method, path, [status, body = std::move(body), contentType](const httplib::Request&, httplib::Response& res) {
        res.status = status;
        res.set_content(body, contentType.c_str());
    });
}

void LoopbackServer::hang(const std::string& method, const std::string& path) {
    on(method, path, [this](const httplib::Request&, httplib::Response& res) {
        while (sleepFor(50)) {
        }
        res.status = 503;
    });
}

void LoopbackServer::drop(const std::string& method, const std::string& path, std::string part, size_t declared) {
    on(method, path, [part = std::move(part), declared](const httplib::Request&, httplib::Response& res) {
        // With a part of 3 bytes and 10 declared, the call at offset 0 writes the 3 and the call
        // at offset 3 returns false, so the client is left 7 short. The part must not be empty, or
        // the offset stays at 0.
        res.set_content_provider(declared, "application/octet-stream",
                                 [part](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset == 0) sink.write(part.data(), part.size());
                                     return offset == 0;  // false closes the connection
                                 });
    });
}

void LoopbackServer::slow(const std::string& method, const std::string& path, std::vector<std::string> chunks,
                          int gapMs) {
    on(method, path, [this, chunks = std::move(chunks), gapMs](const httplib::Request&, httplib::Response& res) {
        // One counter per request, so each client starts at the first chunk. It is shared because
        // the provider runs after this handler has returned, and its copies must advance the same
        // count.
        auto next = std::make_shared<size_t>(0);
        res.set_chunked_content_provider("application/octet-stream",
                                         [this, chunks, gapMs, next](size_t, httplib::DataSink& sink) {
                                             // The gap precedes every call but the first, the
                                             // closing one included: 3 chunks with a gap of 100 ms
                                             // take about 300 ms. A stop during a gap ends the
                                             // stream without counting a disconnect.
                                             if (*next > 0 && !sleepFor(gapMs)) return false;
                                             if (*next == chunks.size()) {
                                                 sink.done();
                                                 return true;
                                             }
                                             const auto& c = chunks[(*next)++];
                                             if (!sink.write(c.data(), c.size()) || !sink.is_writable()) {
                                                 ++m_disconnects;
                                                 return false;
                                             }
                                             return true;
                                         });
    });
}

void LoopbackServer::record(const httplib::Request& req) {
    Received r{req.method, req.path, {}, req.body, req.headers};
    // Cut from the raw target, so escapes stay as they are: "/a?x=1%202" gives "x=1%202".
    auto q = req.target.find('?');
    if (q != std::string::npos) r.query = req.target.substr(q + 1);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.push_back(std::move(r));
}

std::vector<LoopbackServer::Received> LoopbackServer::requests() const {
    // The caller gets a copy, which handlers recording further requests cannot change.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

size_t LoopbackServer::requestCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests.size();
}

bool LoopbackServer::sleepFor(int ms) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // The mutex is released while waiting, so other handlers can still record. The predicate
    // ignores spurious wake-ups and returns at once if the stop came first.
    m_cv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stopping; });
    return !m_stopping;
}

bool LoopbackServer::waitFor(const std::function<bool()>& cond, int timeoutMs) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The condition is tested before the clock, so a timeout of 0 still tests it once.
    while (!cond()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

RawLoopbackServer::RawLoopbackServer(std::string rawResponse) : m_response(std::move(rawResponse)) {
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(m_listen, 8);
    // Port 0 made the system pick one; it is read back here. The socket already listens before the
    // thread starts, so clients can connect as soon as the constructor returns.
    socklen_t len = sizeof addr;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    m_thread = std::thread([this] { run(); });
}

RawLoopbackServer::~RawLoopbackServer() {
    m_stop = true;
    // The loop sees the flag within one 20 ms poll. The listener is closed after the join because
    // the loop still polls it.
    if (m_thread.joinable()) m_thread.join();
    ::close(m_listen);
}

std::string RawLoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

std::vector<std::string> RawLoopbackServer::requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

// Takes one connection at a time; others wait in the listen backlog.
void RawLoopbackServer::run() {
    while (!m_stop) {
        pollfd p{m_listen, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        int c = ::accept(m_listen, nullptr, nullptr);
        if (c < 0) continue;
        std::string got;
        char buf[4096];
        // Read the head, then as much body as Content-Length declares.
        size_t want = std::string::npos;
        while (!m_stop && (want == std::string::npos || got.size() < want)) {
            pollfd q{c, POLLIN, 0};
            if (::poll(&q, 1, 20) <= 0) continue;
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            got.append(buf, static_cast<size_t>(n));
            // Searched in all the bytes so far, since the blank line may be split between two
            // reads.
            auto head = got.find("\r\n\r\n");
            if (head != std::string::npos && want == std::string::npos) {
                size_t body = 0;
                auto cl = got.find("Content-Length: ");
                // 16 is the length of "Content-Length: ", matched in exactly this spelling. A
                // match beyond the head belongs to the body and is ignored.
                if (cl != std::string::npos && cl < head) body = std::stoul(got.substr(cl + 16));
                // A head of 100 bytes with a declared length of 5 gives 100 + 4 + 5 = 109 bytes to
                // wait for.
                want = head + 4 + body;
            }
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Stored before the answer goes out, so a client holding its response finds the
            // request listed. A connection that closed early leaves whatever had arrived.
            m_requests.push_back(got);
        }
        // MSG_NOSIGNAL keeps a client that has already gone from ending the test process with
        // SIGPIPE.
        if (!m_response.empty()) (void)!::send(c, m_response.data(), m_response.size(), MSG_NOSIGNAL);
        ::close(c);
    }
}

}  // namespace qrxtest
