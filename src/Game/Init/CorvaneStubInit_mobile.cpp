/*
 * Hands the storage client the callbacks it needs for identity, tokens, merging and saving, then
 * reports the initialisation step as complete. The callbacks run later, when storage asks for
 * them, and turn failures into player events. Token requests and the anonymous id come through
 * hooks with harmless defaults, so the step can run before those are installed.
 */
#include "Game/Init/CorvaneStubInit_mobile.h"

#include "Engine/GlobalEngine.h"
#include "Engine/Model/CorvaneHandler.h"
#include "Engine/Model/ModelManager.h"
#include "Engine/Test/TestLogClient.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/Managers/GameCorvaneManager.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Managers/PlayerManager.h"
#include "Game/Models/SaveLedger.h"
#include "Game/Models/UserBlobMerge.h"
#include "Game/Models/UserData.h"
#include "config/Defines.h"
#include "corvane/client/Corvane.h"

namespace qrx {

void CorvaneStubInit_mobile::execute() {
    // Without a client nothing is installed, but the step still completes, so whatever waits for
    // it is not held up.
    if (engine::GlobalEngine::corvane) install(engine::GlobalEngine::corvane->storage());
    complete();
}

void CorvaneStubInit_mobile::install(corvane::IStorage& st) {
    st.set_devicetype(Defines::deviceType);
    // The hook is called inside the lambda, so an id source installed after this step is still
    // used.
    st.set_getaqid_function([]() -> std::optional<std::string> { return anonymousId()(); });
    // The storage is captured by reference and must outlive the callbacks it is given.
    st.set_freshtoken_function([&st](const std::string& storeId, std::function<void(bool)> done) {
        fresh_corvanetoken_cb(st, storeId, std::move(done));
    });
    st.set_corvane_save_cb([&st](const std::string& type, bool ok) { corvane_save_cb(st, type, ok); });
    st.set_compareblob_function(
        [&st](bool signedIn, const std::string& type, platform::Bytes& local, platform::Bytes& server) {
            UserBlobMerge::compare_blob(signedIn, type, local, server);
        });
    st.set_compareblob_failed_log_function(&log_function);
    st.set_compareblob_failed_function(&compare_blob_failed);
    st.set_is_saving_busy_function(&blob_save_busy);
}

CorvaneStubInit_mobile::TokenRequest& CorvaneStubInit_mobile::tokenRequest() {
    // The default replies at once with a failure, so a caller is not left waiting for an answer.
    static TokenRequest h{"CorvaneStubInit_mobile.tokenRequest",
                          [](const std::string&, const TokenReply& reply) { reply(false, std::nullopt); }};
    return h;
}

platform::Hook<std::optional<std::string>()>& CorvaneStubInit_mobile::anonymousId() {
    static platform::Hook<std::optional<std::string>()> h{"CorvaneStubInit_mobile.anonymousId",
                                                          [] { return std::optional<std::string>(); }};
    return h;
}

// Each path calls done once. Outright failure also sends SYNC_FAIL, and a successful request that
// brings no token answers false without that event.
void CorvaneStubInit_mobile::fresh_corvanetoken_cb(corvane::IStorage& st, const std::string& storeId,
                                                   std::function<void(bool)> done) {
    const auto qid = st.getFileValue("qid");
    // An id that is missing, not a string or empty counts as none; the anonymous id can then stand
    // in for it.
    const bool hasQid = qid && qid->isString() && !qid->asString().empty();
    const auto aqid = anonymousId()();
    if (!hasQid && (!aqid || aqid->empty())) {
        // With neither id there is no one to request a token for, so the answer is the current
        // reset flag and no event is sent.
        done(GameModelManager::reset);
        return;
    }
    if (!tokenRequest().installed()) {
        done(false);
        PlayerManager::send(PlayerEvent::SYNC_FAIL);
        return;
    }
    tokenRequest()(storeId, [done](bool requestOk, std::optional<std::string> token) {
        if (!requestOk) {
            done(false);
            PlayerManager::send(PlayerEvent::SYNC_FAIL);
            return;
        }
        if (!token) {
            done(false);
            return;
        }
        // The token is set before done(true), so work resumed by that call already uses it.
        if (engine::GlobalEngine::corvane) engine::GlobalEngine::corvane->admin().auth().setAuthorization(*token);
        done(true);
    });
}

void CorvaneStubInit_mobile::corvane_save_cb(corvane::IStorage&, const std::string& type, bool ok) {
    // Saves of other models touch neither the ledger nor the delta blobs.
    if (type != engine::ModelManager::DEFAULT_MODEL_NAME) return;
    // A landed upload's changes are in the service's copy. A failed one may
    // still have landed (an answer lost on the way): its changes stay in
    // flight and the next merge counts them again only when the service's
    // copy lacks the upload's stamp.
    if (ok)
        if (auto blob = GameModelManager::loggedInUserBlob()) {
            // Works on a parsed copy of the ledger, so the cleared state must be stored back into
            // the blob to take effect.
            SaveLedger l = SaveLedger::fromJson(blob->ledger);
            l.clearInFlight();
            SaveLedger::store(*blob, l, true);
        }
    // Runs after a failed save too, and after the ledger has been updated when the save succeeded.
    GameCorvaneManager::getInstance().processDeltaBlobs();
}

void CorvaneStubInit_mobile::log_function(const std::string& text) {
    engine::TestLogClient::LOG_TO_SERVER("CorvaneStubInit_mobile.log_function qid=" +
                                         engine::CorvaneHandler::loggedInUserId()());
    engine::TestLogClient::LOG_TO_SERVER("CorvaneStubInit_mobile.log_function " +
                                         (text.empty() ? std::string("null") : text));
}

void CorvaneStubInit_mobile::compare_blob_failed() { PlayerManager::send(PlayerEvent::SYNC_FAIL); }
void CorvaneStubInit_mobile::blob_save_busy() { PlayerManager::send(PlayerEvent::SYNC_BUSY); }

}  // namespace qrx
