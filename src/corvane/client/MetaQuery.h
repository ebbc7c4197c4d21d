/*
 * Declares the clients that send graph, query and per-user meta requests to one service. Graph,
 * Query and Meta each join a small abstract interface to MqsService, which supplies the common
 * request call, the server address and the lifetime flag. Results arrive through an MqsCallback,
 * not as return values. Meta also keeps state between calls, so that overlapping updates are
 * joined instead of being sent side by side.
 */
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "corvane/client/CorvaneService.h"

namespace corvane {

/// (status, result) of the meta-query service: the reply's "status" and
/// "result" members (null when absent).
using MqsCallback = std::function<void(const nlohmann::ordered_json& status, const nlohmann::ordered_json& result)>;

/// The common request of the graph, query and meta facets: uncompressed
/// JSON bodies with "version" "1" to the "mqs_url" base.
class MqsService : public CorvaneService {
public:
    static constexpr const char* MQS_VERSION = "1";
    using CorvaneService::CorvaneService;
    // Writes through the shared flag, so a copy of the pointer held by an outstanding reply still
    // reads false once this object is gone. The members of a derived client are already destroyed
    // when this body runs.
    ~MqsService() override { *m_alive = false; }
    bool init();
    const std::string& metaQueryServer() const { return META_QUERY_SERVER; }

protected:
    // Both hooks default to an empty std::function, which throws when called, so they have to be
    // tested before use.
    void request(const std::string& operation, nlohmann::ordered_json members, MqsCallback callback,
                 const std::string& startWords, const std::string& replyWords,
                 std::vector<std::pair<std::string, std::string>> headers = {},
                 std::function<void(const nlohmann::ordered_json&)> onReply = nullptr,
                 std::function<void()> onFailure = nullptr);
    // Despite its capitals this is an ordinary per-object string, empty until it is assigned.
    std::string META_QUERY_SERVER;
    /// Replies that come after the client is gone are dropped.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

class IGraph {
public:
    // Virtual so that deleting a Graph through an IGraph pointer also runs ~MqsService and clears
    // the lifetime flag.
    virtual ~IGraph() = default;
    virtual void userAddToGraph(const std::string& graphType, const std::vector<std::string>& ids, MqsCallback cb) = 0;
    virtual void userRemoveFromGraph(const std::string& graphType, const std::vector<std::string>& ids,
                                     MqsCallback cb) = 0;
    virtual void areUsersGraphMembers(const std::string& graphType, const std::vector<std::string>& ids,
                                      MqsCallback cb) = 0;
    virtual void getGraphMembers(const std::vector<std::string>& graphTypes, MqsCallback cb) = 0;
    virtual void getGraphMembersConfirmation(const std::vector<std::string>& graphTypes, MqsCallback cb) = 0;
    virtual void getGraphMembersWaiting(const std::vector<std::string>& graphTypes, MqsCallback cb) = 0;
    // Takes user ids where the getGraphMembers calls take graph types. Both are string vectors, so
    // the compiler cannot catch a mix-up.
    virtual void getGraphMembership(const std::vector<std::string>& ids, MqsCallback cb) = 0;
};

class Graph : public IGraph, public MqsService {
public:
    using MqsService::MqsService;
    void userAddToGraph(const std::string& graphType, const std::vector<std::string>& ids, MqsCallback cb) override;
    void userRemoveFromGraph(const std::string& graphType, const std::vector<std::string>& ids,
                             MqsCallback cb) override;
    void areUsersGraphMembers(const std::string& graphType, const std::vector<std::string>& ids,
                              MqsCallback cb) override;
    void getGraphMembers(const std::vector<std::string>& graphTypes, MqsCallback cb) override;
    void getGraphMembersConfirmation(const std::vector<std::string>& graphTypes, MqsCallback cb) override;
    void getGraphMembersWaiting(const std::vector<std::string>& graphTypes, MqsCallback cb) override;
    void getGraphMembership(const std::vector<std::string>& ids, MqsCallback cb) override;
};

class IQuery {
public:
    virtual ~IQuery() = default;
    virtual void userGraphQuery(const std::string& graphType, const std::string& statement, MqsCallback cb) = 0;
};

/// The statement travels as data to the service; nothing here runs it.
class Query : public IQuery, public MqsService {
public:
    using MqsService::MqsService;
    void userGraphQuery(const std::string& graphType, const std::string& statement, MqsCallback cb) override;
    /// "query.user.announce": offered, issued by nothing.
    void announce(MqsCallback cb);
};

class IMeta {
public:
    virtual ~IMeta() = default;
    virtual void userGetMeta(MqsCallback cb) = 0;
    virtual void userUpdateMeta(const nlohmann::ordered_json& fields, MqsCallback cb) = 0;
};

/// The per-user record; at most one update in flight, later fields
/// collected into one follow-up.
class Meta : public IMeta, public MqsService {
public:
    using MqsService::MqsService;
    void userGetMeta(MqsCallback cb) override;
    void userUpdateMeta(const nlohmann::ordered_json& fields, MqsCallback cb) override;
    // The reference points into the client and follows later changes; copy the value to keep it.
    // An unset optional is distinct from an empty string.
    const std::optional<std::string>& cas() const { return m_cas; }
    bool updating() const { return m_updating; }
    bool pending() const { return m_pending; }

private:
    void queueUpdate(const nlohmann::ordered_json& fields, MqsCallback cb);
    void issueUpdate();
    void onUpdateAnswered(const nlohmann::ordered_json& status, const nlohmann::ordered_json& result);
    std::optional<std::string> m_cas;
    bool m_updating = false;
    bool m_pending = false;
    // Starts as an empty object because a default-constructed value would be null and serialize as
    // "null" instead of "{}".
    nlohmann::ordered_json m_fields = nlohmann::ordered_json::object();
    std::vector<MqsCallback> m_updating_cb;
    // Kept apart from m_updating_cb so that callers waiting for the follow-up can be told apart
    // from those whose fields are already on their way.
    std::vector<MqsCallback> m_pending_cb;
};

}  // namespace corvane
