/*
 * Keeps loaded blobs per user and moves their changes towards storage. A change adds its blob name
 * to the user's dirty list and its location to a pending frame notice; checkFrameUpdate sends that
 * notice and then gives the save queue a turn. saveBlobsNow takes the whole dirty set and either
 * starts a save or queues it, depending on a busy flag that is set through
 * setBlobSavingIsBusyState. Queue, flag and timing are static, so they are shared process-wide,
 * while blobs and dirty lists belong to the instance. Transactions run their content-defined steps
 * through a handler, which must commit before the kept references are cleared.
 */
#include "Engine/Model/ModelManager.h"

#include <algorithm>

#include "Engine/GlobalEngine.h"
#include "Engine/Managers/ContentManager.h"
#include "Engine/Managers/ServiceLocator.h"
#include "Engine/Model/EngineModelHandler.h"

namespace engine {

namespace {
// Looked up again on each use, so a handler registered later takes effect without this class being
// told.
std::shared_ptr<IStorageHandler> storageHandler() {
    return ServiceLocator::getInstance().getService<IStorageHandler>();
}
}  // namespace

ModelManager::ModelManager() { initialize(); }

// The constructor calls this, and a virtual call made there runs this version even when a subclass
// overrides it. Constructing an instance also resets the static settings and empties the shared
// save queue.
void ModelManager::initialize() {
    s_syncToServer = true;
    s_syncFullModel = false;
    s_resaveBlobTime = 4;
    s_saveBlobQueue.clear();
    s_blobSavingIsBusy = false;
    m_models.clear();
    m_dirtyBlobs.clear();
    m_dirtyFrame.reset();
    s_lastFullModelSync = GlobalEngine::getTimerInSeconds();
}

void ModelManager::fetchUserModels(const std::vector<std::string>& names, std::function<void(const Json&)> onComplete) {
    if (auto h = storageHandler()) h->fetchUserBlobs(names, std::move(onComplete));
}

void ModelManager::loadModel(ModelPtr model, const std::string& userId, const std::string& blobName) {
    auto& user = m_models[userId];
    if (user.count(blobName))
        GlobalEngine::log("Model", "Overwriting model [" + blobName + "] for userId [" + userId + "]");
    GlobalEngine::log("Model", "Loading model [" + blobName + "] for userId [" + userId + "]");
    user[blobName] = Blob{std::move(model), Json()};
    // Gives the user an entry with no blob names, and keeps the list as it is when one exists, so
    // changes recorded before a reload stay due for saving.
    m_dirtyBlobs.try_emplace(userId);
}

void ModelManager::loadObject(Json object, const std::string& userId, const std::string& blobName) {
    loadModel(nullptr, userId, blobName);
    m_models[userId][blobName].object = std::move(object);
}

// Removes only the registration: a name already in the dirty list stays there, and the user's
// entry remains even when its last blob goes.
bool ModelManager::unloadModel(const std::string& userId, const std::string& blobName) {
    auto u = m_models.find(userId);
    if (u == m_models.end() || !u->second.erase(blobName)) {
        GlobalEngine::error("Model", "Could not unload model [" + blobName + "] for userId [" + userId + "]");
        return false;
    }
    GlobalEngine::log("Model", "Unloading model [" + blobName + "] for userId [" + userId + "]");
    return true;
}

bool ModelManager::unloadUser(const std::string& userId) {
    if (!m_models.erase(userId)) {
        GlobalEngine::error("Model", "Could not unload userId [" + userId + "]");
        return false;
    }
    GlobalEngine::log("Model", "Unloading userId [" + userId + "]");
    return true;
}

ModelPtr ModelManager::getModel(const std::string& userId, const std::string& blobName) const {
    const Blob* b = getBlob(userId, blobName);
    return b ? b->model : nullptr;
}

const ModelManager::Blob* ModelManager::getBlob(const std::string& userId, const std::string& blobName) const {
    auto u = m_models.find(userId);
    if (u == m_models.end()) return nullptr;
    auto b = u->second.find(blobName);
    return b == u->second.end() ? nullptr : &b->second;
}

// Returns a copy, so editing the result leaves the blob unchanged; setData is the way to write.
ModelManager::Json ModelManager::getData(const std::string& userId, const std::string& location) {
    if (location.empty()) {
        GlobalEngine::error("Model", "ModelManager.getInstance.getData() called with a null location");
        return Json();
    }
    EngineModelHandler at;
    const Json* v = at.getBlobFromLocation(userId, location);
    return v ? *v : Json();
}

bool ModelManager::setData(const std::string& userId, const std::string& location, const Json& value) {
    // The field is the last part: after the last "." when there is one, else after the last ":".
    const auto dot = location.rfind('.');
    // For "user:player.gold" the cut is the dot, giving field "gold" in the object at
    // "user:player". For "user:gold" it is the colon, giving field "gold" in the object at "user".
    const auto cut = dot != std::string::npos ? dot : location.rfind(':');
    if (cut == std::string::npos || cut + 1 >= location.size()) return false;
    const std::string field = location.substr(cut + 1);
    EngineModelHandler at;
    Json* object = at.getBlobFromLocation(userId, location.substr(0, cut));
    if (!object || !object->is_object()) {
        GlobalEngine::warning("Model", "setData: no object at " + location);
        return false;
    }
    (*object)[field] = value;
    // For a model blob the assignment above reached only the handler's working copy, which would
    // be lost with the handler if it were not written back here.
    at.commit();
    const auto first = location.find(':');
    const auto second = first == std::string::npos ? std::string::npos : location.find(':', first + 1);
    // "user:player.gold" is recorded as blob "user" and location "player.gold". Without a second
    // colon the length is far too large, and substr stops at the end of the text.
    addDirtyChange(userId, location.substr(0, first),
                   first == std::string::npos ? std::string() : location.substr(first + 1, second - first - 1));
    return true;
}

void ModelManager::addDirtyChange(const std::string& userId, const std::string& blobName, const std::string& location) {
    if (blobName.empty()) {
        GlobalEngine::error("Model", "Adding dirty change with no blobName at location: " + location);
        return;
    }
    // A blob name is listed once however often it changes, while the frame notice below receives
    // each location, repeats included.
    auto& list = m_dirtyBlobs[userId];
    if (std::find(list.begin(), list.end(), blobName) == list.end()) list.push_back(blobName);
    if (!m_dirtyFrame) m_dirtyFrame = std::make_unique<ModelEvent>(ModelEvent::FRAME_UPDATE);
    m_dirtyFrame->addChange(userId, location);
}

void ModelManager::checkFrameUpdate() {
    if (m_dirtyFrame) {
        // Cleared first: a listener's own changes belong to the next frame.
        auto notice = std::move(m_dirtyFrame);
        dispatchEvent(*notice);
    }
    // A waiting queue takes the rest of the frame, even when its save can't start yet, so
    // conditionallySaveBlobs runs only once the queue is empty.
    if (!s_saveBlobQueue.empty()) {
        processBlobSaveQueue();
        return;
    }
    if (s_syncToServer && s_syncFullModel) conditionallySaveBlobs();
}

void ModelManager::saveBlobsNow(SaveCallback onComplete) {
    if (!onComplete)
        onComplete = [this](bool ok, const std::string& msg, int code) { onSaveBlobComplete(ok, msg, code); };
    DirtyBlobs dirty = std::move(m_dirtyBlobs);
    // A moved-from map has no guaranteed content, so it is reset explicitly. Changes recorded from
    // here on belong to the next save.
    m_dirtyBlobs = {};
    if (s_blobSavingIsBusy) {
        // The device copy is written now; only the server merge waits.
        if (auto h = storageHandler()) h->keepBlobsLocally(dirty);
        s_saveBlobQueue.push_back(QueuedSave{std::move(dirty), std::move(onComplete)});
    } else {
        startSave(std::move(dirty), std::move(onComplete));
    }
}

// The dirty set was taken before the flush notice goes out, so a change recorded by a listener
// lands in the new set and not in this save.
void ModelManager::startSave(DirtyBlobs dirty, SaveCallback onComplete) {
    ModelEvent flush(ModelEvent::MODEL_FLUSH);
    dispatchEvent(flush);
    s_lastFullModelSync = GlobalEngine::getTimerInSeconds();
    if (auto h = storageHandler()) h->saveBlobs(dirty, std::move(onComplete));
}

bool ModelManager::processBlobSaveQueue() {
    const int64_t now = GlobalEngine::getTimerInSeconds();
    if (s_blobSavingIsBusy) {
        // Moving the time forward while busy makes the pause count from the last busy check. With
        // a pause of 4 and that check at second 100, a queued save is refused at 103 and can start
        // at 104.
        s_lastFullModelSync = now;
        return false;
    }
    if (s_saveBlobQueue.empty()) return false;
    if (s_lastFullModelSync != 0 && now - s_lastFullModelSync < s_resaveBlobTime) return false;
    // The entry leaves the queue before the save starts, because startSave runs listeners and the
    // storage handler, which may queue further saves.
    QueuedSave next = std::move(s_saveBlobQueue.front());
    s_saveBlobQueue.pop_front();
    startSave(std::move(next.dirtyBlobs), std::move(next.onComplete));
    return true;
}

// The local change comes first and happens in every mode; the transaction is sent on its own only
// when syncing is on and whole-blob syncing is off.
void ModelManager::addTransaction(const std::string& name, const std::string& userId, const Json& params,
                                  const Json& clientParams) {
    updateModel(name, userId, params);
    if (!s_syncToServer || s_syncFullModel) return;
    if (auto h = storageHandler()) h->saveSingleChange(name, params, clientParams, nullptr);
}

void ModelManager::updateModel(const std::string& name, const std::string& userId, const Json& params) {
    const Json def = getTransactionDefinition(name);
    if (!def.is_object()) return;
    std::unique_ptr<EngineModelHandler> handler;
    if (def.contains("handler") && def["handler"].is_string())
        handler = getHandlerClass(def["handler"].get<std::string>() + "Handler");
    else
        handler = std::make_unique<EngineModelHandler>();
    // A definition that names a handler is dropped whole when getHandlerClass returns null, as the
    // base version does.
    if (!handler) return;
    const Json steps = def.contains("steps") && def["steps"].is_array() ? def["steps"] : Json::array();
    for (size_t i = 0; i < steps.size(); ++i) {
        const Json& step = steps[i];
        const std::string type = step.is_object() && step.contains("type") && step["type"].is_string()
                                     ? step["type"].get<std::string>()
                                     : std::string();
        // Parameters pair with steps by index: with three steps and two parameters, the third step
        // receives a null value.
        const Json param = params.is_array() && i < params.size() ? params[i] : Json();
        // A failed step is logged but doesn't stop the run. Later steps still execute and the
        // commit below writes whatever succeeded, so there is no rollback.
        if (!handler->run(type, userId, step.is_object() ? step : Json::object(), param))
            GlobalEngine::error("Model", type + " didn't complete successfully for transaction [" + name + "]");
    }
    handler->commit();
    // The references are static and would outlive this handler, so they are cleared once the
    // commit is done.
    EngineModelHandler::clearReferences();
}

ModelManager::Json ModelManager::getTransactionDefinition(const std::string& name) {
    auto* cm = ContentManager::getInstance();
    if (!cm) return Json();
    try {
        const ContentValue v = cm->get({"transactions", name});
        if (const Json* j = v.json()) return *j;
    } catch (const std::exception&) {
        // Content not ready: no definition.
    }
    return Json();
}

std::unique_ptr<EngineModelHandler> ModelManager::getHandlerClass(const std::string&) {
    GlobalEngine::error(
        "Model", "ModelManager.getHandlerClass must be overridden in a subclass if you wish to use custom handlers");
    return nullptr;
}

// The cast is sound because this method is non-const, so the map it reaches is too. The pointer
// leads into the registry and dangles once the blob or its user is unloaded.
ModelManager::Blob* ModelManager::mutableBlob(const std::string& userId, const std::string& blobName) {
    return const_cast<Blob*>(getBlob(userId, blobName));
}

// Event listeners run before the signal's, and only the event carries the message text.
void ModelManager::onSaveBlobComplete(bool success, const std::string& msg, int code) {
    ModelSaveEvent e(ModelSaveEvent::MODEL_SAVE, success, msg, code);
    dispatchEvent(e);
    saved.dispatch(success, code);
}

}  // namespace engine
