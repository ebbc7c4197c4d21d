// The HUD's figures: the clock text, depth in metres and the drill-down bonus.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/GemBox/GemBoxModel.h"
#include "config/GameConfig.h"

using qrx::UI_iOS_iPhone;

TEST(HudFormat, TimeLeftReadsMinutesAndTwoDigitSeconds) {
    const std::vector<std::pair<int, std::string>> cases = {{0, "0:00"},  {5, "0:05"},    {59, "0:59"}, {60, "1:00"},
                                                            {75, "1:15"}, {600, "10:00"}, {-3, "0:00"}};
    for (auto& [s, text] : cases) EXPECT_EQ(UI_iOS_iPhone::formatTimeLeft(s), text) << s;
}

TEST(HudFormat, DepthCountsTenMetresARowBelowTheDirtBand) {
    EXPECT_EQ(UI_iOS_iPhone::depthToMeter(qrx::GameConfig::DirtRowsCount), 0);
    EXPECT_EQ(UI_iOS_iPhone::depthToMeter(qrx::GameConfig::DirtRowsCount + 3), 30);
    // A round left from the pause panel has depth 0 rows.
    EXPECT_EQ(UI_iOS_iPhone::depthToMeter(0), -40);
}

// The bonus step grows with depth: each band's first and last row.
TEST(HudFormat, DrillBonusStepAtTheEdgesOfItsBands) {
    const std::vector<std::pair<int, int>> firstRowOfK = {
        {6, 1},   {15, 2},  {23, 3},  {31, 4},  {38, 5},  {45, 6},  {51, 7},  {57, 8},   {63, 9},   {68, 10},
        {73, 11}, {78, 12}, {82, 13}, {87, 14}, {91, 15}, {95, 16}, {99, 17}, {103, 18}, {106, 19}, {110, 20}};
    for (auto& [d, k] : firstRowOfK) {
        EXPECT_EQ(UI_iOS_iPhone::drillBonusK(d), k) << "d " << d;
        if (d > 6) {
            EXPECT_EQ(UI_iOS_iPhone::drillBonusK(d - 1), k - 1) << "d " << d - 1;
        }
    }
}
