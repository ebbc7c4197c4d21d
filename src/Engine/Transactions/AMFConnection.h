#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Connection.h"
#include "platform/io/AmfValue.h"
#include "platform/net/NetConnection.h"

namespace engine {

/// The transaction manager's one connection to the remoting gateway
/// (Config::SERVICES_GATEWAY_PATH). Every transport failure reaches the
/// status callback as a numbered code and a message.
class AMFConnection {
public:
    using Json = nlohmann::ordered_json;
    static constexpr int TRANSPORT_FAILURE = 1;
    static constexpr int NET_STATUS_FAILURE = 2;
    static constexpr int IO_FAILURE = 4;
    static constexpr int ASYNC_FAILURE = 4;
    static constexpr int SECURITY_FAILURE = 5;

    using ResultCallback = std::function<void(const Json& result)>;
    /// The fault or notice (as an object), the transport code and the message.
    using StatusCallback = std::function<void(const Json& fault, int code, const std::string& message)>;

    AMFConnection(ResultCallback onResult, StatusCallback onStatus);
    AMFConnection(const AMFConnection&) = delete;
    AMFConnection& operator=(const AMFConnection&) = delete;

    /// Starts the remote call with the arguments in order.
    void call(const std::string& method, std::vector<platform::AmfValue> args);
    platform::NetConnection& netConnection() { return m_connection; }

private:
    void log(const std::string& text) const;
    void status(const Json& fault, int code, const std::string& message, const std::string& logText);

    ResultCallback m_onResult;
    StatusCallback m_onStatus;
    std::string m_functionName;
    platform::NetConnection m_connection;
    platform::ConnectionBag m_listeners;
};

}  // namespace engine
