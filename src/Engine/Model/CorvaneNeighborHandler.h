#pragma once
#include <string>
#include <vector>

#include "Engine/Model/INeighborHandler.h"

namespace engine {

/// The friends back end while the data client is in use: the "app-friend"
/// graph through the client's query and graph services.
class CorvaneNeighborHandler : public INeighborHandler {
public:
    static constexpr const char* APP_FRIENDS = "app-friend";
    static constexpr const char* DEFAULT_NEIGHBOR_GRAPH_QUERY = "select *";

    void loadNeighborMetadata(const std::string& userId, Callback onComplete) override;
    /// Neighbour requests travel as a server-call transaction, which this
    /// build does not carry: reported and dropped.
    void sendNeighborRequest(const std::vector<std::string>& userIds, const std::string& reference) override;
    void acceptNeighborRequest(const std::vector<std::string>& userIds, Callback onComplete) override;

protected:
    virtual std::string getGraphQuery() const { return DEFAULT_NEIGHBOR_GRAPH_QUERY; }
};

}  // namespace engine
