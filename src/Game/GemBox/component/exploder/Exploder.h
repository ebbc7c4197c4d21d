#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/GemBox/component/BaseComponent.h"
#include "Game/GemBox/tile/TileList.h"
#include "platform/core/Connection.h"

namespace qrx {

class Tile;
class Gem;

/// Turns a trigger into destroyed tiles: plain-gem groups with the dirt
/// around them, the bomb, the cross and a tapped scramble bomb. The timed
/// power-ups derive from it.
class Exploder : public BaseComponent {
public:
    using TilePtr = std::shared_ptr<Tile>;
    using CollapseMap = std::map<int, std::vector<int>>;

    Exploder();
    std::vector<std::string> handleTypes;
    /// True: the trigger is hit like its pattern; false: it is marked
    /// exploding and the subclass decides when it dies.
    bool explodeTheOriginGem = true;
    /// The trigger this instance most recently started to handle.
    TilePtr sourceBomber;
    /// Cells emptied by the current explosion: column to rows.
    CollapseMap explodedTiles;

    /// The common trigger: acts when the tile's type is handled here.
    void explode(const TilePtr& tile, const TileListPtr& group);

protected:
    void doActive() override;
    void doDeactive() override;
    virtual void doExplode(const TilePtr& tile, const TileListPtr& group);
    /// One hit by the source's strength; a dead tile is recorded, recycled and reported.
    virtual void preExplodeTile(const TilePtr& tile, const std::shared_ptr<Gem>& source);
    virtual void storeExplodedTile(const Tile& tile, CollapseMap* record = nullptr);
    /// Destroys one tile outright and reports it and its cell at once.
    virtual void explodeOneTile(const TilePtr& tile, const std::shared_ptr<Gem>& source = nullptr);
    /// The base explosion over an explicit pattern.
    void explodePattern(const TilePtr& tile, std::vector<TilePtr> list, bool hasList);
    bool handles(const std::string& type) const;

private:
    platform::ScopedConnection m_conn;
};

}  // namespace qrx
