#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/net/URLRequest.h"

namespace platform {

class EventDispatcher;
class HttpExchange;
class NetworkPump;
class URLLoader;

/// One load under way for a URLLoader: an http(s) exchange run on one of
/// the pump's workers, a local file read, or a refusal delivered as an event.
/// The worker only records; events go out from advance(), on the polling
/// thread.
class NetTransfer : public std::enable_shared_from_this<NetTransfer> {
public:
    NetTransfer(URLLoader& owner, const URLRequest& request);
    ~NetTransfer();
    NetTransfer(const NetTransfer&) = delete;
    NetTransfer& operator=(const NetTransfer&) = delete;

    /// Registers with the pump (an http exchange goes to its workers).
    void start(NetworkPump& pump);
    /// Stops for good without an event (close(), the loader's end).
    void cancel();
    bool finished() const { return m_finished; }

private:
    friend class NetworkPump;
    enum class Kind { Http, File, Refused };
    void setupHttp(const URLRequest& r);
    void advance(int64_t now);
    void advanceFile();
    void finish();
    void releaseHttp();

    URLLoader* m_owner;
    std::shared_ptr<EventDispatcher> m_keepAlive;
    NetworkPump* m_pump = nullptr;
    Kind m_kind = Kind::Http;
    std::string m_url;
    std::string m_path;            // File: its path, or below m_base when m_inApplication
    bool m_inApplication = false;  // a File inside the application folder
    std::filesystem::path m_base;  // the application folder when the load began
    std::string m_refusal;         // Refused: the text of the security error
    const char* m_refusalType = nullptr;
    std::shared_ptr<HttpExchange> m_http;
    int64_t m_deadline = -1;  // deadline clock ms; -1: none
    int64_t m_idleMs = 0;     // <= 0: no idle bound
    int64_t m_lastByte = 0;   // deadline clock ms of the last header or body bytes
    uint64_t m_maxBytes = 0;
    bool m_followRedirects = true;
    bool m_openSent = false;
    bool m_finished = false;
};

}  // namespace platform
