/*
 * Plays a round in a hidden, software-rendered SDL window and judges the result from a screenshot.
 * The test starts the round on a shared stage, attaches the backend to that stage, and steps
 * frames by hand before it checks the game state. It then decodes the saved PNG and samples the
 * grid area for colour variety.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "Defines.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/PlayRound.h"
#include "Game/GemBox/GemBoxState.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/display/Stage.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/gpu/PngCodec.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"

namespace {
// Walks up from the running executable's directory to the first ancestor holding
// generated/assets/textures. Returns an empty string when none does; /proc makes this Linux-only.
std::string generatedAssets() {
    std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    for (; !p.empty() && p != p.root_path(); p = p.parent_path())
        if (std::filesystem::exists(p / "generated/assets/textures")) return (p / "generated/assets").string();
    return {};
}
}  // namespace

// A round started in the window: after the intro the board is filled and drawn.
TEST(PlayRoundWindow, StartsARoundAndShowsTheBoard) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY";
    qrxtest::ProcessReset reset;
    auto stage = std::make_shared<platform::Stage>(480, 800);
    qrx::PlayRound::Options o;
    o.configPath = std::string(QRX_SOURCE_DIR) + "/assets/configs/Config.xml";
    o.generatedDir = generatedAssets();
    auto round = qrx::PlayRound::start(*stage, o);
    ASSERT_TRUE(round.ok()) << round.error().message;

    platform::SdlBackend::Options opt;
    opt.hidden = true;
    opt.rendererFlags = SDL_RENDERER_SOFTWARE;
    platform::SdlBackend backend(stage, opt);
    ASSERT_TRUE(backend.ok()) << backend.error();
    // 240 steps of 17 advance the clock by 4080 in total, with one layer frame and one ENTER_FRAME
    // dispatch per step.
    for (int i = 0; i < 240; ++i) {
        reset.advance(17);
        round.value()->layer().nextFrame();
        platform::Event frame(platform::Event::ENTER_FRAME);
        stage->dispatchEvent(frame);
    }
    ASSERT_TRUE(round.value()->scene());
    EXPECT_EQ(round.value()->scene()->GameState(), "started");
    EXPECT_FALSE(qrx::GemBoxState::inInitializing);

    qrxtest::TempDir dir;
    const auto path = (dir / "round.png").string();
    ASSERT_TRUE(backend.saveScreenshot(path));
    // Set QRX_KEEP_SHOT to a file path to keep a copy of the screenshot, replacing an existing
    // file.
    if (const char* keep = std::getenv("QRX_KEEP_SHOT"))
        std::filesystem::copy_file(path, keep, std::filesystem::copy_options::overwrite_existing);
    auto png = platform::gpu::decodePng(qrxtest::TempDir::read(path));
    ASSERT_TRUE(png);
    // The grid area holds the gems: many colours, a good share of them vivid.
    const int top = static_cast<int>(qrx::GameBoard::GridBoardEndY * qrx::Defines::scaleXY);
    const int bottom = top + static_cast<int>(qrx::GameBoard::TileSize * qrx::GameBoard::GridRows);
    std::set<uint32_t> colours;
    int vivid = 0, total = 0;
    for (int y = top; y < bottom && y < png->height; y += 3)
        for (int x = 0; x < png->width; x += 3) {
            // Alpha is masked off, so pixels differing only in alpha count as one colour.
            const uint32_t c = png->argb[static_cast<size_t>(y) * png->width + x] & 0xFFFFFF;
            colours.insert(c);
            const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
            // Vivid means a channel spread above 100: (200, 60, 40) spreads 160 and counts, while
            // any grey spreads 0.
            vivid += std::max({r, g, b}) - std::min({r, g, b}) > 100;
            ++total;
        }
    EXPECT_GT(colours.size(), 40u);
    // Strictly greater, so an empty sample fails too.
    EXPECT_GT(vivid, total / 10);
}
