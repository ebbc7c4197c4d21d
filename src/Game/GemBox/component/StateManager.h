#pragma once
#include "Game/GemBox/component/BaseComponent.h"
#include "platform/core/Connection.h"

namespace qrx {

/// Forwards a state name from the board's `onStateChange` to the entity.
class StateManager : public BaseComponent {
protected:
    void doActive() override;
    void doDeactive() override;

private:
    platform::ScopedConnection m_conn;
};

}  // namespace qrx
