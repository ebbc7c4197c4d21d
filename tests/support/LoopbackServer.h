#pragma once
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace qrxtest {

/// A real HTTP server on 127.0.0.1 (an ephemeral port) running on its own
/// thread, with scriptable routes and a record of every request received.
///
///   LoopbackServer srv;
///   srv.reply("GET", "/hello", 200, "hi");
///   loader.load(URLRequest(srv.url("/hello")));
///
/// Handlers run on the server's threads: a handler that waits should use
/// sleepFor(), which returns early when the server stops.
class LoopbackServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
    struct Received {
        std::string method;
        std::string path;
        std::string query;  ///< as sent, without '?'
        std::string body;
        httplib::Headers headers;  ///< by name; equal names keep their order
    };

    /// `port` 0 takes any free port.
    explicit LoopbackServer(int port = 0);
    ~LoopbackServer();
    /// Stops serving and waits until every handler has returned; a double
    /// whose handlers read its own members calls it first in its destructor.
    void stop();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return m_port; }
    /// True until stop(): routes mounted from outside check it before they go.
    std::weak_ptr<const std::atomic<bool>> servingFlag() const { return m_serving; }
    /// "http://127.0.0.1:<port>" followed by `path`.
    std::string url(const std::string& path) const;

    /// Routes `method` ("GET", "POST", "PUT", "DELETE") on the path pattern (a regex) to `h`.
    /// Requests to routed paths are recorded (unrouted ones get a 404 and no record).
    void on(const std::string& method, const std::string& pattern, Handler h);
    /// A fixed answer.
    void reply(const std::string& method, const std::string& path, int status, std::string body,
               std::string contentType = "text/plain");
    /// Never answers (until the server stops).
    void hang(const std::string& method, const std::string& path);
    /// Declares `declared` bytes, sends `part` and then drops the connection.
    void drop(const std::string& method, const std::string& path, std::string part, size_t declared);
    /// Streams `chunks` with `gapMs` between them. When the client goes away
    /// mid-way the server counts a disconnect (see disconnects()).
    void slow(const std::string& method, const std::string& path, std::vector<std::string> chunks, int gapMs);

    /// Every routed answer waits `ms` first, as a slow network or a starved
    /// machine's service answers (0, the default: at once).
    void setAnswerDelay(int ms) { m_answerDelayMs.store(ms); }

    std::vector<Received> requests() const;
    size_t requestCount() const;
    int disconnects() const { return m_disconnects.load(); }

    /// Sleeps up to `ms` on a handler thread; false when the server is stopping.
    bool sleepFor(int ms);
    /// Polls `cond` every few ms for up to `timeoutMs` (test thread).
    static bool waitFor(const std::function<bool()>& cond, int timeoutMs);

private:
    void record(const httplib::Request& req);

    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    std::shared_ptr<std::atomic<bool>> m_serving = std::make_shared<std::atomic<bool>>(true);
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_stopping = false;
    std::vector<Received> m_requests;
    std::atomic<int> m_disconnects{0};
    std::atomic<int> m_answerDelayMs{0};
};

/// Stops `server` when it goes: declared after the state a test's handlers
/// capture, it ends those handlers before that state is destroyed.
class StopsFirst {
public:
    explicit StopsFirst(LoopbackServer& server) : m_server(server) {}
    ~StopsFirst() { m_server.stop(); }
    StopsFirst(const StopsFirst&) = delete;
    StopsFirst& operator=(const StopsFirst&) = delete;

private:
    LoopbackServer& m_server;
};

/// A bare TCP listener on 127.0.0.1 for what an HTTP library hides: it keeps
/// the raw bytes of each request (headers in wire order) and answers with a
/// scripted raw response, or closes without a word when that is empty.
class RawLoopbackServer {
public:
    explicit RawLoopbackServer(std::string rawResponse);
    ~RawLoopbackServer();
    RawLoopbackServer(const RawLoopbackServer&) = delete;
    RawLoopbackServer& operator=(const RawLoopbackServer&) = delete;
    int port() const { return m_port; }
    std::string url(const std::string& path) const;
    /// Raw requests received so far (head and body).
    std::vector<std::string> requests() const;

private:
    void run();
    int m_listen = -1;
    int m_port = 0;
    std::string m_response;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::vector<std::string> m_requests;
};

}  // namespace qrxtest
