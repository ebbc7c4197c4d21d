#pragma once
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

/// user id -> blob names, each once, in order of first change.
using DirtyBlobs = std::map<std::string, std::vector<std::string>>;
/// One blob's save outcome: success, message, code.
using SaveCallback = std::function<void(bool success, const std::string& msg, int code)>;

/// Where blobs are loaded from and saved to; registered in the service
/// registry under this interface (the last one registered is used).
class IStorageHandler {
public:
    using Json = nlohmann::ordered_json;
    virtual ~IStorageHandler() = default;
    /// Loads the logged-in user's blobs and registers them with the model manager.
    virtual void fetchUserBlobs(const std::vector<std::string>& names, std::function<void(const Json&)> onComplete) = 0;
    /// Saves each listed blob; onComplete once per blob.
    virtual void saveBlobs(const DirtyBlobs& dirty, SaveCallback onComplete) = 0;
    /// Sends one model transaction.
    virtual void saveSingleChange(const std::string& name, const Json& params, const Json& clientParams,
                                  std::function<void(const Json&)> onComplete) = 0;
    virtual void fetchFriendBlobs(const std::string& userId, const std::vector<std::string>& names,
                                  std::function<void(const Json&)> onComplete) = 0;
    /// Keeps the blobs on the device while a save waits behind one in flight,
    /// so a change is never held in memory only. Default: nothing to do.
    virtual void keepBlobsLocally(const DirtyBlobs& /*dirty*/) {}
};

}  // namespace engine
