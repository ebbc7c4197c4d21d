#pragma once

namespace qrx {

/// A friend-list row with buttons of its own: the list hands it presses and
/// releases in the row's own pixels (origin at its top-left corner).
class ILeaderBoardRow {
public:
    virtual ~ILeaderBoardRow() = default;
    virtual void handleMouseDown(double x, double y) = 0;
    virtual void handleMouseUp(double x, double y) = 0;
    /// The gesture ended without a tap on this row: drop any pressed look.
    virtual void releasePress() = 0;
    virtual void updateBtnVisible() = 0;
};

}  // namespace qrx
