/*
 * Moves deltas from the user's server queue into the game's models and reports each outcome as an
 * event on this object. A fetch reply is dispatched as GET_USER_DELTAS, which this class itself
 * listens for; that listener filters, decodes and groups the deltas, then passes them to
 * DeltaBlobHandler. Two id sets kept in memory decide what later fetches skip: ids handed on and
 * ids refused. The save ledger adds what was applied or refused before. A handed-on id leaves its
 * set when its deletion succeeds or when forget is called.
 */
#include "Game/Managers/GameCorvaneManager.h"

#include "Engine/GlobalEngine.h"
#include "Engine/Model/DeltaBlobHandler.h"
#include "Game/Models/DeltaBlobs.h"
#include "Game/Models/SaveLedger.h"
#include "corvane/client/Corvane.h"
#include "platform/codec/Json.h"

namespace qrx {

using engine::CorvaneEvent;
using Json = nlohmann::ordered_json;

namespace {
// Null while no client exists; the callers then return without sending an event.
corvane::ICorvane* client() { return engine::GlobalEngine::corvane.get(); }
Json statusOf(const corvane::Status& s) {
    Json j{{"error", s.error}};
    if (!s.errorMessage.empty()) j["errorMessage"] = s.errorMessage;
    return j;
}
// Checks that each lead byte is followed by its full number of continuation bytes. A text ending
// in E2 82 fails, because E2 needs two bytes after it and only one is there.
bool validUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (n < 0 || i + n >= s.size() + (n ? 0 : 1)) return false;
        for (int k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n + 1;
    }
    return true;
}
}  // namespace

// The casts are unchecked, so whatever is dispatched here under these two types must be a
// CorvaneEvent.
GameCorvaneManager::GameCorvaneManager() {
    m_own += addEventListener(CorvaneEvent::GET_USER_DELTAS,
                              [this](platform::Event& e) { onGetUserDeltasComplete(static_cast<CorvaneEvent&>(e)); });
    m_own += addEventListener(CorvaneEvent::ERROR,
                              [this](platform::Event& e) { onCorvaneError(static_cast<CorvaneEvent&>(e)); });
}

bool GameCorvaneManager::peerMayPost(const std::string& className) {
    return className == NeighborDeltaBlob::CLASS_NAME;
}

// Clears only the handed-on mark; a refused id stays refused for as long as this object lives.
void GameCorvaneManager::forget(const std::vector<std::string>& ids) {
    for (const auto& id : ids) m_handedOn.erase(id);
}

void GameCorvaneManager::processDeltaBlobs() {
    auto* c = client();
    if (!c) return;
    if (m_fetching) {
        // One fetch at a time: two replies would hand the same delta on twice.
        m_fetchAgain = true;
        return;
    }
    m_fetching = true;
    c->storage().getUserDeltas([this](const corvane::Status& st, const std::vector<corvane::Delta>* deltas) {
        // Cleared before the dispatch, so a listener that asks for another fetch starts it at once
        // instead of queueing it.
        m_fetching = false;
        if (st.ok()) {
            // The result carries only the count, while the deltas travel beside it in the event. A
            // reply without a list gives an empty object, which the listener reports as malformed.
            const Json result = deltas ? Json{{"deltas", deltas->size()}} : Json::object();
            CorvaneEvent e(CorvaneEvent::GET_USER_DELTAS, USER_BLOB_QUERY_DELTAS, statusOf(st), result,
                           deltas ? *deltas : std::vector<corvane::Delta>{});
            dispatchEvent(e);
        } else {
            CorvaneEvent e(CorvaneEvent::ERROR, USER_BLOB_QUERY_DELTAS, statusOf(st), Json());
            dispatchEvent(e);
        }
        // However many calls came in during the fetch, one further fetch serves them all.
        if (m_fetchAgain) {
            m_fetchAgain = false;
            processDeltaBlobs();
        }
    });
}

void GameCorvaneManager::onGetUserDeltasComplete(CorvaneEvent& e) {
    engine::DeltaGroups groups;
    std::vector<std::string> ids, done;
    if (!e.result.is_object() || !e.result.contains("deltas")) {
        dispatchAsErrorEvent(e, "Malformed response. Cannot find the deltas subarray");
    } else {
        const SaveLedger ledger = SaveLedger::current();
        for (const auto& d : e.deltas) {
            // These are skipped without an event, so a delta still waiting on the server is not
            // reported again with each fetch.
            if (m_handedOn.count(d.id) || m_refused.count(d.id) || ledger.hasRefused(d.id)) continue;
            if (ledger.hasApplied(d.id)) {
                // Applied before (here or on another device); its deletion was lost.
                done.push_back(d.id);
                continue;
            }
            // Not added to the refused ids, so a delta without a value is looked at and reported
            // again on the next fetch.
            if (!d.value) {
                dispatchAsErrorEvent(e, "Malformed response. Value is not a ByteArray");
                continue;
            }
            const std::string text = platform::toString(*d.value);
            Json obj;
            bool ok = false;
            // Bytes that are not well-formed text never reach the parser. Parsed JSON must also be
            // an object, since the class name and fields are read from it by key.
            if (validUtf8(text))
                if (auto parsed = platform::Json::parse(text); parsed && parsed.value().is_object()) {
                    obj = std::move(parsed.value());
                    ok = true;
                }
            engine::ModelPtr m;
            if (ok) {
                try {
                    m = processRawDeltaBlob(obj);
                } catch (const std::exception&) {
                    ok = false;
                }
            }
            // Covers bad text, JSON that is not an object and a model that threw while being
            // built. The refusal is held in memory only, so a new run tries the delta again.
            if (!ok) {
                // Logged and left out: one bad delta must not hold back the others.
                m_refused.insert(d.id);
                dispatchAsErrorEvent(e, "Malformed response. Unable to extract deltaBlob json");
                continue;
            }
            if (!m) continue;  // class not known: fetched again next time
            const std::string cls = obj.value("dataClassName", "");
            // An empty sender skips this check. Otherwise a delta from "42" passes only as a
            // NeighborDeltaBlob whose friendQid is the string "42"; the number 42 is refused.
            if (!d.from.empty()) {
                // Posted by another player: only friend requests, and only in the poster's own name.
                const Json fq = obj.value("friendQid", Json());
                if (!peerMayPost(cls) || !fq.is_string() || fq.get<std::string>() != d.from) {
                    m_refused.insert(d.id);
                    CorvaneEvent refused(
                        CorvaneEvent::ERROR, USER_BLOB_QUERY_DELTAS,
                        Json{{"error", 0},
                             {"errorMessage", "Refused a delta of class `" + cls + "` posted by `" + d.from + "`"}});
                    dispatchEvent(refused);
                    continue;
                }
            }
            // Keyed by class and then by delta id, so the handler receives all deltas of one type
            // together.
            groups[cls][d.id] = m;
            ids.push_back(d.id);
        }
    }
    // Marked before the deletion is requested, so a fetch that overlaps it does not request it
    // again. If the deletion fails the mark stays, and later fetches in this run skip the delta.
    if (!done.empty()) {
        for (const auto& id : done) m_handedOn.insert(id);
        removeDeltaBlobs(done);
    }
    // Marked before the handler runs: a processor may hand one back at once (forget).
    for (const auto& id : ids) m_handedOn.insert(id);
    // Reached after a malformed reply too, with empty groups.
    try {
        engine::DeltaBlobHandler::getInstance().processBlobs(groups);
    } catch (const std::exception& ex) {
        // Nothing was applied (every type is checked first); the deltas stay on the server.
        forget(ids);
        engine::GlobalEngine::error("Corvane", std::string("Delta blobs not processed: ") + ex.what());
    }
}

// Throws when the name is missing or not a string, which the caller turns into a refusal. An
// unknown class returns null instead, so the delta is not refused and can be picked up later.
engine::ModelPtr GameCorvaneManager::processRawDeltaBlob(const Json& record) {
    const Json name = record.value("dataClassName", Json());
    if (!name.is_string()) throw std::runtime_error("no dataClassName");
    const engine::ModelClass* cls = engine::ModelClasses::find(name.get<std::string>());
    if (!cls) {
        CorvaneEvent e(CorvaneEvent::ERROR, USER_BLOB_QUERY_DELTAS,
                       Json{{"error", ERROR_CLASS_NOT_FOUND},
                            {"errorMessage", "Class with name: `" + name.get<std::string>() + "` was not found"}});
        dispatchEvent(e);
        return nullptr;
    }
    engine::ModelPtr m = cls->create("", "");
    // Marking is off while the fields are filled in, so loading does not count as a change. If
    // unserialize throws, the half-filled model is dropped with its pointer.
    m->shouldMarkDirty(false);
    m->unserialize(record);
    m->shouldMarkDirty(true);
    return m;
}

void GameCorvaneManager::removeDeltaBlobs(const std::vector<std::string>& ids) {
    auto* c = client();
    if (!c) return;
    c->storage().deleteUserDeltas(ids, [this, ids](const corvane::Status& st) {
        if (st.ok()) {
            // With the delta gone from the server its mark is no longer needed, which keeps the
            // set from growing.
            for (const auto& id : ids) m_handedOn.erase(id);
            CorvaneEvent e(CorvaneEvent::REMOVE_USER_DELTAS, USER_BLOB_DELETE_DELTAS, statusOf(st));
            dispatchEvent(e);
        } else {
            CorvaneEvent e(CorvaneEvent::ERROR, USER_BLOB_DELETE_DELTAS, statusOf(st));
            dispatchEvent(e);
        }
    });
}

void GameCorvaneManager::addFriendDeltaBlob(const std::string& friendQid, const engine::BaseModel& model,
                                            const std::string& type) {
    auto* c = client();
    if (!c) return;
    const auto bytes = platform::toBytes(platform::Json::stringify(model.serialize()));
    // Success and failure share one event shape, and only the type differs.
    c->storage().addFriendDelta(friendQid, bytes, type, [this](const corvane::Status& st, const Json& result) {
        CorvaneEvent e(st.ok() ? CorvaneEvent::ADD_FRIEND_DELTA : CorvaneEvent::ERROR, FRIEND_BLOB_ADD_DELTA,
                       statusOf(st), result);
        dispatchEvent(e);
    });
}

void GameCorvaneManager::removeNeighbors(const std::vector<std::string>& ids) {
    auto* c = client();
    if (!c) return;
    c->graph().userRemoveFromGraph("app-friend", ids, [this](const Json& status, const Json&) {
        // A status that is not an object counts as failure, and one without a code is read as -1.
        const bool ok = status.is_object() && status.value("error", -1) == corvane::ErrorCodes::SUCCESS;
        CorvaneEvent e(ok ? CorvaneEvent::REMOVE_USER_FROM_GRAPH : CorvaneEvent::ERROR, GRAPH_USER_REMOVE, status);
        dispatchEvent(e);
    });
}

// A given message replaces the whole status but keeps its code: {"error": 0} with "Malformed
// response" stays code 0, now with that text. An empty message passes the status on unchanged.
void GameCorvaneManager::dispatchAsErrorEvent(const CorvaneEvent& e, const std::string& message) {
    Json status = e.status;
    if (!message.empty())
        status = Json{{"error", e.status.is_object() ? e.status.value("error", 0) : 0}, {"errorMessage", message}};
    CorvaneEvent err(CorvaneEvent::ERROR, e.operation, status, e.result);
    dispatchEvent(err);
}

// Runs for each ERROR event dispatched on this object, so the methods above only dispatch and
// leave the logging to it.
void GameCorvaneManager::onCorvaneError(CorvaneEvent& e) {
    std::string line = "Operation `" + e.operation + "` failed";
    if (e.status.is_object()) {
        const Json code = e.status.value("error", Json());
        line += " with code: " + (code.is_null() ? std::string() : code.dump()) +
                " and message: " + e.status.value("errorMessage", "");
    }
    engine::GlobalEngine::error("Corvane", line);
}

}  // namespace qrx
