#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/LoopbackServer.h"

namespace qrxtest {

/// A back-end data service of our own on 127.0.0.1 that speaks the data
/// client's operations: blobs with real compare-and-swap, delta queues,
/// friends' blobs, the logger, the meta-query service and the token request.
/// Queries are matched against the fixed forms the client sends, with their
/// values bound; no query text is ever run. Tokens are signed with the
/// service's key and checked on every call. A test can inject faults per
/// operation.
///
///   CorvaneTestService svc;
///   launch["cv_services_url"] = svc.servicesUrl();   // ".../services/"
///   launch["mqs_url"] = svc.mqsUrl();                // ".../mqs/"
class CorvaneTestService {
public:
    using Json = nlohmann::ordered_json;
    enum class Fault {
        None,
        NoReply,       ///< never answers (the client's time-out ends it)
        Http500Json,   ///< HTTP 500 with {"error":500,...}
        Http500Text,   ///< HTTP 500 with a plain text body
        PlainText,     ///< HTTP 200 whose body is not JSON
        StaleCas,      ///< user.blob.set answers a CAS conflict (412)
        MissingTypes,  ///< user.blob.get leaves the asked types out of "blobs"
        ErrorReply,    ///< HTTP 200 with {"error":500}
    };

    /// `port` 0 takes a free port. `key` signs the tokens (a setting).
    explicit CorvaneTestService(int port = 0, std::string key = "loopback-test-key");
    ~CorvaneTestService();

    int port() const { return m_server.port(); }
    std::string servicesUrl() const { return m_server.url("/services/"); }
    std::string mqsUrl() const { return m_server.url("/mqs/"); }
    /// The mobile web-service token request: POST form or JSON with `qid`.
    std::string tokenUrl() const { return m_server.url("/UserInfo/GetCorvaneAuthToken"); }

    /// A signed token for the user, valid for `lifetimeS` from the service's now.
    std::string issueToken(const std::string& qid, int64_t lifetimeS = 3600, int32_t flags = 0) const;

    /// The next `times` calls of `operation` meet the fault.
    void inject(const std::string& operation, Fault fault, int times = 1);
    void clearFaults();

    // ---- Service state, for tests and the tool.
    std::optional<std::string> blob(const std::string& qid, const std::string& type) const;
    /// The ids that hold at least one blob.
    std::vector<std::string> accounts() const;
    std::string cas(const std::string& qid, const std::string& type) const;
    /// Stores a blob as if another device had saved it; returns its CAS.
    std::string putBlob(const std::string& qid, const std::string& type, const std::string& bytes);
    /// Queues a delta as the service itself grants it (purchases, rewards).
    std::string grantDelta(const std::string& qid, const std::string& type, const std::string& bytes);
    std::vector<Json> deltas(const std::string& qid) const;
    std::set<std::string> graph(const std::string& qid) const;
    std::vector<std::string> logEntries() const;
    int uploads() const;
    /// What a blob that was never stored reads as: none (the default) gives
    /// "not found"; a copy (such as "null", as the live service answers for a
    /// registered account's first save) comes back without a CAS token, so
    /// the first upload creates the blob.
    void setNewAccountCopy(std::optional<std::string> bytes);
    /// The payment side's key: with one set, "POST <grantUrl()><qid>/<type>"
    /// carrying it in "Q-Grant-Key" queues its body as a delta the service
    /// grants, as the payment back end credits a purchase. Without one, or
    /// with another key, the grant is refused.
    void setGrantKey(std::string key);
    std::string grantUrl() const { return m_server.url("/grant/"); }
    int grantsRefused() const;
    std::vector<LoopbackServer::Received> requests() const { return m_server.requests(); }
    /// Every answer waits `ms` first (0, the default: at once).
    void setAnswerDelay(int ms) { m_server.setAnswerDelay(ms); }
    /// Wall-clock seconds the service reports as "time".
    static int64_t nowSeconds();
    /// Everything the accounts hold (blobs, deltas, friends, meta), to keep
    /// across a restart of the service; `restore` takes it back.
    Json snapshot() const;
    void restore(const Json& state);

private:
    struct StoredBlob {
        std::string bytes;
        int64_t version = 0;
    };
    struct StoredDelta {
        std::string id;
        std::string type;
        std::string bytes;
        std::string from;  ///< the posting peer; empty when the service granted it
        int64_t expires = 0;
    };
    struct User {
        std::map<std::string, StoredBlob> blobs;
        std::vector<StoredDelta> deltas;
        std::set<std::string> graph;
        Json meta = Json::object();
        int64_t metaVersion = 0;
    };

    std::optional<std::string> m_newAccountCopy;
    std::string m_grantKey;
    int m_grantsRefused = 0;
    void route();
    Fault takeFault(const std::string& operation);
    std::optional<std::string> checkToken(const std::string& token) const;
    std::string sign(const std::string& body) const;
    Json handle(const std::string& operation, const std::string& resource, const std::string& qid,
                const std::string& body, const std::string& ifMatch);
    Json handleMqs(const std::string& operation, const std::string& qid, const Json& body, const std::string& ifMatch);

    LoopbackServer m_server;
    std::string m_key;
    mutable std::mutex m_mutex;
    std::map<std::string, User> m_users;
    std::map<std::string, std::pair<Fault, int>> m_faults;
    std::vector<std::string> m_logs;
    int64_t m_nextId = 1;
    int m_uploads = 0;
};

}  // namespace qrxtest
