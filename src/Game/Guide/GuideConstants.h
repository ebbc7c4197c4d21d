#pragma once

namespace qrx {

/// The spotlight's hole shapes and listening modes, shared by every caller.
struct GuideConstants {
    static constexpr int MASK_STYLE_ELLIPSE = 0;    ///< holes are ellipses
    static constexpr int MASK_STYLE_RECTANGLE = 1;  ///< rounded holes, 5 px corners
    static constexpr int MASK_GAME = 0;             ///< the sheet stops clicks, moves and roll-overs
    static constexpr int MASK_NO_LISTEN = 5;        ///< stops nothing; lies beneath the topmost child
    static constexpr double DEFAULT_MASK_ALPHA = 0;
};

}  // namespace qrx
