#pragma once
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/LoopbackServer.h"

namespace qrxtest {

/// A remoting gateway on 127.0.0.1 that speaks the batch protocol: it
/// decodes each AMF remoting packet posted to "/app/flashservices/gateway.php",
/// records the batch (signed parameters, calls, retry count) and answers
/// {"errorType": 0, "data": [one result per call]} in an AMF3 packet.
///
/// Faults are scripted per batch, in order: a batch code (10, 26, 27, any
/// other), a per-call code for one function (28, 29), a data list of the
/// wrong length, an HTTP status, a remoting fault, or no reply at all (an
/// undefined body). Handlers run on the server's thread; everything is
/// guarded by one mutex.
class RemotingTestGateway {
public:
    using Json = nlohmann::ordered_json;
    struct Batch {
        std::string method;
        Json signedParams;
        Json calls;
        int retryCount = 0;
    };
    /// The per-call result of a call (its wire form).
    using CallHandler = std::function<Json(const Json& call)>;

    RemotingTestGateway();
    ~RemotingTestGateway();
    /// The application base address ("http://127.0.0.1:<port>/app/").
    std::string appUrl() const;

    /// Answers calls of `functionName`; the default answers {"errorType": 0, "data": {}}.
    void onCall(const std::string& functionName, CallHandler h);
    /// The next batch gets this batch-level code and errorData.
    void failNextBatch(int errorType, const std::string& errorData = "");
    /// The next `times` batches answer `code` for the first call of `functionName`.
    void callCodeNext(const std::string& functionName, int code, int times = 1);
    /// The next batch's data list has one result too many.
    void wrongLengthNext();
    /// The next `times` batches get this HTTP status and no packet.
    void httpStatusNext(int status, int times = 1);
    /// The next batch gets a remoting fault ("/onStatus").
    void remotingFaultNext();
    /// The next batch's body is undefined (no reply object).
    void noReplyNext();
    /// The next batch is answered with bytes that are no remoting packet.
    void garbageNext();
    /// Fields merged into the next successful reply ("qySig", "amfMaxWait", ...).
    void replyExtraNext(Json fields);

    /// Answers one gateway POST received by another server (a double that
    /// mounts the gateway under its own address).
    void serve(const httplib::Request& req, httplib::Response& res) { handle(req, res); }

    std::vector<Batch> batches() const;
    /// Its server, for pages beside the gateway under the same base.
    LoopbackServer& server() { return m_server; }
    std::size_t batchCount() const;

private:
    enum class Fault { None, BatchCode, CallCode, WrongLength, Http, Remoting, NoReply, Garbage };
    struct Script {
        Fault fault = Fault::None;
        int code = 0;
        std::string text;
        Json extra;
    };
    void handle(const httplib::Request& req, httplib::Response& res);

    LoopbackServer m_server;
    mutable std::mutex m_mutex;
    std::vector<Batch> m_batches;
    std::deque<Script> m_scripts;
    std::map<std::string, CallHandler> m_handlers;
};

}  // namespace qrxtest
