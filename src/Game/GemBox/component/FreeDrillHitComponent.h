#pragma once

#include "Game/GemBox/component/BaseComponent.h"
#include "platform/core/Connection.h"

namespace qrx {

/// The free-drill tip (phone): after drill-downs deep enough into a round,
/// asks the tutorial to introduce the free drill until a drill was used.
class FreeDrillHitComponent : public BaseComponent {
public:
    static constexpr int MIN_ROWS_DRILLED = 4;
    /// Checks the conditions and notifies the tutorial with "IntroFreeDrill".
    void showHitForFreeDrill();

protected:
    void doActive() override;
    void doDeactive() override;

private:
    platform::ScopedConnection m_conn;
};

}  // namespace qrx
