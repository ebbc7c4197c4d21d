#pragma once
#include <memory>

#include "Game/Core/ITick.h"
#include "Game/GemBox/component/BaseComponent.h"
#include "Game/GemBox/component/exploder/RowSweep.h"
#include "platform/core/Connection.h"

namespace qrx {

class Gem;

/// The bought drill (phone): sweeps two rows from a given row like the
/// friend drill, burning every plain gem and every tile that can be hit.
class ImpulseBuyComponent : public BaseComponent, public ITick {
public:
    static constexpr int TOTAL_COUNT = RowSweep::TOTAL_COUNT;
    /// Wait between the rows, ms, on top of the number the HUD returns.
    static constexpr int ROW_PAUSE = 200;

    /// Starts a drill on `row` (ignored while a drill-down runs).
    void startDrill(int row);
    void tick(int index) override;
    const RowSweep& sweep() const { return m_sweep; }

protected:
    void doActive() override;
    void doDeactive() override;

    double m_firstTweenTime = 0;
    /// The hitter: a gem of the friend kind, made on the first drill.
    std::shared_ptr<Gem> m_fakeGem;

private:
    void explodeRow();
    RowSweep m_sweep;
    int m_pending = -1;
    platform::ScopedConnection m_conn;
};

}  // namespace qrx
