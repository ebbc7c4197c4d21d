#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "corvane/client/CorvaneService.h"
#include "corvane/client/ErrorCodes.h"
#include "corvane/client/LocalFiles.h"
#include "platform/codec/Bytes.h"

namespace corvane {

class ILocalStorage;

/// One blob as the reads deliver it.
struct BlobRecord {
    nlohmann::ordered_json cas;  ///< the version's CAS text, 0 for local reads, null when none
    int error = 0;
    std::optional<platform::Bytes> value;
    nlohmann::ordered_json header;
    std::string errorMessage;
};
using BlobMap = std::map<std::string, BlobRecord>;
struct BlobsResult {
    BlobMap blobs;
    std::optional<double> time;  ///< the service's time (s), when the reply gave one
};
/// result is null where the operation gives none.
using BlobsCallback = std::function<void(const Status&, const BlobsResult* result)>;
/// result: {"cas": ...}.
using SaveBlobCallback = std::function<void(const Status&, const nlohmann::ordered_json& result)>;

struct Delta {
    std::string id;
    std::optional<platform::Bytes> value;
    double expires = 0;  ///< ms since 1970
    std::string type;
    /// The peer that posted it into this queue; empty when the service granted it.
    std::string from;
};
using DeltasCallback = std::function<void(const Status&, const std::vector<Delta>* deltas)>;

struct UploadEntry {
    std::optional<platform::Bytes> blob;
    nlohmann::ordered_json cas;  ///< null when none is known
};
/// Per type: {"cas": the new CAS or null, "error": code}.
using UploadsCallback = std::function<void(const Status&, const std::map<std::string, nlohmann::ordered_json>&)>;

/// The game's merge callbacks.
using FreshTokenFunction = std::function<void(const std::string& storeId, std::function<void(bool)> done)>;
using CompareBlobFunction =
    std::function<void(bool loggedIn, const std::string& type, platform::Bytes& local, platform::Bytes& server)>;
using LogFunction = std::function<void(const std::string& value)>;
using SaveOverFunction = std::function<void(const std::string& type, bool ok)>;

class IStorage {
public:
    virtual ~IStorage() = default;
    virtual bool init() = 0;
    // ---- Local data files.
    virtual std::optional<platform::AmfValue> getPersistentFileValue(const std::string& name) = 0;
    virtual std::optional<platform::AmfValue> getFileValue(const std::string& name) = 0;
    virtual int32_t getFileInt(const std::string& name) = 0;
    virtual bool removeFile(const std::string& name) = 0;
    virtual bool moveFile(const std::string& name, const std::string& destname) = 0;
    /// `sync`: ProcessOnly for a record that is only a hint (a marker a
    /// power cut may lose without harm).
    virtual bool setPersistentFileValue(const std::string& name, const platform::AmfValue& value,
                                        platform::File::Sync sync = platform::File::Sync::Durable) = 0;
    virtual bool removePersistentFile(const std::string& name) = 0;
    virtual bool setFileValue(const std::string& name, const platform::AmfValue& value) = 0;
    virtual bool setFileInt(const std::string& name, int32_t value) = 0;
    virtual void clearData() = 0;
    // ---- Callbacks.
    virtual void set_compareblob_function(CompareBlobFunction fn) = 0;
    virtual void set_compareblob_failed_function(std::function<void()> fn) = 0;
    virtual void set_compareblob_failed_log_function(LogFunction fn) = 0;
    virtual void set_is_saving_busy_function(std::function<void()> fn) = 0;
    virtual void set_freshtoken_function(FreshTokenFunction fn) = 0;
    virtual void set_corvane_save_cb(SaveOverFunction fn) = 0;
    virtual void set_getaqid_function(std::function<std::optional<std::string>()> fn) = 0;
    virtual void set_devicetype(const std::string& deviceType) = 0;
    // ---- Blobs and deltas.
    virtual void getLocalBlobs(const std::vector<std::string>& types, BlobsCallback callback) = 0;
    virtual void getUserBlobs(const std::vector<std::string>& types, BlobsCallback callback) = 0;
    virtual void saveUserBlob(const std::string& type, const platform::Bytes& blob, const nlohmann::ordered_json& cas,
                              SaveBlobCallback callback) = 0;
    virtual void saveUserBlobs(const std::map<std::string, UploadEntry>& blobs, UploadsCallback callback) = 0;
    virtual void multisetUserBlobs(const nlohmann::ordered_json& blobs, SaveBlobCallback callback) = 0;
    virtual void getUserDeltas(DeltasCallback callback, const std::optional<std::string>& type = std::nullopt) = 0;
    virtual void deleteUserDeltas(const std::vector<std::string>& ids, std::function<void(const Status&)> cb) = 0;
    virtual void addFriendDelta(const std::string& friendQid, const platform::Bytes& blob, const std::string& type,
                                std::function<void(const Status&, const nlohmann::ordered_json&)> callback) = 0;
    virtual void getFriendBlob(const std::string& friendQid, const std::vector<std::string>& types,
                               BlobsCallback callback) = 0;
    virtual void getFriendDeltas(const std::string& friendQid, DeltasCallback callback,
                                 const std::optional<std::string>& type = std::nullopt) = 0;
    /// Writes the device file of a blob without starting a merge (a save that
    /// waits behind the merge in flight).
    virtual bool writeLocalBlob(const std::string& type, const platform::Bytes& blob) = 0;
    /// Moves an unreadable data file out of the way so that no save writes
    /// over it; the name it took, none when it could not be moved.
    virtual std::optional<std::string> keepAside(const std::string& /*name*/) { return std::nullopt; }
    /// A signed-in player's service copy of a blob as the last merge fetched
    /// it (the blob cache), none for an anonymous player or when none is kept.
    virtual std::optional<platform::Bytes> lastServiceCopy(const std::string& /*type*/) { return std::nullopt; }
};

/// The blob storage: every blob is written to its device file first and
/// reported saved at once; then, one merge at a time, it is merged with the
/// service's copy through the game's compare callback and uploaded with its
/// compare-and-swap token.
class Storage : public IStorage, public CorvaneService {
public:
    explicit Storage(Corvane& parent);
    ~Storage() override;

    bool init() override { return true; }
    std::optional<platform::AmfValue> getPersistentFileValue(const std::string& name) override {
        return m_files.getPersistentFileValue(name);
    }
    std::optional<platform::AmfValue> getFileValue(const std::string& name) override {
        return m_files.getFileValue(name);
    }
    int32_t getFileInt(const std::string& name) override { return m_files.getFileInt(name); }
    bool removeFile(const std::string& name) override { return m_files.removeFile(name); }
    bool moveFile(const std::string& name, const std::string& destname) override {
        return m_files.moveFile(name, destname);
    }
    bool setPersistentFileValue(const std::string& name, const platform::AmfValue& value,
                                platform::File::Sync sync = platform::File::Sync::Durable) override {
        return m_files.setPersistentFileValue(name, value, sync);
    }
    bool removePersistentFile(const std::string& name) override { return m_files.removePersistentFile(name); }
    bool setFileValue(const std::string& name, const platform::AmfValue& value) override {
        return m_files.setFileValue(name, value);
    }
    bool setFileInt(const std::string& name, int32_t value) override { return m_files.setFileInt(name, value); }
    void clearData() override { m_files.clearData(); }

    void set_compareblob_function(CompareBlobFunction fn) override { m_compare_blob = std::move(fn); }
    void set_compareblob_failed_function(std::function<void()> fn) override { m_compare_blob_failed = std::move(fn); }
    void set_compareblob_failed_log_function(LogFunction fn) override { m_log_function = std::move(fn); }
    void set_is_saving_busy_function(std::function<void()> fn) override { m_is_saving_busy = std::move(fn); }
    void set_freshtoken_function(FreshTokenFunction fn) override { m_fresh_token = std::move(fn); }
    void set_corvane_save_cb(SaveOverFunction fn) override { m_saveover_cb = std::move(fn); }
    void set_getaqid_function(std::function<std::optional<std::string>()> fn) override {
        m_getaqid_function = std::move(fn);
    }
    void set_devicetype(const std::string& deviceType) override { m_files.set_devicetype(deviceType); }

    void getLocalBlobs(const std::vector<std::string>& types, BlobsCallback callback) override;
    void getUserBlobs(const std::vector<std::string>& types, BlobsCallback callback) override;
    void saveUserBlob(const std::string& type, const platform::Bytes& blob, const nlohmann::ordered_json& cas,
                      SaveBlobCallback callback) override;
    void saveUserBlobs(const std::map<std::string, UploadEntry>& blobs, UploadsCallback callback) override;
    void multisetUserBlobs(const nlohmann::ordered_json& blobs, SaveBlobCallback callback) override;
    void getUserDeltas(DeltasCallback callback, const std::optional<std::string>& type = std::nullopt) override;
    void deleteUserDeltas(const std::vector<std::string>& ids, std::function<void(const Status&)> cb) override;
    void addFriendDelta(const std::string& friendQid, const platform::Bytes& blob, const std::string& type,
                        std::function<void(const Status&, const nlohmann::ordered_json&)> callback) override;
    void getFriendBlob(const std::string& friendQid, const std::vector<std::string>& types,
                       BlobsCallback callback) override;
    void getFriendDeltas(const std::string& friendQid, DeltasCallback callback,
                         const std::optional<std::string>& type = std::nullopt) override;
    bool writeLocalBlob(const std::string& type, const platform::Bytes& blob) override;
    std::optional<std::string> keepAside(const std::string& name) override { return m_files.keepAside(name); }
    std::optional<platform::Bytes> lastServiceCopy(const std::string& type) override;

    /// Starts the server merge of these blob types (one at a time).
    void saveUserBlobToServer(const std::vector<std::string>& types);
    bool isSaving() const { return _is_saving; }
    /// A data service address was given ("cv_services_url"); without one the
    /// blobs stay on the device and no merge is started.
    bool serviceConfigured() const;
    /// Called whenever the merge lets go (or cannot start): the engine
    /// clears the model manager's busy state here.
    void setBusyClearedHook(std::function<void()> fn) { m_busyCleared = std::move(fn); }
    /// How long the merge waits for the fresh-token function (ms).
    static inline int64_t s_tokenTimeoutMs = 30000;

    LocalFiles& files() { return m_files; }
    /// The blob cache of the current token's user.
    ILocalStorage& cache();
    /// The delta query body for an optional type (the type is a bound parameter).
    static nlohmann::ordered_json deltaQuery(const std::optional<std::string>& type);

private:
    struct Identity {
        bool loggedIn = false;
        std::string storeId;
    };
    std::optional<Identity> identity() const;
    bool sameIdentity(const Identity& id) const;
    void release();
    void clearBusy();
    void onMergeFetched(const Identity& who, const std::vector<std::string>& types, const Status& st,
                        const BlobsResult* res);
    void queryDeltas(const std::string& operation, const std::string& resource, DeltasCallback callback,
                     const std::optional<std::string>& type, bool full);

    LocalFiles m_files;
    FreshTokenFunction m_fresh_token;
    CompareBlobFunction m_compare_blob;
    LogFunction m_log_function;
    std::function<void()> m_compare_blob_failed;
    std::function<void()> m_is_saving_busy;
    SaveOverFunction m_saveover_cb;
    std::function<std::optional<std::string>()> m_getaqid_function;
    std::function<void()> m_busyCleared;
    bool _is_saving = false;
    uint64_t m_mergeGeneration = 0;
    uint64_t m_tokenTimer = 0;
    std::string m_cacheUser;
    bool m_cacheOwned = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace corvane
