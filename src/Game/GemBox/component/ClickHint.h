#pragma once
#include "Game/Core/IUpdate.h"
#include "Game/GemBox/component/BaseComponent.h"
#include "Game/GemBox/tile/TileList.h"
#include "platform/core/Connection.h"

namespace qrx {

/// Rings a matchable group after the board has stood idle for a while.
class ClickHint : public BaseComponent, public IUpdate {
public:
    void update(double elapsed) override;
    void hideHint();
    int timeLeftToShow = 0;
    bool mHasHint = false;

protected:
    void doActive() override;
    void doDeactive() override;

private:
    void scan();
    platform::ConnectionBag m_conns;
};

}  // namespace qrx
