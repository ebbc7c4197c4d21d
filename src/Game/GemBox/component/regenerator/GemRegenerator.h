#pragma once
#include <memory>
#include <vector>

#include "Game/Core/ITick.h"
#include "Game/GemBox/component/BaseComponent.h"

namespace qrx {

class Gem;

/// The round's first stack of gems, wave by wave from the dirt surface up,
/// until the board is first ready; and gems made in place on request.
class GemRegenerator : public BaseComponent, public ITick {
public:
    /// Wave threshold, ms counted in steps of TICK_MS.
    static constexpr int FALL_TIME = 80;
    void tick(int index) override;
    /// A new gem already resting in the cell.
    std::shared_ptr<Gem> createGemWithoutFall(int col, int row);
    /// One fill wave (at most one gem per column).
    void wave();

protected:
    void doActive() override { m_counter = -1; }
    void doDeactive() override;

private:
    /// A drill-down, the intro or the fill lock holds the waves back.
    static bool heldBack();
    int m_counter = -1;
    std::vector<int> m_next;
};

}  // namespace qrx
