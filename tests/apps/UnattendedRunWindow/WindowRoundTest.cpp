#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Game/Classes/GameBoard.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/GemBox/component/ExtraTimeOffers.h"
#include "config/Defines.h"
#include "config/GameConfig.h"
#include "platform/display/Stage.h"
#include "platform/gpu/GpuLayer.h"
#include "support/GameChain.h"
#include "support/ProcessReset.h"
#include "support/TestWiring.h"
#include "support/WindowShot.h"

// A round started in the window: after the intro the board is filled and drawn.
TEST(UnattendedRunWindow, StartsARoundAndShowsTheBoard) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    qrxtest::ProcessReset reset;
    qrxtest::GameChain chain(480, 800);
    ASSERT_TRUE(chain) << chain.error;
    auto& stage = chain.stage;

    auto window = qrxtest::hiddenWindow(stage);
    auto& backend = *window;
    ASSERT_TRUE(backend.ok()) << backend.error();
    // Start-up, the second phase (3 s and the deferred atlases), then the intro.
    ASSERT_TRUE(chain.runUntil([&] { return chain.app->scene() && chain.app->scene()->gemBox(); }, 600));
    for (int i = 0; i < 240; ++i) chain.frame();
    ASSERT_TRUE(chain.app->scene());
    EXPECT_EQ(chain.app->scene()->GameState(), "started");
    EXPECT_FALSE(qrx::GemBoxState::inInitializing);

    auto shot = qrxtest::takeShot(backend, "round.png");
    ASSERT_TRUE(shot);
    // The grid area holds the gems: many colours, a good share of them vivid.
    const int top = static_cast<int>(qrx::GameBoard::GridBoardEndY * qrx::Defines::scaleXY);
    const int bottom = top + static_cast<int>(qrx::GameBoard::TileSize * qrx::GameBoard::GridRows);
    std::set<uint32_t> colours;
    int vivid = 0, total = 0;
    for (int y = top; y < bottom && y < shot->height(); y += 3)
        for (int x = 0; x < shot->width(); x += 3) {
            const uint32_t c = shot->at(x, y);
            colours.insert(c);
            const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
            vivid += std::max({r, g, b}) - std::min({r, g, b}) > 100;
            ++total;
        }
    EXPECT_GT(colours.size(), 40u);
    EXPECT_GT(vivid, total / 10);
    // The HUD's texts: the score at the top left and the clock on the time bar
    // in the pale yellow numbers, the depth in its orange over the dirt band.
    auto count = [&](int x0, int y0, int x1, int y1, auto match) {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(shot->height(), y1); ++y)
            for (int x = std::max(0, x0); x < std::min(shot->width(), x1); ++x) {
                const uint32_t c = shot->at(x, y);
                n += match(static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                           static_cast<int>(c & 0xFF));
            }
        return n;
    };
    // The HUD's 0xFFFFCC over white glyphs, edges blended with what lies under them.
    auto paleYellow = [](int r, int g, int b) { return r > 235 && g > 235 && b > 130 && b < 215; };
    auto orange = [](int r, int g, int b) { return r > 220 && g > 150 && g < 215 && b < 110; };
    const double s = qrx::Defines::scaleXY;
    const int rowY = static_cast<int>(
        (qrx::GameBoard::GridBoardEndY + qrx::GameBoard::TileSize * (qrx::GameBoard::GridRows - 2)) * s);
    EXPECT_GT(count(0, 0, shot->width() / 3, top, paleYellow), 20) << "no score text";
    EXPECT_GT(count(shot->width() / 2, rowY - 10, shot->width(), rowY + 60, orange), 200) << "no depth text";
    EXPECT_GT(count(0, shot->height() - 60, shot->width(), shot->height(), paleYellow), 40) << "no time text";
    // With no effect running nothing bright lies on the dirt band or below it
    // (effect frames once leaked there from a rock window wider than its art).
    int bright = 0;
    const int band = bottom - static_cast<int>(qrx::GameBoard::TileSize * 4);
    for (int y = band; y < shot->height(); ++y)
        for (int x = 0; x < shot->width(); ++x) {
            const uint32_t c = shot->at(x, y);
            bright += ((c >> 16) & 0xFF) > 0xF0 && ((c >> 8) & 0xFF) > 0xF0 && (c & 0xFF) > 0xF0;
        }
    EXPECT_EQ(bright, 0);
}

// The clock of a paid round runs out untouched: the closing shows the time-up banner over the grid.
TEST(UnattendedRunWindow, TimeUpShowsTheBanner) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    qrxtest::ProcessReset reset;
    qrxtest::ReturningPlayer returning;
    qrxtest::GameChain chain(480, 800);
    ASSERT_TRUE(chain) << chain.error;
    // No extra-time offer (a declined one ends the round without the banner).
    qrx::ExtraTimeOffers::install(qrxtest::wiringKey(), std::make_shared<qrx::ExtraTimeOffers>());
    auto& stage = chain.stage;
    auto window = qrxtest::hiddenWindow(stage);
    auto& backend = *window;
    ASSERT_TRUE(backend.ok()) << backend.error();
    auto step = [&] { chain.frame(); };
    int frames = 0;
    while (!qrx::GemBoxState::inHurrah && frames < 5000) step(), ++frames;
    ASSERT_TRUE(qrx::GemBoxState::inHurrah) << "the closing never started";
    for (int i = 0; i < 36; ++i) step();  // the banner has popped up (0.5 s)

    auto shot = qrxtest::takeShot(backend, "timeup.png");
    ASSERT_TRUE(shot);
    // The banner's yellow letters in the middle of the gem rows above the dirt band.
    const int cy =
        static_cast<int>((qrx::GameBoard::GridBoardEndY +
                          qrx::GameBoard::TileSize * (qrx::GemBoxModel::ROWS - qrx::GameConfig::DirtRowsCount) / 2) *
                         qrx::Defines::scaleXY);
    int letters = 0;
    for (int y = cy - 60; y < cy + 60; ++y)
        for (int x = 0; x < shot->width(); ++x) {
            const uint32_t c = shot->at(x, y);
            letters += c == 0xFFE060;
        }
    EXPECT_GT(letters, 500);
}
