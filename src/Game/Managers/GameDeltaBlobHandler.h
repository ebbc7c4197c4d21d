#pragma once
#include <string>
#include <vector>

#include "Engine/Model/DeltaBlobHandler.h"

namespace qrx {

/// The game's delta-blob handler: purchases, rewards and friend acceptances
/// queued on the server are applied to the player in one save, then deleted.
class GameDeltaBlobHandler : public engine::DeltaBlobHandler {
public:
    GameDeltaBlobHandler();
    /// Groups of a class without a processor are logged and left queued.
    void processBlobs(const engine::DeltaGroups& groups) override;
    const std::vector<std::string>& processed() const { return m_processed; }

private:
    void processNeighbors(const engine::DeltaGroup& group);
    void processPurchases(const engine::DeltaGroup& group);
    void processRewards(const engine::DeltaGroup& group);
    /// A count from 1 to the configured ceiling; others are refused and counted.
    static bool countAccepted(const std::string& id, const std::string& cls, const std::string& item, int count);
    static void noteApplied(const std::vector<std::string>& ids);
    std::vector<std::string> m_processed;
    static inline bool s_purchaseLock = false;
};

}  // namespace qrx
