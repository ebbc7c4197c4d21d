#include "Engine/Model/CorvaneHandler.h"

#include "Engine/GlobalEngine.h"
#include "Engine/Init/Deserializers/blobs/BlobContent.h"
#include "Engine/Managers/ContentManager.h"
#include "Engine/Model/BlobDefinitions.h"
#include "Engine/Model/ModelManager.h"
#include "Engine/Utils/Utilities.h"
#include "corvane/client/Corvane.h"
#include "platform/codec/Json.h"

namespace engine {

namespace {
using Json = nlohmann::ordered_json;

void createFromScratch(const std::string& userId, const std::string& name, const BlobContent& def) {
    const ModelClass* cls = ModelClasses::findByAnyName(def.clientRoot());
    if (!cls) {
        GlobalEngine::error("Model", "Could not instantiate blob `" + name +
                                         "` from scratch because clientRoot was not defined property in CMS");
        return;
    }
    ModelPtr m = cls->create(userId, name);
    m->unserialize(Json());
    if (!def.clientInit().empty())
        if (const auto* init = ModelClasses::findInitializer(def.clientInit())) (*init)(*m);
    ModelManager::getInstance().loadModel(m, userId, name);
}

std::string casText(const Json& cas) { return cas.is_string() ? cas.get<std::string>() : cas.dump(); }

// Stored bytes that no longer decode are kept aside before the blob is
// rebuilt from its defaults, so a later save cannot overwrite them.
void keepUnreadable(corvane::IStorage& st, const std::string& name) {
    std::string dest = name + ".unreadable";
    for (int n = 1; st.getFileValue(dest) && n < 100; ++n) dest = name + ".unreadable." + std::to_string(n);
    if (st.moveFile(name, dest))
        GlobalEngine::error("Model", "Stored blob `" + name + "` could not be read; kept as `" + dest + "`");
}

// Decodes the stored blobs; none for an entry without bytes.
std::map<std::string, Json> decodeAll(const corvane::BlobMap& blobs,
                                      const std::map<std::string, std::shared_ptr<BlobContent>>& defs,
                                      corvane::IStorage* keepAside) {
    std::map<std::string, Json> out;
    for (const auto& [name, def] : defs) {
        auto it = blobs.find(name);
        if (it == blobs.end() || !it->second.value || it->second.value->empty()) continue;
        std::optional<std::string> text;
        try {
            text = Utilities::parseBytesToJson(it->second.value);
        } catch (const std::exception&) {
            text.reset();
        }
        if (text) {
            auto parsed = platform::Json::parse(*text);
            if (parsed && parsed.value().is_object()) {
                out[name] = std::move(parsed.value());
                continue;
            }
        }
        if (keepAside) keepUnreadable(*keepAside, name);
    }
    return out;
}
}  // namespace

corvane::IStorage* CorvaneHandler::storage() const {
    return GlobalEngine::corvane ? &GlobalEngine::corvane->storage() : nullptr;
}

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
    const auto defs = blobDefinitions();
    const std::string userId = s_loggedInUserId();
    st->getLocalBlobs(
        names, [this, st, defs, userId, onComplete](const corvane::Status& status, const corvane::BlobsResult* res) {
            m_cas[userId] = {};
            if (!status.ok() || !res) return;
            if (res->time) GlobalEngine::setInternalServerTime(*res->time);
            const auto decoded = decodeAll(res->blobs, defs, st);
            for (const auto& [name, def] : defs) {
                auto it = res->blobs.find(name);
                if (it == res->blobs.end() || it->second.error == corvane::ErrorCodes::BLOB_NOT_FOUND) {
                    createFromScratch(userId, name, *def);
                    continue;
                }
                m_cas[userId][name] = it->second.cas;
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

void CorvaneHandler::fetchFriendBlobs(const std::string& userId, const std::vector<std::string>& names,
                                      std::function<void(const Json&)> onComplete) {
    GlobalEngine::log("Model", "Fetching friend blobs with Corvane");
    auto* st = storage();
    if (!st) return;
    const auto defs = blobDefinitions();
    st->getFriendBlob(userId, names,
                      [defs, userId, onComplete](const corvane::Status& status, const corvane::BlobsResult* res) {
                          if (!status.ok() || !res) return;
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
    const Json saved = blob->model ? blob->model->serialize() : blob->object;
    return platform::toBytes(platform::Json::stringify(saved));
}

void CorvaneHandler::saveBlobs(const DirtyBlobs& dirty, SaveCallback onComplete) {
    auto* st = storage();
    if (!st) return;
    const std::string me = s_loggedInUserId();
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
            ModelManager::getInstance().setBlobSavingIsBusyState(true);
            st->saveUserBlob(name, *bytes, cas(userId, name),
                             [this, userId = userId, name, onComplete](const corvane::Status& s, const Json& result) {
                                 if (s.ok()) {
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

void CorvaneHandler::keepBlobsLocally(const DirtyBlobs& dirty) {
    auto* st = storage();
    if (!st) return;
    auto it = dirty.find(s_loggedInUserId());
    if (it == dirty.end()) return;
    for (const auto& name : it->second)
        if (auto bytes = encodeBlob(it->first, name)) st->writeLocalBlob(name, *bytes);
}

}  // namespace engine
