#pragma once
#include "Game/GemBox/component/BaseComponent.h"
#include "platform/core/Connection.h"

namespace qrx {

class Tile;

/// Points for every destroyed tile by kind, and the round's power-up and
/// special-gem bonuses.
class ScoreRecorder : public BaseComponent {
public:
    /// Points gained since the last emptied-cells report.
    int scoreDelta = 0;
    /// The points a destroyed tile is worth now (ratio and multiplier applied).
    static int pointsFor(const Tile& tile);

protected:
    void doActive() override;
    void doDeactive() override;

private:
    platform::ConnectionBag m_conns;
};

}  // namespace qrx
