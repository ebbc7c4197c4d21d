#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/URLRequest.h"

namespace httplib {
struct Response;
}

namespace platform {

/// Raised by workers whenever an exchange has news; the pump's wait wakes on it.
class HttpNews {
public:
    void raise();
    /// Waits up to `ms` unless news came since the last clear().
    void wait(int ms);
    void clear();

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_raised = false;
};

/// One http(s) request and its answer, run with blocking calls on a worker
/// thread (following redirects itself) while the game's thread reads what
/// has arrived so far. Everything the worker records is under one lock.
class HttpExchange {
public:
    enum class Failure { None, Io, Security };
    /// What the worker has recorded, taken by the game's thread in one go.
    struct Snapshot {
        int code = 0;
        bool headersDone = false;
        std::vector<URLRequestHeader> headers;  // set while headersDone
        std::string effectiveUrl;
        std::string body;  // bytes since the last take
        uint64_t received = 0;
        int64_t contentLength = -1;
        bool activity = false;  // bytes or headers since the last take
        bool done = false;
        bool tooLarge = false;
        Failure failure = Failure::None;
        std::string failureText;
    };

    struct Setup {
        std::string url;
        std::string method;
        std::vector<URLRequestHeader> headers;  // in the order sent
        std::string body;
        bool sendBody = false;
        bool followRedirects = true;
        uint64_t maxBytes = 0;
    };

    HttpExchange(Setup setup, std::shared_ptr<HttpNews> news);
    ~HttpExchange();
    HttpExchange(const HttpExchange&) = delete;
    HttpExchange& operator=(const HttpExchange&) = delete;

    /// Worker thread: runs the request to its end (or its cancellation).
    void run();
    /// Game thread: no news follows; a connection under way is shut down.
    void cancel();
    /// Game thread: what arrived, moving the body bytes and headers out.
    Snapshot take();

private:
    /// Called with each socket before it connects (the worker's thread).
    void adoptSocket(int fd);
    void dropSocket();
    bool onHead(const httplib::Response& res, bool& redirecting, std::string& location);
    bool onBody(const char* data, size_t n);
    void fail(Failure kind, std::string text);

    const Setup m_setup;
    const std::shared_ptr<HttpNews> m_news;
    std::mutex m_mutex;
    Snapshot m_state;
    bool m_cancelled = false;
    int m_socket = -1;  // a duplicate of the connection's socket: shutting it down ends the transfer
};

/// A few threads, started as requests come, that run exchanges one each.
/// Exchanges beyond the last thread wait for one to come free.
class HttpWorkers {
public:
    HttpWorkers();
    ~HttpWorkers();
    HttpWorkers(const HttpWorkers&) = delete;
    HttpWorkers& operator=(const HttpWorkers&) = delete;
    void submit(std::shared_ptr<HttpExchange> exchange);

private:
    struct Shared;
    static void work(const std::shared_ptr<Shared>& shared);
    std::shared_ptr<Shared> m_shared;
    std::vector<std::thread> m_threads;
};

}  // namespace platform
