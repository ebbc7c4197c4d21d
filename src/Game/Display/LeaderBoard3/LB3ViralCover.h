#pragma once
#include <memory>
#include <string>

#include "platform/core/Connection.h"
#include "platform/display/MovieClip.h"

namespace norvo2 {
class QButton;
}

namespace qrx {

/// The prompt over a weekly row whose friend has no score yet: send that
/// friend 50 coins, then collect a 10-coin bonus. Its state is the friend's
/// cover cooldown; the prompt only drives it.
class LB3ViralCover : public platform::MovieClip {
public:
    static constexpr int BONUS = 10;
    LB3ViralCover();

    const std::string& qid() const { return m_qid; }
    void setQid(const std::string& qid) { m_qid = qid; }
    int status() const { return m_status; }
    /// Does not redraw.
    void setStatus(int s) { m_status = s; }
    /// Reads the friend's state and redraws; an unknown friend keeps the last one.
    void updateStatus();
    void updateDisplay();

    std::shared_ptr<norvo2::QButton> btn_send, btn_collect;
    std::shared_ptr<platform::MovieClip> sendingCoin;

private:
    void onSend();
    void onCollect();
    void flyBonus();

    std::string m_qid;
    int m_status = 0;
    platform::ConnectionBag m_conns;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace qrx
