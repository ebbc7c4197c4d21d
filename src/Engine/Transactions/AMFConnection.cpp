/*
 * Passes remote calls to the gateway and brings their outcomes back through two callbacks: results
 * to one, faults and connection events to the other. Connection events are turned into small JSON
 * objects first, so the status callback sees one form whatever went wrong. Each outcome is logged
 * under the name of the latest call before its callback runs.
 */
#include "Engine/Transactions/AMFConnection.h"

#include "Engine/Config.h"
#include "Engine/GlobalEngine.h"

namespace engine {

namespace {
nlohmann::ordered_json eventObject(const platform::Event& e, const std::string& text) {
    // Both entries are key and value pairs with a string key, so the list becomes a JSON object,
    // not an array.
    return nlohmann::ordered_json{{"type", e.type()}, {"text", text}};
}
// Strings are given without the quotes that dump() would add.
std::string textOf(const nlohmann::ordered_json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }
}  // namespace

AMFConnection::AMFConnection(ResultCallback onResult, StatusCallback onStatus)
    : m_onResult(std::move(onResult)), m_onStatus(std::move(onStatus)) {
    m_connection.connect(Config::SERVICES_GATEWAY_PATH);
    // The handlers capture this, as the responders in call() do, so the object must stay in place
    // while the connection can still report; copying is deleted in the header.
    m_listeners += m_connection.addEventListener(platform::NetStatusEvent::NET_STATUS, [this](platform::Event& e) {
        auto* s = e.as<platform::NetStatusEvent>();
        // Each net status event is passed on, whatever its level; the receiver can look at code
        // and level.
        Json notice{{"code", s ? s->code : ""}, {"level", s ? s->level : ""}};
        status(notice, NET_STATUS_FAILURE, "net status failure", "Net status error: " + notice.dump());
    });
    m_listeners += m_connection.addEventListener(platform::ErrorEvent::IO_ERROR, [this](platform::Event& e) {
        auto* ee = e.as<platform::ErrorEvent>();
        Json err = eventObject(e, ee ? ee->text : "");
        status(err, IO_FAILURE, "io failure", "IO error: " + err.dump());
    });
    m_listeners += m_connection.addEventListener(platform::ErrorEvent::ASYNC_ERROR, [this](platform::Event& e) {
        auto* ee = e.as<platform::ErrorEvent>();
        Json err = eventObject(e, ee ? ee->text : "");
        status(err, ASYNC_FAILURE, "async failure", "Async error: " + err.dump());
    });
    m_listeners += m_connection.addEventListener(platform::ErrorEvent::SECURITY_ERROR, [this](platform::Event& e) {
        auto* ee = e.as<platform::ErrorEvent>();
        Json err = eventObject(e, ee ? ee->text : "");
        status(err, SECURITY_FAILURE, "security failure", "Security error: " + err.dump());
    });
}

void AMFConnection::call(const std::string& method, std::vector<platform::AmfValue> args) {
    // Only labels log lines. A second call replaces it, so a late answer to the first is logged
    // under the newer name.
    m_functionName = method;
    platform::Responder responder;
    responder.result = [this](const platform::AmfValue& result) {
        log("Result received.");
        if (m_onResult) m_onResult(result.toJson());
    };
    responder.status = [this](const platform::AmfValue& fault) {
        log("Fault received.");
        const Json f = fault.toJson();
        // Only an object is logged field by field; any other fault still reaches the callback.
        if (f.is_object())
            for (const auto& [k, v] : f.items()) log(k + ": " + textOf(v));
        if (m_onStatus) m_onStatus(f, TRANSPORT_FAILURE, "transport failure");
    };
    m_connection.connect(Config::SERVICES_GATEWAY_PATH);
    m_connection.call(method, std::move(responder), std::move(args));
    GlobalEngine::log("AMFConnection", "Call: " + method);
}

void AMFConnection::log(const std::string& text) const {
    GlobalEngine::log("AMFConnection", m_functionName + ": " + text);
}

void AMFConnection::status(const Json& fault, int code, const std::string& message, const std::string& logText) {
    log(logText);
    // An empty callback is allowed: the event is then only logged.
    if (m_onStatus) m_onStatus(fault, code, message);
}

}  // namespace engine
