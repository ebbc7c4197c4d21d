#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Game/Display/Tip/TileTip.h"
#include "norvo2/rad/containers/EmptyContainer.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/core/Connection.h"

namespace platform {
class Tween;
}
namespace norvo2 {
class VStackList;
}

namespace qrx {

class Tile;

/// The hint line of the older tile tip ("tap to close").
class TipForTileHCenterTextContainer : public norvo2::EmptyContainer {
public:
    TipForTileHCenterTextContainer();
    std::shared_ptr<platform::TextField> txtHint;
};

/// The intro line of the older tile tip.
class TipForTileVTextContainer : public norvo2::EmptyContainer {
public:
    TipForTileVTextContainer();
    std::shared_ptr<platform::TextField> txtIntro;
};

/// The older tile tip: it points at a random tile of a type under a
/// spotlight, slides the treasure character in, and after 2 s closes on the
/// next tap anywhere. The tutorial's tips use the HUD's tile tip instead;
/// this one is kept for scripts that name it.
class TipForTile : public norvo2::QBaseDialog {
public:
    static constexpr double CLOSE_DELAY = 2;
    static constexpr double FADE = 0.3;
    static constexpr double SLIDE = 0.4;
    static constexpr double SPOTLIGHT_OPACITY = 0.6;
    static constexpr double KALITH_SHOW_OFFSET_X = 20;

    TipForTile();
    ~TipForTile() override;
    /// A tip built from its art ("TipForTile"); without the art, an empty one.
    static std::shared_ptr<TipForTile> make();

    using Data = TileTip;
    /// Without data the tip shows its hint alone.
    void setData(const norvo2::DialogData& data) override { fill(dataOf<Data>(data)); }
    void setData(const Data& data) { fill(&data); }
    void show() override;
    void close() override;
    void centerDialog() override {}

    std::shared_ptr<platform::DisplayObject> mainTextContainer, arrow;
    std::shared_ptr<norvo2::VStackList> list;

    /// The embedded picture the tip shows first ("" for none).
    const std::string& icon() const { return m_icon; }
    const std::shared_ptr<Tile>& tile() const { return m_tile; }
    bool closable() const { return m_closable; }
    bool closed() const { return m_closed; }
    const std::shared_ptr<TipForTileHCenterTextContainer>& hint() const { return m_hint; }
    const std::shared_ptr<TipForTileVTextContainer>& intro() const { return m_intro; }

private:
    void fill(const Data* data);
    void onCloseRule();
    std::string m_tileType, m_hiddenType, m_icon;
    int m_minRow = 0, m_maxRow = 0;
    std::shared_ptr<Tile> m_tile;
    std::shared_ptr<TipForTileHCenterTextContainer> m_hint;
    std::shared_ptr<TipForTileVTextContainer> m_intro;
    std::shared_ptr<platform::DisplayObject> m_kalith;
    std::shared_ptr<platform::Tween> m_closeRule;
    platform::ScopedConnection m_stageClick;
    bool m_closable = false, m_closed = false;
};

}  // namespace qrx
