#pragma once
#include <memory>

#include "Game/GemBox/component/BaseComponent.h"
#include "platform/core/Connection.h"

namespace qrx {

class Tile;

/// A board effect: reacts to destroyed tiles of the kinds it matches.
class EffectBase : public BaseComponent {
public:
    using TilePtr = std::shared_ptr<Tile>;

protected:
    void doActive() override;
    void doDeactive() override;
    /// The destroyed tile (already pooled, still holding its kind and hidden
    /// item) and the gem that hit it, or null.
    virtual bool typeMatched(const TilePtr& /*tile*/, const TilePtr& /*hitter*/) { return false; }
    virtual void doPlayEffect(const TilePtr& /*tile*/, const TilePtr& /*hitter*/) {}

private:
    platform::ScopedConnection m_conn;
};

}  // namespace qrx
