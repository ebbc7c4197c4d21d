#pragma once
#include <set>
#include <string>
#include <vector>

#include "Engine/Events/CorvaneEvent.h"
#include "Engine/Model/BaseModel.h"
#include "platform/core/Connection.h"
#include "platform/core/Singleton.h"
#include "platform/events/EventDispatcher.h"

namespace qrx {

/// The game's entry to the user's delta queue: fetches the deltas, rebuilds
/// each as the model its "dataClassName" names, groups them by type for the
/// delta-blob handler, and deletes processed ones; every outcome is a
/// CorvaneEvent. One fetch runs at a time; a delta handed on in this run is
/// not handed on again, and one the record holds (its id is in the blob's
/// ledger, saved with the change) never is, so a delta is applied once.
class GameCorvaneManager : public platform::EventDispatcher, public platform::Singleton<GameCorvaneManager> {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* USER_BLOB_QUERY_DELTAS = "user.blob.queryDeltas";
    static constexpr const char* USER_BLOB_DELETE_DELTAS = "user.blob.deleteDeltas";
    static constexpr const char* FRIEND_BLOB_ADD_DELTA = "friend.blob.addDelta";
    static constexpr const char* GRAPH_USER_REMOVE = "graph.user.remove";
    static constexpr const char* GRAPH_USER_ADD = "graph.user.add";
    static constexpr int ERROR_CLASS_NOT_FOUND = -1;

    GameCorvaneManager();
    ~GameCorvaneManager() override = default;

    void processDeltaBlobs();
    void removeDeltaBlobs(const std::vector<std::string>& ids);
    void addFriendDeltaBlob(const std::string& friendQid, const engine::BaseModel& model, const std::string& type);
    void removeNeighbors(const std::vector<std::string>& ids);
    /// Adding to the graph is the neighbour handler's; nothing is sent here.
    void addNeighbors(const std::vector<std::string>& /*ids*/) {}

    /// Delta types a peer may post into a user's queue.
    static bool peerMayPost(const std::string& className);
    const std::set<std::string>& handedOn() const { return m_handedOn; }
    /// Hands these deltas on again with the next fetch (their work failed).
    void forget(const std::vector<std::string>& ids);

protected:
    virtual void onGetUserDeltasComplete(engine::CorvaneEvent& e);
    /// One decoded delta object to a model; none when its class is unknown.
    virtual engine::ModelPtr processRawDeltaBlob(const Json& record);
    virtual void onCorvaneError(engine::CorvaneEvent& e);
    void dispatchAsErrorEvent(const engine::CorvaneEvent& e, const std::string& message = "");

private:
    platform::ConnectionBag m_own;
    bool m_fetching = false;
    bool m_fetchAgain = false;
    std::set<std::string> m_handedOn;
    std::set<std::string> m_refused;
};

}  // namespace qrx
