#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Model/INeighborHandler.h"
#include "Engine/Model/IStorageHandler.h"
#include "platform/core/Connection.h"

namespace engine {

class TGetNeighborBarInfo;

/// The storage handler of the batched remoting path: blobs load through the
/// session start, and changes go to the server one model transaction at a
/// time (whole-blob saves do nothing on this path).
class AMFHandler : public IStorageHandler {
public:
    void fetchUserBlobs(const std::vector<std::string>& names, std::function<void(const Json&)> onComplete) override;
    void saveBlobs(const DirtyBlobs& dirty, SaveCallback onComplete) override;
    void saveSingleChange(const std::string& name, const Json& params, const Json& clientParams,
                          std::function<void(const Json&)> onComplete) override;
    void fetchFriendBlobs(const std::string& userId, const std::vector<std::string>& names,
                          std::function<void(const Json&)> onComplete) override;

private:
    platform::ScopedConnection m_faultListener;
};

/// The neighbour handler of the remoting path.
class AMFNeighborHandler : public INeighborHandler {
public:
    AMFNeighborHandler();
    void loadNeighborMetadata(const std::string& userId, Callback onComplete) override;
    void sendNeighborRequest(const std::vector<std::string>& userIds, const std::string& reference) override;
    /// Friend requests are accepted by the server on this path: calling it is a programming error.
    void acceptNeighborRequest(const std::vector<std::string>& userIds, Callback onComplete) override;

private:
    std::shared_ptr<TGetNeighborBarInfo> m_neighborTrans;
    Callback m_onSuccessCallback;
    platform::ScopedConnection m_completeListener;
};

}  // namespace engine
