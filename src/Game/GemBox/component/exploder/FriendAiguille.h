#pragma once
#include "Game/Core/ITick.h"
#include "Game/GemBox/component/exploder/Exploder.h"
#include "Game/GemBox/component/exploder/RowSweep.h"

namespace qrx {

/// The friend drill: a friend gem sweeps its row left to right and the row
/// next to it right to left, then lets the board collapse.
class FriendAiguille : public Exploder, public ITick {
public:
    static constexpr int TOTAL_COUNT = RowSweep::TOTAL_COUNT;
    /// Wait after each row, ms, on top of the number the HUD returns.
    static constexpr int ROW_PAUSE = 100;

    FriendAiguille() {
        handleTypes = {"Friend"};
        explodeTheOriginGem = true;
    }
    void tick(int index) override;
    const RowSweep& sweep() const { return m_sweep; }

protected:
    void doExplode(const TilePtr& tile, const TileListPtr& group) override;
    void doDeactive() override;
    /// The sweep's end (the phone reports the use).
    virtual void endAiguille();

    double m_firstTweenTime = 0;

private:
    void explodeRow();
    RowSweep m_sweep;
    std::shared_ptr<Gem> m_friend;
    int m_pending = -1;
};

}  // namespace qrx
