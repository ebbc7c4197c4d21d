#pragma once
#include <memory>
#include <string>

#include "Game/GemBox/component/BaseComponent.h"
#include "platform/core/Connection.h"

namespace qrx {

class Gem;

/// Counts the matched gems per colour and spawns a colour's chosen
/// power-up each time the count has grown by its limit.
class CollectionRecorder : public BaseComponent {
public:
    /// Places the colour's power-up on the board; the new gem or null.
    std::shared_ptr<Gem> spawnGemPowerUps(const std::string& colour);

protected:
    void doActive() override;
    void doDeactive() override;

private:
    platform::ConnectionBag m_conns;
};

}  // namespace qrx
