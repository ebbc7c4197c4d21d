/*
 * Moves blobs between the data client's storage and the model manager. A fetch decodes stored
 * bytes to JSON objects, then goes through the blob definitions and either loads the stored data
 * or creates the blob from scratch. A save goes the other way: the registered model or object is
 * serialized and sent with the CAS token held in m_cas, and a successful save replaces that token.
 * The callbacks of fetchUserBlobs and saveBlobs write m_cas through this, so the handler has to
 * outlive its pending requests.
 */
#include "Engine/Model/CorvaneHandler.h"

#include "Engine/GlobalEngine.h"
#include "Engine/Init/Deserializers/blobs/BlobContent.h"
#include "Engine/Managers/ContentManager.h"
#include "Engine/Managers/ErrorManager.h"
#include "Engine/Model/BlobDefinitions.h"
#include "Engine/Model/ModelManager.h"
#include "Engine/Utils/Utilities.h"
#include "corvane/client/Corvane.h"
#include "platform/codec/Json.h"

namespace engine {

platform::Hook<std::string()>& CorvaneHandler::loggedInUserId() {
    static platform::Hook<std::string()> h{"CorvaneHandler.loggedInUserId", [] { return std::string("0"); }};
    return h;
}

namespace {
using Json = nlohmann::ordered_json;

// Builds a blob that has no stored data. Without a class for clientRoot the error is logged and
// nothing is registered under the name.
void createFromScratch(const std::string& userId, const std::string& name, const BlobContent& def) {
    const ModelClass* cls = ModelClasses::findByAnyName(def.clientRoot());
    if (!cls) {
        GlobalEngine::error("Model", "Could not instantiate blob `" + name +
                                         "` from scratch because clientRoot was not defined property in CMS");
        return;
    }
    ModelPtr m = cls->create(userId, name);
    // Null data counts as an empty object, so the model goes through its normal loading path
    // first. The initializer runs after it, since loading later could overwrite what the
    // initializer set, and the finished model is registered last.
    m->unserialize(Json());
    if (!def.clientInit().empty())
        if (const auto* init = ModelClasses::findInitializer(def.clientInit())) (*init)(*m);
    ModelManager::getInstance().loadModel(m, userId, name);
}

// A string token is taken as it is, because dump would put quotes around it; a numeric token 7
// becomes "7".
std::string casText(const Json& cas) { return cas.is_string() ? cas.get<std::string>() : cas.dump(); }

// The JSON object of stored bytes; none when they do not decode to one.
std::optional<Json> decodeBlob(const std::optional<platform::Bytes>& bytes) {
    if (!bytes || bytes->empty()) return std::nullopt;
    std::optional<std::string> text;
    try {
        // Despite its name this call yields text, not a parsed value; the parse is the separate
        // step below. Both can fail, and both failures end as none.
        text = Utilities::parseBytesToJson(bytes);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!text) return std::nullopt;
    auto parsed = platform::Json::parse(*text);
    if (!parsed || !parsed.value().is_object()) return std::nullopt;
    return std::move(parsed).value();
}

// Decodes the stored blobs; none for an entry without bytes. `unreadable`
// (when given) gets the names whose device file is there but does not read
// or decode.
std::map<std::string, Json> decodeAll(const corvane::BlobMap& blobs,
                                      const std::map<std::string, std::shared_ptr<BlobContent>>& defs,
                                      std::map<std::string, std::string>* unreadable) {
    std::map<std::string, Json> out;
    // Walks the definitions, so a stored blob without a definition is ignored.
    for (const auto& [name, def] : defs) {
        auto it = blobs.find(name);
        if (it == blobs.end()) continue;
        if (it->second.error == corvane::ErrorCodes::BAD_FORMAT) {
            if (unreadable) (*unreadable)[name] = it->second.errorMessage;
            continue;
        }
        // An entry without bytes is neither decoded nor reported as unreadable; the fetches later
        // load it with null data.
        if (!it->second.value || it->second.value->empty()) continue;
        if (auto obj = decodeBlob(it->second.value)) {
            out[name] = std::move(*obj);
            continue;
        }
        if (unreadable) (*unreadable)[name] = "not a JSON object";
    }
    return out;
}

// A device file that does not read is kept aside and reported once (the
// next start finds no file there), before anything can save over it.
void keepUnreadable(corvane::IStorage& st, const std::string& name, const std::string& why) {
    const auto kept = st.keepAside(name);
    ErrorManager::addError("Saved blob `" + name + "` could not be read (" + why + "); " +
                           (kept ? "kept as `" + *kept + "`" : std::string("it could not be moved aside")));
}
}  // namespace

// Null while there is no data client. The fetch and save methods test for this and return without
// calling their callback.
corvane::IStorage* CorvaneHandler::storage() const {
    return GlobalEngine::corvane ? &GlobalEngine::corvane->storage() : nullptr;
}

// Looks the token up with find, so that asking about an unknown user or blob adds no empty entry
// to m_cas.
Json CorvaneHandler::cas(const std::string& userId, const std::string& blobName) const {
    auto u = m_cas.find(userId);
    if (u == m_cas.end()) return Json();
    auto b = u->second.find(blobName);
    return b == u->second.end() ? Json() : b->second;
}

void CorvaneHandler::fetchUserBlobs(const std::vector<std::string>& names,
                                    std::function<void(const Json&)> onComplete) {
    GlobalEngine::log("Model", "Fetching user blobs with Corvane");
    auto* st = storage();
    if (!st) return;
    // The callback gets its own copy of this map, whose shared pointers keep the definitions alive
    // until the result arrives.
    const auto defs = blobDefinitions();
    // The first pair of parentheses gets the hook, the second runs it. The id is read once here
    // and captured, so the result is filed under the user who asked even if the login changes
    // meanwhile.
    const std::string userId = loggedInUserId()();
    st->getLocalBlobs(
        names, [this, st, defs, userId, onComplete](const corvane::Status& status, const corvane::BlobsResult* res) {
            // Tokens of an earlier fetch are dropped before the status is checked, so after a
            // failed fetch cas gives null for this user's blobs.
            m_cas[userId] = {};
            if (!status.ok() || !res) return;
            if (res->time) GlobalEngine::setInternalServerTime(*res->time);
            std::map<std::string, std::string> unreadable;
            auto decoded = decodeAll(res->blobs, defs, &unreadable);
            for (const auto& [name, why] : unreadable) {
                keepUnreadable(*st, name, why);
                // A signed-in player's progress is also on the service: its
                // copy beats starting again.
                if (auto copy = decodeBlob(st->lastServiceCopy(name))) {
                    GlobalEngine::info("Model", "Blob `" + name + "` taken from the service's copy");
                    decoded[name] = std::move(*copy);
                }
            }
            // Goes through the definitions, not through the requested names: a defined blob that
            // the result lacks is created from scratch, just like one reported as not found.
            for (const auto& [name, def] : defs) {
                auto it = res->blobs.find(name);
                if (it == res->blobs.end() || it->second.error == corvane::ErrorCodes::BLOB_NOT_FOUND) {
                    createFromScratch(userId, name, *def);
                    continue;
                }
                // The token is kept even when the bytes did not decode, so the next save of this
                // blob still sends the token that came with the stored entry.
                m_cas[userId][name] = it->second.cas;
                auto d = decoded.find(name);
                // A name without a decoded object is loaded with null data, not created from
                // scratch, so its clientInit filler does not run.
                loadBlobFromData(userId, name, *def, d == decoded.end() ? Json() : d->second);
            }
            if (onComplete) {
                Json out = Json::object();
                // The caller receives just the decoded objects. With blobs A and B defined and A
                // alone stored, both are registered but the callback sees {"A": ...}.
                for (const auto& [n, obj] : decoded) out[n] = obj;
                onComplete(out);
            }
        });
}

void CorvaneHandler::fetchFriendBlobs(const std::string& userId, const std::vector<std::string>& names,
                                      std::function<void(const Json&)> onComplete) {
    GlobalEngine::log("Model", "Fetching friend blobs with Corvane");
    auto* st = storage();
    if (!st) return;
    const auto defs = blobDefinitions();
    st->getFriendBlob(userId, names,
                      [defs, userId, onComplete](const corvane::Status& status, const corvane::BlobsResult* res) {
                          if (!status.ok() || !res) return;
                          // No unreadable names are collected for a friend, so nothing is moved
                          // aside and no service copy is tried. Tokens are not stored either, as
                          // saveBlobs skips blobs of other users.
                          const auto decoded = decodeAll(res->blobs, defs, nullptr);
                          for (const auto& [name, def] : defs) {
                              auto it = res->blobs.find(name);
                              if (it == res->blobs.end() || it->second.error == corvane::ErrorCodes::BLOB_NOT_FOUND) {
                                  createFromScratch(userId, name, *def);
                                  continue;
                              }
                              auto d = decoded.find(name);
                              loadBlobFromData(userId, name, *def, d == decoded.end() ? Json() : d->second);
                          }
                          if (onComplete) {
                              Json out = Json::object();
                              for (const auto& [n, obj] : decoded) out[n] = obj;
                              onComplete(out);
                          }
                      });
}

std::optional<platform::Bytes> CorvaneHandler::encodeBlob(const std::string& userId, const std::string& blobName) {
    const auto* blob = ModelManager::getInstance().getBlob(userId, blobName);
    if (!blob) return std::nullopt;
    // A registered blob holds either a model, which is serialized here, or a plain JSON object,
    // which is used as it stands.
    const Json saved = blob->model ? blob->model->serialize() : blob->object;
    return platform::toBytes(platform::Json::stringify(saved));
}

void CorvaneHandler::saveBlobs(const DirtyBlobs& dirty, SaveCallback onComplete) {
    auto* st = storage();
    if (!st) return;
    const std::string me = loggedInUserId()();
    for (const auto& [userId, names] : dirty) {
        // The device files are the logged-in user's: another user's blob
        // (a friend's) must never be written over them.
        if (userId != me) {
            if (!names.empty()) GlobalEngine::warning("Corvane", "Not saving blobs of another user [" + userId + "]");
            continue;
        }
        for (const auto& name : names) {
            auto bytes = encodeBlob(userId, name);
            if (!bytes) {
                GlobalEngine::warning("Corvane", "No model registered for dirty blob [" + name + "]; nothing saved");
                continue;
            }
            // Set after the bytes are known to exist, so a name skipped above does not raise the
            // busy state.
            ModelManager::getInstance().setBlobSavingIsBusyState(true);
            // One request goes out per blob, so onComplete runs per blob and not once for the
            // whole batch: three dirty names can give three calls. The capture userId = userId is
            // spelled out because a structured binding cannot be captured by its plain name before
            // C++20.
            st->saveUserBlob(name, *bytes, cas(userId, name),
                             [this, userId = userId, name, onComplete](const corvane::Status& s, const Json& result) {
                                 if (s.ok()) {
                                     // The new token must replace the old one, since the next save
                                     // of this blob sends whatever cas returns. A result without a
                                     // token stores 0.
                                     const Json c = result.value("cas", Json(0));
                                     m_cas[userId][name] = c;
                                     if (onComplete) onComplete(true, casText(c), 0);
                                     return;
                                 }
                                 const std::string msg = "Failure to save. Error code: " + std::to_string(s.error) +
                                                         ". Message: " + s.errorMessage;
                                 GlobalEngine::error("Corvane", msg);
                                 if (onComplete) onComplete(false, msg, s.error);
                             });
        }
    }
}

// Writes the logged-in user's dirty blobs to the local store without a token or a callback. Other
// users' entries are not looked at, and a name with no registered blob is passed over silently.
void CorvaneHandler::keepBlobsLocally(const DirtyBlobs& dirty) {
    auto* st = storage();
    if (!st) return;
    auto it = dirty.find(loggedInUserId()());
    if (it == dirty.end()) return;
    for (const auto& name : it->second)
        if (auto bytes = encodeBlob(it->first, name)) st->writeLocalBlob(name, *bytes);
}

}  // namespace engine
