/*
 * Turns storage and neighbour requests into transactions queued on TransactionManager. User blobs
 * come with the session start, whose success and failure paths share one answer function that
 * fires a single time. Friend worlds and neighbour data are queued by their own transactions and
 * come back through callbacks. Both handlers capture this in their listeners and keep the
 * connections as members.
 */
#include "Engine/Model/AMFHandler.h"

#include <utility>

#include "Engine/Config.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Managers/ErrorManager.h"
#include "Engine/Transactions/EngineTransactions.h"
#include "Engine/Transactions/SocialNetworkHooks.h"
#include "Engine/Transactions/TransactionEvent.h"
#include "Engine/Transactions/TransactionManager.h"
#include "Engine/Utils/LaunchParamCheck.h"
#include "platform/core/ProgrammingError.h"

namespace engine {

void AMFHandler::fetchUserBlobs(const std::vector<std::string>& names, std::function<void(const Json&)> onComplete) {
    GlobalEngine::log("Model", "Fetching user blobs with TransactionManager");
    // The fetch answers once: with the session's blobs, or empty when the
    // session cannot start, so the model start-up never waits for ever.
    auto pending = std::make_shared<std::function<void(const Json&)>>(std::move(onComplete));
    // The callback is taken out of the shared pointer before it runs, so a second answer, such as
    // a fault after a completed start, finds it empty and does nothing. The transaction and the
    // fault listener hold copies of this lambda that share the same pointer.
    auto answer = [pending](const Json& result) {
        if (auto cb = std::exchange(*pending, nullptr)) cb(result);
    };
    // All three are needed before a session start is queued: an installed user id hook, a web
    // address for the gateway and a transaction manager that is in sync.
    if (!SocialNetworkHooks::loggedInUserId().installed() ||
        !LaunchParamCheck::isWebUrl(Config::SERVICES_GATEWAY_PATH) || !TransactionManager::inSync()) {
        GlobalEngine::warning("Model",
                              "No social network, remoting gateway or session: the user's blobs are not loaded");
        answer(Json::object());
        return;
    }
    // The listener is attached before the transaction is queued, so a fault raised while queuing
    // is heard as well.
    m_faultListener = TransactionManager::getInstance().addEventListener(
        TransactionFaultEvent::FAULT, [this, answer](platform::Event& e) {
            // Disconnecting first means that only one fault event is handled for each fetch.
            m_faultListener.disconnect();
            auto* f = e.as<TransactionFaultEvent>();
            if (!f) return;
            std::string reason = f->errorData;
            // Debug mode replaces only the message for the two authentication errors; the details
            // passed to ErrorManager keep the original error data.
            if (Config::DEBUG_MODE &&
                (f->errorType == Transaction::AUTH_NO_SESSION || f->errorType == Transaction::AUTH_NO_USER_ID))
                reason =
                    "Server could not determine a valid user. Regenerate the development page template so that it "
                    "carries a signed session for your user.";
            ErrorManager::addError("***ERROR: TransactionInit failed with: " + reason + "****", f->errorType,
                                   Json{{"details", f->errorData}});
            answer(Json::object());
        });
    TransactionManager::addTransaction(std::make_shared<TStartSession>(names, answer), true);
}

// The callback is not called, so a caller must not wait for it.
void AMFHandler::saveBlobs(const DirtyBlobs&, SaveCallback) {}

void AMFHandler::saveSingleChange(const std::string& name, const Json& params, const Json& clientParams,
                                  std::function<void(const Json&)>) {
    // The completion callback is left unnamed and never called; the change is queued and the
    // method returns.
    TransactionManager::addTransaction(std::make_shared<TSyncModelUpdate>(name, params, clientParams));
}

// The blob names are not used: the request carries just the user id.
void AMFHandler::fetchFriendBlobs(const std::string& userId, const std::vector<std::string>&,
                                  std::function<void(const Json&)> onComplete) {
    TransactionManager::addTransaction(std::make_shared<TWorldLoad>(userId, std::move(onComplete)), true);
}

// One transaction object serves the handler for its whole life, and each load queues it again.
AMFNeighborHandler::AMFNeighborHandler() : m_neighborTrans(std::make_shared<TGetNeighborBarInfo>()) {}

void AMFNeighborHandler::loadNeighborMetadata(const std::string&, Callback onComplete) {
    // A new load replaces the stored callback, so one still waiting from an earlier call is not
    // run.
    m_onSuccessCallback = std::move(onComplete);
    m_completeListener = m_neighborTrans->addEventListener(platform::Event::COMPLETE, [this](platform::Event&) {
        m_completeListener.disconnect();
        // The callback leaves the member before it runs, so it can start another load without its
        // new callback being wiped. The explicit null is needed because a moved-from std::function
        // has no specified state.
        auto cb = std::move(m_onSuccessCallback);
        m_onSuccessCallback = nullptr;
        if (cb) cb(Json{{"error", 0}}, m_neighborTrans->result());
    });
    TransactionManager::addTransaction(m_neighborTrans, true);
}

void AMFNeighborHandler::sendNeighborRequest(const std::vector<std::string>& userIds, const std::string& reference) {
    TransactionManager::addTransaction(std::make_shared<TSendNeighborRequest>(userIds, reference), true);
}

void AMFNeighborHandler::acceptNeighborRequest(const std::vector<std::string>&, Callback) {
    // Throws whatever the arguments are, and the callback is never reached.
    throw platform::ProgrammingError(
        "Accepting neighbor requests from the client while in non-Corvane mode is not supported. Neighbor requests "
        "are accepted at the Server.");
}

}  // namespace engine
