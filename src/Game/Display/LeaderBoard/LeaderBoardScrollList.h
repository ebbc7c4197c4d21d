#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/Connection.h"
#include "tavlist/controls/list/ScrollList.h"
#include "tavlist/helper/MouseTapMediator.h"

namespace qrx {

class ILeaderBoardRow;

/// The leaderboard's friend list. Rows take no pointer input, so the list
/// hands a press to the row under it, and a release too when the two make a
/// tap (under 12 px apart, within 500 ms): a drag that ends on a row's
/// button never presses it.
class LeaderBoardScrollList : public tavlist::ScrollList {
public:
    /// Layout units, times Offset_Ratio (and 1.18 in height on tall screens).
    static inline double CANVAS_WIDTH = 280;
    static inline double CANVAS_HEIGHT = 176;
    /// Inset on every side: the window is the list less these.
    static constexpr int32_t INSET = 2;

    LeaderBoardScrollList();
    ~LeaderBoardScrollList() override;

    /// The list's viewport; the board listens on its content for the page events.
    const std::shared_ptr<tavlist::ScrollViewport>& viewport() const { return m_viewport; }
    /// Every leaderboard row refreshes its buttons.
    void refreshBtnVisible();
    /// A finger is on the list.
    bool touching() const;
    /// Takes new rows at its next frame (then commits). With `keepPosition`
    /// the rows stay where the player left them (held inside the new
    /// content), else they start from the top.
    void showRows(tavlist::DataProvider rows, bool keepPosition);
    /// Registers the row classes the list names (idempotent).
    static void registerClasses();

protected:
    void initialize() override;
    void createChildren() override;

private:
    /// The row under a holder-space point and the point in the row, or null.
    ILeaderBoardRow* rowAt(double stageX, double stageY, double& rowX, double& rowY);
    void onPress(platform::Event& e);
    void onRelease(platform::Event& e);

    tavlist::MouseTapMediator m_tapRule;
    bool m_pressed = false;
    double m_pressX = 0, m_pressY = 0;
    platform::ScopedConnection m_downConn, m_upConn;
};

}  // namespace qrx
