#pragma once
#include "tavlist/skin/ScrollListSkin.h"

namespace qrx {

/// The friend list draws no background: the board's art shows behind the rows.
class LeaderBoard_ScrollListSkin : public tavlist::ScrollListSkin {
protected:
    void updateBackground(platform::Graphics& g, int32_t, int32_t) override { g.clear(); }
};

}  // namespace qrx
