#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Model/BaseModel.h"
#include "Engine/Model/IStorageHandler.h"
#include "Engine/Model/ModelEvent.h"
#include "platform/core/Singleton.h"
#include "platform/events/EventDispatcher.h"
#include "platform/signals/Signal.h"

namespace engine {

class EngineModelHandler;

/// The registry of loaded blobs (a model tree, or a plain JSON object when
/// the blob has no model type) per user and blob name, with the dirty set,
/// one "frame_update" notice a frame and the save queue. The game installs
/// its subclass through setInstance before anything asks for the instance.
class ModelManager : public platform::Singleton<ModelManager>, public platform::EventDispatcher {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* DEFAULT_MODEL_NAME = "user";

    /// A registered blob: a model, or (when `model` is null) a plain object.
    struct Blob {
        ModelPtr model;
        Json object;
    };
    struct QueuedSave {
        DirtyBlobs dirtyBlobs;
        SaveCallback onComplete;
    };

    ModelManager();
    ~ModelManager() override = default;

    // ---- Process-wide settings.
    static inline bool s_syncToServer = true;
    static inline bool s_syncFullModel = false;
    static inline int64_t s_resaveBlobTime = 4;
    static inline int64_t s_lastFullModelSync = 0;
    static inline std::deque<QueuedSave> s_saveBlobQueue;
    static inline bool s_blobSavingIsBusy = false;

    bool syncToServer() const { return s_syncToServer; }
    virtual void setSyncToServer(bool on) { s_syncToServer = on; }
    bool syncFullModel() const { return s_syncFullModel; }
    void setSyncFullModel(bool on) { s_syncFullModel = on; }
    bool blobSavingIsBusyState() const { return s_blobSavingIsBusy; }
    void setBlobSavingIsBusyState(bool on) { s_blobSavingIsBusy = on; }

    // ---- Registry.
    void fetchUserModels(const std::vector<std::string>& names, std::function<void(const Json&)> onComplete = nullptr);
    void loadModel(ModelPtr model, const std::string& userId, const std::string& blobName);
    /// Registers a blob that has no model type.
    void loadObject(Json object, const std::string& userId, const std::string& blobName);
    bool unloadModel(const std::string& userId, const std::string& blobName);
    bool unloadUser(const std::string& userId);
    ModelPtr getModel(const std::string& userId, const std::string& blobName) const;
    /// The registered blob (model or plain object), or null.
    const Blob* getBlob(const std::string& userId, const std::string& blobName) const;
    Blob* mutableBlob(const std::string& userId, const std::string& blobName);

    /// The value at a location ("user:player.gold"); null when none is there.
    Json getData(const std::string& userId, const std::string& location);
    /// Stores `value` in the field the location ends in and records the
    /// change of its blob; false when the location leads to no object.
    bool setData(const std::string& userId, const std::string& location, const Json& value);

    // ---- Changes and saving.
    /// Records a change of (user, blob) at `location`.
    void addDirtyChange(const std::string& userId, const std::string& blobName, const std::string& location);
    const DirtyBlobs& dirtyBlobs() const { return m_dirtyBlobs; }
    /// Blobs registered or changed here: lost if this is a stand-in that an install replaces.
    bool standInHoldsState() const { return !m_models.empty() || !m_dirtyBlobs.empty(); }
    /// Once a frame: the change notice, then the save queue.
    virtual void checkFrameUpdate();
    /// Saves the dirty set now, or queues it while a save is in flight.
    void saveBlobsNow(SaveCallback onComplete = nullptr);
    /// Every result that reaches the default completion: success, and the
    /// data client's error code of a failure (raised with "model_save").
    platform::Signal<bool, int> saved;
    /// Starts the oldest queued save when allowed; true when one started.
    bool processBlobSaveQueue();
    /// Applies a content-defined model transaction locally and, in
    /// single-change mode, sends it through the storage handler.
    void addTransaction(const std::string& name, const std::string& userId, const Json& params,
                        const Json& clientParams = Json());
    /// Applies the transaction's steps (content module "transactions") locally.
    void updateModel(const std::string& name, const std::string& userId, const Json& params);

protected:
    virtual void initialize();
    /// The definition {"handler"?, "steps"} of a model transaction, or null.
    virtual Json getTransactionDefinition(const std::string& name);
    /// A custom step handler by type name; the base has none (and says so).
    virtual std::unique_ptr<EngineModelHandler> getHandlerClass(const std::string& handlerType);
    /// Hook for periodic whole-blob saving; empty here and in the game.
    virtual void conditionallySaveBlobs() {}
    /// The default completion: raises "model_save".
    virtual void onSaveBlobComplete(bool success, const std::string& msg, int code = 0);

private:
    void startSave(DirtyBlobs dirty, SaveCallback onComplete);
    std::map<std::string, std::map<std::string, Blob>> m_models;
    DirtyBlobs m_dirtyBlobs;
    std::unique_ptr<ModelEvent> m_dirtyFrame;
};

}  // namespace engine
