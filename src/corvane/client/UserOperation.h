#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/codec/Bytes.h"

namespace platform {
class URLLoader;
}

namespace corvane {

class Auth;
class Corvane;

using Json = nlohmann::ordered_json;
using ReplyCallback = std::function<void(const Json&)>;
/// Extra request headers, sent in this order.
using Headers = std::vector<std::pair<std::string, std::string>>;

class IXOperation {
public:
    virtual ~IXOperation() = default;
    virtual void run(ReplyCallback cb = nullptr, ReplyCallback error_cb = nullptr, Headers headers = {},
                     std::optional<platform::Bytes> data = std::nullopt) = 0;
};

/// One authorised POST to the back-end data service with a JSON reply.
/// Made with create() (it must live in a shared_ptr while it runs); building
/// throws CorvaneError when the holder has no readable token.
class UserOperation : public IXOperation, public std::enable_shared_from_this<UserOperation> {
public:
    /// The 22 bytes sent when an operation has no body.
    static constexpr const char* FILLER = "corvane:no-body-given!";
    /// Every request gives up after this long (ms); a reply that never comes
    /// then fails like a lost connection instead of holding a save for ever.
    static inline int64_t s_timeoutMs = 15000;

    static std::shared_ptr<UserOperation> create(const std::string& operation, Auth& auth,
                                                 const std::string& resource = "", bool compression = true);
    UserOperation(const std::string& operation, Auth& auth, std::string resource = "", bool compression = true);
    ~UserOperation() override;

    void setLogFunc(std::function<void(const std::string&)> fn) { m_log_function = std::move(fn); }
    /// Sends; both callbacks come later, never from within run.
    void run(ReplyCallback cb = nullptr, ReplyCallback error_cb = nullptr, Headers headers = {},
             std::optional<platform::Bytes> data = std::nullopt) override;

    const std::string& authToken() const { return m_authToken; }
    const std::string& operation() const { return m_operation; }
    const std::string& resource() const { return m_resource; }
    bool compression() const { return m_compression; }

protected:
    void send(ReplyCallback cb, ReplyCallback error_cb, const Headers& headers, std::optional<platform::Bytes> data);

private:
    void finish();
    std::string m_authToken;
    std::string m_operation;
    std::string m_resource;
    bool m_compression;
    Corvane* m_parent;
    std::function<void(const std::string&)> m_log_function;
    std::shared_ptr<platform::URLLoader> m_loader;
};

/// A request prepared now and sent by its BatchRunner.
class BatchOperation : public UserOperation {
public:
    BatchOperation(std::string id, const std::string& operation, Auth& auth, const std::string& resource = "",
                   bool compression = true)
        : UserOperation(operation, auth, resource, compression), m_id(std::move(id)) {}
    /// Records its arguments; sends nothing.
    void run(ReplyCallback cb = nullptr, ReplyCallback error_cb = nullptr, Headers headers = {},
             std::optional<platform::Bytes> data = std::nullopt) override;
    /// Sends now: the batch's callback (id, reply) first, then the recorded one.
    void runAll(std::function<void(const std::string&, const Json&)> batchCb,
                std::function<void(const std::string&, const Json&)> batchErrorCb);
    const std::string& ID() const { return m_id; }

private:
    std::string m_id;
    ReplyCallback m_cb;
    ReplyCallback m_error_cb;
    Headers m_headers;
    std::optional<platform::Bytes> m_data;
};

/// Starts held operations together and answers once, with every reply by id.
class BatchRunner : public std::enable_shared_from_this<BatchRunner> {
public:
    /// False when started already or the id is held.
    bool add(std::shared_ptr<BatchOperation> op);
    /// Starts every operation; `aggregate` once, after the last reply. An
    /// empty batch answers at once with an empty map (it would never answer).
    void runAll(std::function<void(const std::map<std::string, Json>&)> aggregate);
    bool running() const { return m_running; }

private:
    void onResult(const std::string& id, const Json& reply);
    bool m_running = false;
    int m_runCount = 0;
    std::function<void(const std::map<std::string, Json>&)> m_agg_cb;
    std::map<std::string, std::shared_ptr<BatchOperation>> m_operations;
    std::map<std::string, Json> m_results;
};

}  // namespace corvane
