#pragma once
#include <cstdint>

#include "Game/Core/ITick.h"
#include "Game/GemBox/component/BaseComponent.h"
#include "platform/core/Connection.h"

namespace qrx {

/// Drilling down: when the top rows of the dirt band are clear, scrolls the
/// board up by them while new dirt comes in below, awards seconds by depth
/// and shifts every tile up. A drill waits a moment after a successful tap
/// and starts only on a quiet board.
class DrillDown : public BaseComponent, public ITick {
public:
    static constexpr double TileDrillAccelerationPerSec = 150;
    static constexpr double TileDrillMaxVelocityPerSec = 250;
    struct Point {
        double x = 0;
        double y = 0;
    };

    void tick(int index) override;
    /// Starts a drill when the drill test asks for one.
    void startDrill();

    bool needDrill = false;
    /// ms still to wait before a drill may start.
    int drillStartTimeLeft = 0;
    Point originBoxPos;
    double _oldGameBoardX = 0;
    double _velocity = 0;
    double _targetY = 0;
    double _movedDist = 0;
    /// Rows of the drill under way.
    int drillingRows() const { return m_rows; }

protected:
    void doActive() override;
    void doDeactive() override;

private:
    void scrollStep();
    void endDrill();
    int m_rows = 0;
    /// Notes when the pending drill first came due (by a tap or otherwise).
    void noteDue();
    /// The clock's ms when the pending drill first came due; -1 when none is pending.
    int64_t m_dueSince = -1;
    platform::ConnectionBag m_conns;
};

}  // namespace qrx
