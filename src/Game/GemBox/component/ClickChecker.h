#pragma once
#include "Game/GemBox/component/BaseComponent.h"
#include "Game/GemBox/tile/TileList.h"
#include "platform/core/Connection.h"

namespace qrx {

class Gem;

/// Turns a press on the stage into a tap on the board cell under it and
/// queues the click signals of an accepted tap; nothing else happens in the
/// press itself.
class ClickChecker : public BaseComponent {
public:
    /// The smallest group of common gems a tap clears; the lessons teach it.
    static constexpr size_t MIN_GROUP_SIZE = 3;
    /// A press at a stage point (the stage's press event).
    void onPress(double stageX, double stageY);
    /// The tap test at a point of the board container.
    virtual void checkValidClick(double localX, double localY);

protected:
    void doActive() override;
    void doDeactive() override;
    /// A tap refused while a due drill waits for the board to settle: the
    /// tapped gem flashes dark and the wrong-tap sound plays.
    void refuseWhileDrillDue(double localX, double localY);
    /// After the three signals of an accepted tap (the phone reports to achievements).
    virtual void afterAccepted(const std::shared_ptr<Gem>& /*gem*/, const TileListPtr& /*group*/) {}

private:
    /// A dialog of the popup queue is up: the board under it takes no tap.
    static bool dialogIsUp();
    platform::ScopedConnection m_press;
};

}  // namespace qrx
