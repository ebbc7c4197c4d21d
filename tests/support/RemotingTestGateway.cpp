/*
 * Plays a Flash remoting gateway over loopback HTTP: handle() decodes an AMF packet, records its
 * batch of calls, and answers through registered per-function handlers. Scripted replies wait in a
 * queue, and a decoded batch takes one from the front, so they apply in the order the test added
 * them. One mutex guards handlers, scripts and batches between the server's handlers and the test.
 */
#include "support/RemotingTestGateway.h"

#include "platform/io/Amf0.h"

namespace qrxtest {

// The handlers read the scripts and batches below the server: stop it first.
RemotingTestGateway::~RemotingTestGateway() { m_server.stop(); }

RemotingTestGateway::RemotingTestGateway() {
    m_server.on("POST", "/app/flashservices/gateway.php",
                [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); });
}

std::string RemotingTestGateway::appUrl() const { return m_server.url("/app/"); }

void RemotingTestGateway::onCall(const std::string& functionName, CallHandler h) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Registering the same function again replaces its earlier handler.
    m_handlers[functionName] = std::move(h);
}

void RemotingTestGateway::failNextBatch(int errorType, const std::string& errorData) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scripts.push_back(Script{Fault::BatchCode, errorType, errorData, Json()});
}

void RemotingTestGateway::callCodeNext(const std::string& functionName, int code, int times) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Queues one script per batch, not per call. A batch that lacks the function still uses its
    // script up and is answered normally.
    for (int i = 0; i < times; ++i) m_scripts.push_back(Script{Fault::CallCode, code, functionName, Json()});
}

void RemotingTestGateway::wrongLengthNext() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scripts.push_back(Script{Fault::WrongLength, 0, "", Json()});
}

void RemotingTestGateway::httpStatusNext(int status, int times) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (int i = 0; i < times; ++i) m_scripts.push_back(Script{Fault::Http, status, "", Json()});
}

void RemotingTestGateway::remotingFaultNext() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scripts.push_back(Script{Fault::Remoting, 0, "", Json()});
}

void RemotingTestGateway::noReplyNext() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scripts.push_back(Script{Fault::NoReply, 0, "", Json()});
}

void RemotingTestGateway::garbageNext() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scripts.push_back(Script{Fault::Garbage, 0, "", Json()});
}

void RemotingTestGateway::replyExtraNext(Json fields) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Carries no fault: the batch is answered as usual and these fields are then laid over the
    // reply.
    m_scripts.push_back(Script{Fault::None, 0, "", std::move(fields)});
}

std::vector<RemotingTestGateway::Batch> RemotingTestGateway::batches() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_batches;
}

std::size_t RemotingTestGateway::batchCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_batches.size();
}

void RemotingTestGateway::handle(const httplib::Request& req, httplib::Response& res) {
    auto packet = platform::AmfPacket::decode(reinterpret_cast<const uint8_t*>(req.body.data()), req.body.size());
    // An undecodable or empty packet is refused before anything is recorded, so it neither counts
    // as a batch nor uses up a script.
    if (!packet.ok() || packet->messages.empty()) {
        res.status = 400;
        return;
    }
    const auto& msg = packet->messages.front();
    const Json args = msg.body.toJson();
    // Held until the reply is built, so batches are answered one at a time and a call handler must
    // not call back into the gateway's locking methods.
    std::lock_guard<std::mutex> lock(m_mutex);
    Batch b;
    b.method = msg.target;
    // The expected arguments are signed parameters, calls and retry count, in that order. With any
    // other shape the batch is still recorded, with its method alone. A retry count that is not a
    // number is stored as -1.
    if (args.is_array() && args.size() == 3) {
        b.signedParams = args[0];
        b.calls = args[1];
        b.retryCount = args[2].is_number() ? args[2].get<int>() : -1;
    }
    // Recorded ahead of the scripted fault, so batchCount() includes batches that were made to
    // fail and a client's retries can be counted.
    m_batches.push_back(b);
    Script s;
    if (!m_scripts.empty()) {
        s = m_scripts.front();
        m_scripts.pop_front();
    }
    if (s.fault == Fault::Http) {
        res.status = s.code;
        return;
    }
    if (s.fault == Fault::Garbage) {
        res.set_content("<html>not a gateway</html>", "text/html");
        return;
    }
    platform::AmfPacket reply;
    platform::AmfValue body;
    // The reply is addressed by the request's response name: "/1" is answered at "/1/onResult", or
    // at "/1/onStatus" for a remoting fault.
    std::string target = msg.response + "/onResult";
    if (s.fault == Fault::Remoting) {
        target = msg.response + "/onStatus";
        body = platform::AmfValue::fromJson(Json{{"faultCode", "Server.Processing"}, {"faultString", "scripted"}});
    } else if (s.fault == Fault::BatchCode) {
        // The error stands for the whole batch: there is no data list and no call handler runs.
        body = platform::AmfValue::fromJson(Json{{"errorType", s.code}, {"errorData", s.text}});
    } else if (s.fault != Fault::NoReply) {
        // Results are matched to calls by position, so each call adds exactly one entry, whether
        // from the script, its handler or the default success.
        Json data = Json::array();
        bool coded = false;
        if (b.calls.is_array()) {
            for (const auto& call : b.calls) {
                const std::string fn = call.value("functionName", "");
                // Just the first matching call gets the code, and its handler is skipped; a second
                // call to the same function in that batch is answered normally.
                if (s.fault == Fault::CallCode && !coded && fn == s.text) {
                    coded = true;
                    data.push_back(Json{{"errorType", s.code}, {"errorData", "scripted"}});
                    continue;
                }
                auto h = m_handlers.find(fn);
                data.push_back(h != m_handlers.end()
                                   ? h->second(call)
                                   : Json{{"errorType", 0}, {"errorData", ""}, {"data", Json::object()}});
            }
        }
        // One surplus entry makes the list disagree with the batch: two calls get three results.
        if (s.fault == Fault::WrongLength) data.push_back(Json{{"errorType", 0}});
        Json r{{"errorType", 0}, {"errorData", ""}, {"data", data}};
        // Extra fields are merged last, so they can replace errorType, errorData or data as well
        // as add new names.
        if (s.extra.is_object())
            for (const auto& [k, v] : s.extra.items()) r[k] = v;
        body = platform::AmfValue::fromJson(r);
    }
    reply.messages.push_back(platform::AmfMessage{target, "null", body});
    const platform::Bytes out = reply.encode();
    // Built from the byte range, not a C string, because AMF data contains zero bytes.
    res.set_content(std::string(out.begin(), out.end()), "application/x-amf");
}

}  // namespace qrxtest
