#pragma once
#include <memory>

#include "Game/Display/LeaderBoard/ILeaderBoardRow.h"
#include "tavlist/controls/list/renderer/DefaultScrollListItemRenderer.h"

namespace qrx {

class LeaderBoardMobileTileWrapper;

/// A friend-list row: reads its row record and paints it through its
/// wrapper (the base renderer's label and background never show).
class LeaderBoardScrollListRender : public tavlist::DefaultScrollListItemRenderer, public ILeaderBoardRow {
public:
    /// The row class name a list's `itemRenderer` gives.
    static constexpr const char* CLASS_NAME = "qrx.LeaderBoardScrollListRender";
    /// Layout units, times Offset_Ratio.
    static constexpr double CANVAS_WIDTH = 279;
    static constexpr double CANVAS_HEIGHT = 43;

    void updateBtnVisible() override;
    void handleMouseDown(double x, double y) override;
    void handleMouseUp(double x, double y) override;
    void releasePress() override;

    const std::shared_ptr<LeaderBoardMobileTileWrapper>& tile() const { return m_tile; }

protected:
    void initialize() override;
    void createChildren() override;
    void invalidateData() override;

    std::shared_ptr<LeaderBoardMobileTileWrapper> m_tile;
};

}  // namespace qrx
