#pragma once
#include <map>
#include <vector>

#include "Game/Core/IUpdate.h"
#include "Game/GemBox/component/BaseComponent.h"
#include "platform/core/Connection.h"

namespace qrx {

/// Gravity column by column and, once the board has been ready, the refill
/// of the cells left empty at the top.
class DropDown : public BaseComponent, public IUpdate {
public:
    DropDown();
    /// Delay of every falling tile, ms; fixed by the first of the process.
    static int FALL_INTERVAL();
    void update(double elapsed) override;
    /// Gravity and refill over every column (also on `onForceDropdown`).
    void fullPass();
    void collapsePass(const std::map<int, std::vector<int>>& emptied);

protected:
    void doActive() override;
    void doDeactive() override;

private:
    bool guarded() const;
    /// One column from row `start` upward; returns whether a gem was created.
    bool handleColumn(int col, int start);
    platform::ConnectionBag m_conns;
};

}  // namespace qrx
