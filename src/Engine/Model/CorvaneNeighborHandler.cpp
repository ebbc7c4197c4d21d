/*
 * Serves the friends list and friend requests through the data client's "app-friend" graph.
 * Loading and accepting are asynchronous calls that hand the client's status to the caller's
 * callback, and both return without calling it when there is no client. Sending a request takes
 * another path: it is queued as a transaction and has no callback.
 */
#include "Engine/Model/CorvaneNeighborHandler.h"

#include "Engine/GlobalEngine.h"
#include "Engine/Transactions/EngineTransactions.h"
#include "Engine/Transactions/TransactionManager.h"
#include "corvane/client/Corvane.h"

namespace engine {

void CorvaneNeighborHandler::loadNeighborMetadata(const std::string& /*userId*/, Callback onComplete) {
    if (!GlobalEngine::corvane) return;
    GlobalEngine::corvane->query().userGraphQuery(
        APP_FRIENDS, getGraphQuery(), [onComplete](const Json& status, const Json& result) {
            Json out;
            if (status.is_object() && status.value("error", -1) == corvane::ErrorCodes::SUCCESS) {
                Json friends = Json::array();
                if (result.is_object() && result.contains("data") && result["data"].is_array())
                    for (Json rec : result["data"]) {
                        if (rec.is_object()) rec["uid"] = rec.value("qid", Json());
                        friends.push_back(std::move(rec));
                    }
                out = Json{{"friends", friends}};
            }
            // A null second argument means the query failed, while a success without friends gives
            // {"friends": []}.
            if (onComplete) onComplete(status, out);
        });
}

void CorvaneNeighborHandler::sendNeighborRequest(const std::vector<std::string>& userIds,
                                                 const std::string& reference) {
    // The one batched call allowed while the data client is in use.
    TransactionManager::addTransaction(std::make_shared<TSendNeighborRequest>(userIds, reference), true);
}

void CorvaneNeighborHandler::acceptNeighborRequest(const std::vector<std::string>& userIds, Callback onComplete) {
    if (!GlobalEngine::corvane) return;
    GlobalEngine::corvane->graph().userAddToGraph(
        APP_FRIENDS, userIds, [onComplete](const Json& status, const Json& result) {
            const bool ok = status.is_object() && status.value("error", -1) == corvane::ErrorCodes::SUCCESS;
            if (!ok) {
                std::string code, message;
                if (status.is_object()) {
                    // dump turns the code into text whatever its JSON type, so a numeric code can
                    // be logged too.
                    code = status.contains("error") ? status["error"].dump() : "";
                    message = status.value("message", "");
                }
                GlobalEngine::error("neighbor", "addUserToGraph call failed. Error: " + code + ", message: " + message);
            }
            if (onComplete) onComplete(status, result);
        });
}

}  // namespace engine
