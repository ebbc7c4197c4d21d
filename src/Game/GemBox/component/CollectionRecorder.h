#pragma once
#include <memory>
#include <string>

#include "Game/GemBox/component/BaseComponent.h"
#include "platform/core/Connection.h"

namespace qrx {

class Gem;
class GemBox;
class Tile;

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
    /// Where a spawned power-up lands: the tile it takes over, or an empty
    /// cell (no tile), or nowhere (neither).
    struct SpawnPlace {
        std::shared_ptr<Tile> tile;
        int col = -1, row = -1;
    };
    static SpawnPlace spawnPlace(const std::string& powerUp);
    /// The power-up gem at its place: a plain gem recoloured, or a new gem
    /// where a dirt or nothing was; null for nowhere.
    static std::shared_ptr<Gem> placePowerUp(GemBox& box, const std::string& powerUp, const SpawnPlace& at);
    /// The spawn's flight from the power-up bar and its trigger effect.
    static void showSpawn(GemBox& box, const Gem& spawned, const std::string& colour);
    platform::ConnectionBag m_conns;
};

}  // namespace qrx
