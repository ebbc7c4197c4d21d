/*
 * Sends single POSTs with JSON replies, and batches of them. A UserOperation takes its token at
 * construction, send() builds the headers and body, and a loader event later passes the reply to
 * one of two callbacks. From load to reply the inFlight set holds the operation; finish() then
 * lets go of it and its loader. A BatchOperation's run() only records its arguments, and
 * BatchRunner starts the held operations together and gathers replies until its count reaches
 * zero.
 */
#include "corvane/client/UserOperation.h"

#include <set>

#include "corvane/client/Corvane.h"
#include "corvane/client/ErrorCodes.h"
#include "platform/codec/Json.h"
#include "platform/core/Singleton.h"
#include "platform/events/Event.h"
#include "platform/io/ByteArray.h"
#include "platform/net/URLLoader.h"
#include "platform/net/UrlRules.h"
#include "platform/time/Scheduler.h"

namespace corvane {

namespace {
// Requests under way, owned here (their loaders only point back weakly), so
// one whose reply never comes is still released by the process reset.
std::set<std::shared_ptr<UserOperation>>& inFlight() {
    static std::set<std::shared_ptr<UserOperation>> s;
    static const platform::ProcessResetHook resetHook([] { inFlight().clear(); });
    return s;
}

// Gives a string as it stands and another JSON value as its dump, so the number 12 becomes "12".
// Absent and null both give an empty string, on which send() leaves the header out.
std::string launchText(const Json& fv, const char* name) {
    if (!fv.is_object()) return "";
    auto it = fv.find(name);
    if (it == fv.end() || it->is_null()) return "";
    return it->is_string() ? it->get<std::string>() : it->dump();
}
}  // namespace

std::shared_ptr<UserOperation> UserOperation::create(const std::string& operation, Auth& auth,
                                                     const std::string& resource, bool compression) {
    return std::make_shared<UserOperation>(operation, auth, resource, compression);
}

UserOperation::UserOperation(const std::string& operation, Auth& auth, std::string resource, bool compression)
    : m_operation(operation), m_resource(std::move(resource)), m_compression(compression), m_parent(&auth.parent()) {
    if (!auth.Authorization()) throw CorvaneError("no auth token for " + operation);
    m_authToken = *auth.Authorization();
    // Reading the parts checks the token: an unreadable one fails here.
    (void)auth.Qid();
    (void)auth.Flags();
}

UserOperation::~UserOperation() = default;

void UserOperation::run(ReplyCallback cb, ReplyCallback error_cb, Headers headers,
                        std::optional<platform::Bytes> data) {
    send(std::move(cb), std::move(error_cb), headers, std::move(data));
}

void UserOperation::send(ReplyCallback cb, ReplyCallback error_cb, const Headers& headers,
                         std::optional<platform::Bytes> data) {
    const Json& fv = m_parent->flashvars();
    if (!fv.is_object()) throw CorvaneError("the data client was not started");
    if (platform::namesPlace(m_resource) && !platform::isServiceAddress(m_resource)) {
        // The token goes over https or to this machine only, judged here as
        // well as at start-up: a resource may come from a later setting.
        auto self = shared_from_this();
        // The refusal is queued, so error_cb runs after run() has returned, as with a network
        // failure. In a batch this also keeps onResult() from clearing the operations while
        // runAll() still loops over them.
        platform::Scheduler::current().callLater([self, error_cb] {
            if (error_cb)
                error_cb(Json{{"error", ErrorCodes::UNKNOWN}, {"errorMessage", "IOError: `refused service address`"}});
        });
        return;
    }
    platform::URLRequest req(m_resource);
    req.method = platform::URLRequestMethod::POST;
    req.contentType = "application/octet-stream";
    req.timeoutMs = s_timeoutMs;
    req.followRedirects = false;  // the auth token goes to this host only
    req.fromServer = true;
    req.requestHeaders.push_back({"Q-Authorization", m_authToken});
    req.requestHeaders.push_back({"X-Operation", m_operation});
    std::string rev = launchText(fv, "GameRevision");
    if (rev.empty()) rev = launchText(fv, "flashRevision");
    if (!rev.empty()) req.requestHeaders.push_back({"Q-GameRevision", rev});
    const std::string session = launchText(fv, "sessionId");
    if (!session.empty()) req.requestHeaders.push_back({"Q-SessionId", session});
    if (m_compression) req.requestHeaders.push_back({"Q-Compression", "gzcompress"});
    for (const auto& [n, v] : headers) req.requestHeaders.push_back({n, v});

    // The filler replaces only an absent body; data that is present but empty is sent as empty.
    // Compression follows the choice, so the filler is compressed too.
    platform::ByteArray body(data ? std::move(*data) : platform::toBytes(FILLER));
    if (m_compression) body.compress();
    req.data = body.bytes();

    const int64_t start = Time::monotonicMs();
    // This strong reference keeps the operation alive when the caller drops its own. The listeners
    // capture weak pointers because the operation owns the loader they are attached to, and a
    // strong capture would close a reference cycle.
    inFlight().insert(shared_from_this());
    std::weak_ptr<UserOperation> me = shared_from_this();
    m_loader = std::make_shared<platform::URLLoader>();
    std::weak_ptr<platform::URLLoader> weak = m_loader;
    m_loader->addEventListener(platform::Event::COMPLETE, [me, weak, cb, start](platform::Event&) {
        auto self = me.lock();
        if (!self) return;
        auto loader = weak.lock();
        const std::string text = loader ? loader->data() : std::string();
        // The text is copied before finish(), which empties m_loader. The local self keeps the
        // operation alive once finish() has taken it out of the set.
        self->finish();
        if (!cb) return;
        auto parsed = platform::Json::parse(text);
        if (self->m_log_function) self->m_log_function(text);
        Json reply;
        // A reply that is not a JSON object still goes to cb, as BAD_FORMAT, so cb has to check
        // the error field itself. error_cb hears of loader failures and refused addresses.
        if (!parsed || !parsed.value().is_object()) {
            reply = Json{{"error", ErrorCodes::BAD_FORMAT}, {"errorMessage", "Unable to parse JSON: `" + text + "`"}};
        } else {
            reply = std::move(parsed.value());
        }
        if (reply.contains("time") && reply["time"].is_number()) {
            // The reply's time is in seconds and is taken as read halfway through the round trip.
            // With time 1000 and a round trip of 80 ms, the clock is set to 1000000 + 40 = 1000040
            // ms.
            const double rtt = static_cast<double>(Time::monotonicMs() - start);
            self->m_parent->timekeeper().update(reply["time"].get<double>() * 1000.0 + rtt / 2.0);
        }
        cb(reply);
    });
    auto onFail = [me, weak, error_cb](platform::Event&) {
        auto self = me.lock();
        if (!self) return;
        auto loader = weak.lock();
        const std::string text = loader ? loader->data() : std::string();
        self->finish();
        if (!error_cb) return;
        // A failed request may still carry a JSON object, which is passed on unchanged so that its
        // own error fields survive. Other text, even none, is wrapped as UNKNOWN.
        auto parsed = platform::Json::parse(text);
        Json reply;
        if (parsed && parsed.value().is_object())
            reply = std::move(parsed.value());
        else
            reply = Json{{"error", ErrorCodes::UNKNOWN}, {"errorMessage", "IOError: `" + text + "`"}};
        error_cb(reply);
    };
    m_loader->addEventListener(platform::ErrorEvent::IO_ERROR, onFail);
    m_loader->addEventListener(platform::ErrorEvent::SECURITY_ERROR, onFail);
    m_loader->load(req);
}

void UserOperation::finish() {
    // The loader is dispatching: let it go once its handler has returned.
    if (m_loader) platform::callLater([l = std::move(m_loader)]() mutable { l.reset(); });
    inFlight().erase(shared_from_this());
}

// ---- Batches.

void BatchOperation::run(ReplyCallback cb, ReplyCallback error_cb, Headers headers,
                         std::optional<platform::Bytes> data) {
    m_cb = std::move(cb);
    m_error_cb = std::move(error_cb);
    m_headers = std::move(headers);
    m_data = std::move(data);
}

void BatchOperation::runAll(std::function<void(const std::string&, const Json&)> batchCb,
                            std::function<void(const std::string&, const Json&)> batchErrorCb) {
    const std::string id = m_id;
    ReplyCallback own = m_cb, ownErr = m_error_cb;
    send(
        [id, batchCb, own](const Json& r) {
            // On the last reply of a batch this call runs the runner's aggregate callback, so the
            // aggregate comes before this operation's own callback.
            if (batchCb) batchCb(id, r);
            if (own) own(r);
        },
        [id, batchErrorCb, ownErr](const Json& r) {
            if (batchErrorCb) batchErrorCb(id, r);
            if (ownErr) ownErr(r);
        },
        m_headers, std::move(m_data));
}

bool BatchRunner::add(std::shared_ptr<BatchOperation> op) {
    // The first operation under an id keeps its place. Refusing additions after the start keeps
    // m_runCount equal to the number of replies due.
    if (m_running || !op || m_operations.count(op->ID())) return false;
    m_operations[op->ID()] = std::move(op);
    return true;
}

void BatchRunner::runAll(std::function<void(const std::map<std::string, Json>&)> aggregate) {
    m_running = true;
    m_agg_cb = std::move(aggregate);
    if (m_operations.empty()) {
        platform::callLater([self = shared_from_this()] {
            if (self->m_agg_cb) self->m_agg_cb(self->m_results);
        });
        return;
    }
    auto self = shared_from_this();
    auto handler = [self](const std::string& id, const Json& reply) { self->onResult(id, reply); };
    // Set to the full count before the first send, so the count cannot reach zero while operations
    // are still to be started. One handler serves success and failure, so a failed request also
    // counts as answered.
    m_runCount = static_cast<int>(m_operations.size());
    for (auto& [id, op] : m_operations) op->runAll(handler, handler);
}

void BatchRunner::onResult(const std::string& id, const Json& reply) {
    --m_runCount;
    m_results[id] = reply;
    if (m_runCount <= 0 && m_agg_cb) {
        // Moved to a local and nulled before the call, so the aggregate cannot run twice, even if
        // it calls back into this runner.
        auto cb = std::move(m_agg_cb);
        m_agg_cb = nullptr;
        m_operations.clear();  // drops the operations' reference cycle through this runner
        cb(m_results);
    }
}

}  // namespace corvane
