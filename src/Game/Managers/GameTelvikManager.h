#pragma once
#include <string>
#include <vector>

#include "Engine/Managers/TelvikManager.h"
#include "platform/net/URLVariables.h"

namespace qrx {

/// The game's performance tracker manager: options from the launch
/// parameters, at most MAX_BATCHED_REPORTS waiting, at most BATCH_SIZE a
/// form post to "record_telvik.php", and nothing sent while a round runs.
class GameTelvikManager : public engine::TelvikManager {
public:
    static constexpr int BATCH_SIZE = 12;
    static constexpr int MAX_BATCHED_REPORTS = 120;

    GameTelvikManager(platform::Stage* stage, std::string sessionKey, int samplePeriodMs = 5000, bool detail = true);

    void sendReports() override;
    void pushReport(Json report);
    std::vector<Json> getNextTelvikReports(unsigned count);
    /// "qySig", "qySnid" and "qyAuthHash" from the session signature set,
    /// each only when present and not empty.
    static platform::URLVariables getUrlVariables();
    int numBatchedReports() const { return static_cast<int>(m_batchedReports.size()); }

protected:
    void cacheReport() override;
};

}  // namespace qrx
