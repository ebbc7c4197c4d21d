#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "platform/io/AmfValue.h"

namespace platform {

class URLLoader;

/// Receives the answer of one remoting call: the result, or the server's
/// fault object (an "/onStatus" answer).
struct Responder {
    std::function<void(const AmfValue&)> result;
    std::function<void(const AmfValue&)> status;
};

/// A connection status notice ("netStatus"): code such as
/// "NetConnection.Call.Failed" and level "error".
class NetStatusEvent : public StatusEvent {
public:
    static constexpr const char* NET_STATUS = "netStatus";
    NetStatusEvent(std::string code_, std::string level_)
        : StatusEvent(NET_STATUS, std::move(code_), std::move(level_)) {}
    std::shared_ptr<Event> clone() const override { return std::make_shared<NetStatusEvent>(*this); }
};

/// The runtime's remoting connection: each call is one HTTP POST of an AMF
/// remoting packet (AMF3 object encoding, content type "application/x-amf")
/// to the connected gateway, answered on the loop thread.
///
/// Outcomes of a call: the responder's result or status (a fault from the
/// gateway); "ioError" when the transfer fails (no connection, HTTP status
/// 400 or above, time-out); "securityError" when the address is refused
/// (a scheme other than http or https); "netStatus" with
/// "NetConnection.Call.BadVersion" when the answer is no packet or holds no
/// answer to the call.
class NetConnection : public EventDispatcher {
public:
    NetConnection();
    ~NetConnection() override;

    /// Keeps the gateway address; calls go to it from now on.
    void connect(const std::string& url) { m_url = url; }
    const std::string& uri() const { return m_url; }
    bool connected() const { return !m_url.empty(); }
    /// Ends every call under way; no answer follows.
    void close();

    /// Starts one call of `command` ("Service.method") with the arguments.
    void call(const std::string& command, Responder responder, std::vector<AmfValue> args);
    /// Calls started and not answered yet.
    std::size_t pending() const { return m_pending.size(); }

    /// Bounds each call (ms of real time; 0 keeps the URL loader's default).
    int64_t timeoutMs = 0;

private:
    struct Pending {
        std::shared_ptr<URLLoader> loader;
        Responder responder;
    };
    void onComplete(int id);
    void onFailure(int id, const std::string& type, const std::string& text, int errorId);

    std::string m_url;
    int m_nextResponse = 0;
    std::map<int, Pending> m_pending;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace platform
