#pragma once
#include "Game/GemBox/component/BaseComponent.h"
#include "Game/GemBox/tile/TileList.h"
#include "platform/core/Connection.h"

namespace qrx {

/// After every refill: keeps more matchable groups on the board than the
/// depth asks for, recolouring single gems next to two of one colour.
class MinMatchChecker : public BaseComponent {
public:
    void checkMatch();
    /// True when the visible board holds more than n groups of three or more.
    static bool hasMinimalMatches(int n);
    /// Makes up to n recolourings; returns how many were made.
    static int changeRandomGemsToSameColor(int n);

protected:
    void doActive() override;
    void doDeactive() override;

private:
    platform::ScopedConnection m_conn;
};

}  // namespace qrx
