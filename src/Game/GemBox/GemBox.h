#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/Core/BoardNode.h"
#include "Game/Core/DelayedSignal.h"
#include "Game/Core/Entity.h"
#include "Game/GemBox/tile/TileList.h"

namespace qrx {

class Tile;
class Gem;
class Dirt;

/// The board of one round: its signals, display layers and the fixed,
/// ordered list of rule components. Binds the process-wide model, phase
/// flags and pools to itself when created and resets them when disposed.
class GemBox : public Entity {
public:
    using TilePtr = std::shared_ptr<Tile>;
    using CollapseMap = std::map<int, std::vector<int>>;

    GemBox();
    ~GemBox() override;
    GemBox* asGemBox() override { return this; }

    bool isReplay = false;

    BoardSignal<const std::string&> onStateChange;
    BoardSignal<> onClickError;
    BoardSignal<const TilePtr&, const TileListPtr&> onPreClickSuccess{true};
    BoardSignal<const TilePtr&, const TileListPtr&> onTriggerExplode{true, "onTriggerExplode"};
    BoardSignal<const TilePtr&, const TileListPtr&> onClickSuccess{true};
    BoardSignal<> onRushModeOverNotify;
    BoardSignal<> onForceDropdown;
    BoardSignal<> onDrilldownStart;
    BoardSignal<> onDrilldownEnd;
    /// Source tile (or null) and the rows emptied per column.
    BoardSignal<const TilePtr&, const CollapseMap&> onPreCollapse{true, "onPreCollapse"};
    /// Destroyed tile and the source gem (or null).
    BoardSignal<const TilePtr&, const TilePtr&> onTileExploded;
    BoardSignal<const TilePtr&> onPowerupSpaw;
    BoardSignal<int> onTimeUpdate;
    BoardSignal<> onTimeUp;
    BoardSignal<> onScoreChange;
    BoardSignal<> onEmptyFilled;
    BoardSignal<int> onImpulesBuy;

    /// Binds model, flags and pools to this board; builds the layers.
    void init();
    /// The board's frame: components, busy/ready check, delayed signals.
    void onFrame() override;
    void addDirt(const std::shared_ptr<Dirt>& dirt);
    void addGem(const TilePtr& tile);
    const std::shared_ptr<BoardNode>& dynamicGridLayer() const { return m_dynamicGridLayer; }
    const std::shared_ptr<BoardNode>& dirtLayer() const { return m_dirtLayer; }
    const std::shared_ptr<BoardNode>& columnContainer() const { return m_columns; }
    bool componentsRegistered() const { return m_registered; }
    /// During a delivery of `onTriggerExplode`: whether its tile was still in
    /// play when the delivery began (a stale tap's tile is gone).
    bool currentTriggerLive() const { return m_triggerLive; }
    void dispose() override;

protected:
    void doStart() override;
    /// Registers the component list; the phone board adds two after it.
    virtual void addComponents();
    /// Registers one component in the always-on group.
    void add(std::shared_ptr<Component> c) { addComponent(std::move(c)); }

private:
    void dropSignalListeners();
    std::shared_ptr<BoardNode> m_dynamicGridLayer;
    std::shared_ptr<BoardNode> m_dirtLayer;
    std::shared_ptr<BoardNode> m_columns;
    bool m_registered = false;
    bool m_triggerLive = false;
    bool m_disposed = false;
};

}  // namespace qrx
