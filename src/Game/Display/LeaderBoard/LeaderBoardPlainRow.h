#pragma once
#include <memory>

#include "Game/Display/LeaderBoard/ILeaderBoardRow.h"
#include "tavlist/controls/label/Label.h"
#include "tavlist/controls/list/renderer/DefaultScrollListItemRenderer.h"

namespace qrx {

/// The friend list's row until the full leaderboard row (photo, trophies,
/// gift buttons) exists: rank, name and weekly score over a plain tile. It
/// has no buttons, so presses handed to it do nothing.
class LeaderBoardPlainRow : public tavlist::DefaultScrollListItemRenderer, public ILeaderBoardRow {
public:
    /// The row class name a list's `itemRenderer` gives.
    static constexpr const char* CLASS_NAME = "qrx.LeaderBoardPlainRow";
    /// Layout units, times Offset_Ratio.
    static constexpr double CANVAS_WIDTH = 279;
    static constexpr double CANVAS_HEIGHT = 43;

    void handleMouseDown(double, double) override {}
    void handleMouseUp(double, double) override {}
    void updateBtnVisible() override {}

    const std::shared_ptr<tavlist::Label>& rankLabel() const { return m_rank; }
    const std::shared_ptr<tavlist::Label>& nameLabel() const { return m_name; }
    const std::shared_ptr<tavlist::Label>& scoreLabel() const { return m_score; }
    bool isMe() const { return m_isMe; }

protected:
    void initialize() override;
    void createChildren() override;
    void invalidateData() override;
    void invalidateSize() override;
    void updateDisplay() override;

private:
    void drawTile();

    std::shared_ptr<tavlist::Label> m_rank, m_name, m_score;
    bool m_isMe = false;
};

}  // namespace qrx
