#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Game/Display/Tip/TileTip.h"
#include "norvo2/rad/containers/EmptyContainer.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/core/Connection.h"

namespace platform {
class DisplayObjectContainer;
class MovieClip;
class TextField;
class Tween;
}  // namespace platform
namespace norvo2 {
class HStackList;
}

namespace qrx {

class Tile;

/// The tile tip's content row with a picture.
class ToolTipForTileWithImage : public norvo2::EmptyContainer {
public:
    ToolTipForTileWithImage();
    std::shared_ptr<platform::DisplayObjectContainer> container;
    std::shared_ptr<platform::TextField> descText;
    std::shared_ptr<platform::DisplayObject> descTextLayout;
};

/// The tile tip's text-only content row.
class ToolTipForTileTextContainer : public norvo2::EmptyContainer {
public:
    ToolTipForTileTextContainer();
    void setData(const std::string* text);
    std::shared_ptr<platform::TextField> descText;
};

/// The tutorial's tip during a round: it points at a random tile of a type
/// under a spotlight, or at the paid drill button over a full veil, and
/// explains it. No tap closes it for its first 2 s; then the next tap
/// anywhere does, and its close event lets the tutorial go on.
class ToolTipForTile : public norvo2::QBaseDialog {
public:
    static constexpr const char* TYPE_TIPFORTILE = "tipForTile";
    static constexpr const char* TYPE_TIPFORFREEDRILL = "tipForFreeDrill";
    /// Seconds before a tap may close it.
    static constexpr double CLOSE_DELAY = 2;
    static constexpr double SPOTLIGHT_OPACITY = 0.6;
    /// The part of the sliding character that stays beyond the right edge.
    static constexpr double KALITH_SHOW_OFFSET_X = 20;

    ToolTipForTile();
    /// A tip built from its art ("ToolTipForTile" of "TipForTile2"); without
    /// the art, an empty one.
    static std::shared_ptr<ToolTipForTile> make();
    /// The tile type may be TYPE_TIPFORFREEDRILL; without data the tip closes once shown.
    using Data = TileTip;
    void setData(const norvo2::DialogData& data) override;
    void setData(const Data& data);
    void show() override;
    /// The stage-wide click handler once the tip may close.
    void hideMe(platform::Event& e);
    void close() override;
    /// The tip places itself; the layout pass never centres it.
    void centerDialog() override {}

    std::shared_ptr<platform::DisplayObject> arrow;
    std::shared_ptr<norvo2::HStackList> list;
    std::shared_ptr<norvo2::EmptyContainer> contentContainer;

    const std::string& kind() const { return m_kind; }
    /// The tile the tip points at (none for the free-drill tip).
    const std::shared_ptr<Tile>& tile() const { return m_tile; }
    bool closable() const { return m_closable; }
    bool closed() const { return m_closed; }

private:
    void onCloseRule();
    void slideKalithIn();
    void intoHud();
    std::string m_kind, m_tileType, m_hiddenType;
    int m_minRow = 0, m_maxRow = 0;
    std::shared_ptr<Tile> m_tile;
    std::shared_ptr<platform::DisplayObject> m_kalith;
    std::shared_ptr<platform::Tween> m_closeRule;
    platform::ScopedConnection m_stageClick;
    bool m_closable = false, m_closed = false;
};

}  // namespace qrx
