#pragma once
#include <cstdint>
#include <vector>

#include "Game/Core/ITick.h"
#include "Game/GemBox/component/BaseComponent.h"
#include "platform/core/Connection.h"

namespace qrx {

/// Rush mode: a run of quick valid taps enters a short timed mode in which
/// groups take touching gems of any colour and every valid tap feeds a fire
/// gauge; at its end a full enough gauge burns dirt rows right to left.
class RushMode : public BaseComponent, public ITick {
public:
    /// Longest gap between two taps of a run, ms.
    static constexpr int TAP_WINDOW = 1000;
    static constexpr int BURN_START = 800;   ///< ms after the end
    static constexpr int BURN_COLUMN = 120;  ///< ms per column

    void tick(int index) override;
    /// Stops every fire effect at once.
    void clearAllRushModeAccumulateEffects();

    int consecutiveClick() const { return _consecutiveClick; }
    int rushModeLeftTime() const { return _rushModeLeftTime; }
    int totalTimePast() const { return _totalTimePast; }
    const std::vector<int>& explodeRows() const { return _explodeRows; }
    int lastAccumulatePoints() const { return _lastAccumulatePoints; }

protected:
    void doActive() override;
    void doDeactive() override;
    /// After each entry into the mode (the phone reports to achievements).
    virtual void onEntered() {}

    int32_t _consecutiveClick = 0;
    int64_t _lastValideClickTime = 0;
    int32_t _rushModeLeftTime = 0;
    int32_t _totalTimePast = 0;
    std::vector<int> _explodeRows;
    int32_t _lastAccumulatePoints = 0;

private:
    void onClickError();
    void onClickSuccess();
    void consecutiveClickCheck();
    void setRushMode(bool on);
    void explodeByRushModeAccumulatePoints(int points);
    void burnColumn(int col, std::vector<int> rows);
    void clearLockedRows();
    void updateRushModeAccumulateBarDisplay();
    double fireLineWidth() const;
    bool m_effectPlaying = false;
    bool m_smallBurning = false;
    bool m_bigBurning = false;
    platform::ConnectionBag m_conns;
};

}  // namespace qrx
