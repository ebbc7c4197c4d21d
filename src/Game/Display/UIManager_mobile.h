#pragma once
#include <deque>

#include "Game/Display/UIManager.h"
#include "platform/core/Connection.h"

namespace qrx {

/// The phone's pacing: one package load started per frame, and the delayed
/// set loaded in the second start-up phase.
class UIManager_mobile : public UIManager {
public:
    /// Requests the delayed set; `completion` runs when all of it has arrived.
    void init_delay(const std::string& locale, Completion completion);

    /// The delayed set: every phone package not in the user's first set.
    std::vector<std::string> m_urls_delay;
    /// Load URLs not yet started (one leaves per frame).
    const std::deque<std::string>& readyToLoadDialogs() const { return _readyToLoadDialogs; }

protected:
    void loadDialogs(const std::vector<std::string>& urls, Completion completion) override;
    void requestPackage(const std::string& loadUrl) override;

private:
    void onFrame();
    std::deque<std::string> _readyToLoadDialogs;
    platform::ScopedConnection m_frameConn;
};

}  // namespace qrx
