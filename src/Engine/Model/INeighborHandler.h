#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

/// The friend back end: neighbour metadata and requests.
class INeighborHandler {
public:
    using Json = nlohmann::ordered_json;
    /// status carries `error` (a data-client code); result the metadata.
    using Callback = std::function<void(const Json& status, const Json& result)>;
    virtual ~INeighborHandler() = default;
    virtual void loadNeighborMetadata(const std::string& userId, Callback onComplete) = 0;
    virtual void sendNeighborRequest(const std::vector<std::string>& userIds, const std::string& reference) = 0;
    virtual void acceptNeighborRequest(const std::vector<std::string>& userIds, Callback onComplete) = 0;
};

}  // namespace engine
