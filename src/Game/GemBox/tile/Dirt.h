#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "Game/GemBox/tile/Tile.h"

namespace qrx {

class SuperKalith;

/// A dirt tile built from a tile record: hit points, lids on open sides,
/// a rock background, and an optional hidden item.
class Dirt : public Tile {
public:
    using Ptr = std::shared_ptr<Dirt>;
    struct Offset {
        double x = -5;
        double y = -5;
    };
    /// Lid art, north, south, west, east.
    static const std::array<std::string, 4>& EDGE_ASSETS();
    /// Lid offsets, north, south, west, east (the play scene may replace them).
    static std::array<Offset, 4>& EDGE_OFFSETS();

    Dirt() : Tile(TileClass::Dirt) {}
    ~Dirt() override;

    /// Builds a dirt from a tile record with the round's recipe names.
    static Ptr fromXML(pugi::xml_node record, const std::vector<std::string>& recipes);

    void init() override;
    void recycle() override;
    void setVisible(bool v) override;

    const std::shared_ptr<BoardClip>& hiddenDisplay() const { return m_hiddenDisplay; }
    const std::string& hiddenType() const { return m_hiddenType; }
    pugi::xml_node xmlInfo() const { return m_xmlInfo; }
    int dirtDepth() const { return m_dirtDepth; }
    void setDirtDepth(int d) { m_dirtDepth = d; }
    std::shared_ptr<SuperKalith> superKalith() const { return m_superKalith.lock(); }
    void setSuperKalith(const std::shared_ptr<SuperKalith>& s) { m_superKalith = s; }
    bool single() const { return m_single; }
    /// The lid of a side (1 up, 2 down, 3 left, 4 right).
    BoardClip* lid(int direction) const;
    bool lidLayerVisible() const { return m_lidLayer && m_lidLayer->visible(); }
    /// Sets the hidden kind and its picture (one of the comma-separated textures).
    void setHiddenItem(const std::string& kind, const std::string& textures);
    /// Shows the lid of every open side and picks the single look.
    void updateLids();
    void updateBackground();

protected:
    void onTypeChanged() override;
    void onHealthChanged() override;
    void onDamage() override;
    void playDamageEffect(const Gem* source, double stageX, double stageY) override;
    void doExplode() override;
    void onMoveOver(bool isChanged) override;
    void doDispose() override;
    void refreshNeighbourLids();

private:
    void updateHealthView();
    void makeLids();
    std::weak_ptr<SuperKalith> m_superKalith;
    std::shared_ptr<BoardNode> m_lidLayer;
    std::array<std::shared_ptr<BoardClip>, 4> m_lids;  // by direction 1..4
    std::shared_ptr<BoardClip> m_hiddenDisplay;
    bool m_single = false;
    std::string m_hiddenType;
    pugi::xml_node m_xmlInfo;
    int m_dirtDepth = 0;
    std::array<Offset, 4> m_offsets{};
};

}  // namespace qrx
