/*
 * Checks the generated asset directory against what its users need: atlas regions found by name
 * prefix, sounds that can be probed, and icons with the right size and shape. Each test reads the
 * files from disk and puts them through the platform's own decoders. Board art and icons are
 * checked for two screen classes, with expected sizes scaled to match.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/gpu/PngCodec.h"
#include "platform/gpu/TextureAtlas.h"
#include "platform/sound/AudioBackend.h"
#include "support/GeneratedArt.h"
#include "support/TempDir.h"

using namespace platform::gpu;
namespace fs = std::filesystem;

namespace {

fs::path generatedDir() { return qrxtest::generatedAssetsDir(); }

// Loads the PNG and XML that share a base name. A failure is recorded and gives null instead of
// ending the test, so callers must skip null entries.
std::shared_ptr<TextureAtlas> load(const fs::path& dir, const std::string& base) {
    auto png = qrxtest::TempDir::read(dir / "textures" / (base + ".png"));
    auto tex = Texture::fromPng(png);
    EXPECT_TRUE(tex) << base;
    if (!tex) return nullptr;
    auto atlas = TextureAtlas::create(*tex, qrxtest::TempDir::read(dir / "textures" / (base + ".xml")));
    EXPECT_TRUE(atlas) << base;
    return atlas ? *atlas : nullptr;
}

}  // namespace

TEST(GeneratedArt, BoardTexturesAreFoundByTheNamesTheGameAsksFor) {
    const fs::path dir = generatedDir();
    // A build that stops generating the art must fail here, not skip.
    ASSERT_TRUE(fs::exists(dir / "textures")) << "generated art missing (target qrx_generated_assets)";
    struct Class {
        const char* suffix;
        std::vector<std::string> atlases;
        double tile;
    };
    // The second class has a 90 pixel tile instead of 60 and spreads its regions over two more
    // atlases.
    for (const Class& c :
         {Class{"-800x480", {"bgTexture", "effectTextureNoHA1"}, 60},
          Class{"-1280x720", {"bgTexture", "effectTextureNoHA1", "gridTexture", "effectTextureNoHA2"}, 90}}) {
        std::vector<std::shared_ptr<TextureAtlas>> atlases;
        for (auto& a : c.atlases) atlases.push_back(load(dir, a + c.suffix));
        // First atlas with regions for the prefix answers, as the art registry does.
        auto frames = [&](const std::string& name) {
            // An atlas that matches ends the search, so regions with the same prefix in a later
            // atlas are not added to the count.
            for (auto& a : atlases)
                if (a && !a->getTextures(name).empty()) return a->getTextures(name);
            return std::vector<std::shared_ptr<Texture>>{};
        };
        for (const char* gem : {"Yellow", "Purple", "Orange", "Darkblue", "Green"}) {
            auto f = frames(gem);
            // Must stay an ASSERT, since the next line indexes f[0].
            ASSERT_EQ(f.size(), 2u) << gem << c.suffix;  // normal and dark
            EXPECT_EQ(f[0]->width(), c.tile);
        }
        // These counts cover every region whose name starts with the prefix, so adding a region
        // that shares one changes the result.
        EXPECT_EQ(frames("DirtIron").size(), 3u);
        EXPECT_EQ(frames("DirtNormal").size(), 1u);
        EXPECT_EQ(frames("Super_").size(), 4u);
        EXPECT_EQ(frames("dirtExplode_").size(), 6u);
        EXPECT_EQ(frames("HintCircle").size(), 8u);
        // Each name must match one region even as a prefix; a region called env_bg_20, for
        // example, would make env_bg_2 count two.
        for (const char* one :
             {"GemDropShadow1", "single_dirt", "stone_lid_N_00", "stone_lid_S_00", "stone_lid_W_00", "stone_lid_E_00",
              "EnvBgLong", "EnvBgKalith", "EnvBgBox", "EnvBgMidTop", "EnvBgMidRepeat", "env_bg_2"})
            EXPECT_EQ(frames(one).size(), 1u) << one << c.suffix;
        auto rock = frames("TileRockTop");
        ASSERT_EQ(rock.size(), 1u);
        // With 60 pixel tiles the rock is 480x300, with 90 pixel tiles 720x450.
        EXPECT_EQ(rock[0]->height(), 5 * c.tile);  // five cells high
        EXPECT_EQ(rock[0]->width(), 8 * c.tile);   // the board's eight columns
    }
}

TEST(GeneratedArt, SoundsLoad) {
    const fs::path dir = generatedDir();
    ASSERT_TRUE(fs::exists(dir / "sounds")) << "generated art missing (target qrx_generated_assets)";
    int sounds = 0;
    for (auto& e : fs::directory_iterator(dir / "sounds")) {
        auto info = platform::probeSound(qrxtest::TempDir::read(e.path()));
        EXPECT_TRUE(info) << e.path();
        // A failed probe is only recorded, so the loop goes on and names every bad file.
        if (info) {
            EXPECT_GT(info->lengthMs, 0);
        }
        ++sounds;
    }
    // Every directory entry counts, so this number must change whenever a sound is added or
    // dropped.
    EXPECT_EQ(sounds, 54);
}

// The currencies' and items' icons are drawn pictures at both screen
// classes, not the art registry's plain squares: round or note-shaped, their
// corners clear and their middle filled.
TEST(GeneratedArt, CurrencyAndItemIconsArePicturesAtBothScreenClasses) {
    const fs::path dir = generatedDir();
    for (auto [table, scale] : {std::pair<const char*, double>{"800x480", 1.0}, {"1280x720", 1.5}})
        for (auto [name, unit] : {std::pair<const char*, int>{"UI_Coin", 64},
                                  {"UI_Cash", 64},
                                  {"UI_Energy", 64},
                                  {"UI_GreenTreasure", 64},
                                  {"UI_BlueTreasure", 64},
                                  {"CoinIcon_36", 36},
                                  {"EmeraldIcon_36", 36},
                                  {"Gold_20", 20},
                                  {"XP_20", 20},
                                  {"UI_Kalith_70", 70}}) {
            SCOPED_TRACE(std::string(table) + "/" + name);
            auto png = decodePng(qrxtest::TempDir::read(dir / "embeds" / table / (std::string(name) + ".png")));
            ASSERT_TRUE(png);
            // For example, 70 * 1.5 gives 105 and 20 * 1.5 gives 30.
            const int side = static_cast<int>(std::lround(unit * scale));
            EXPECT_EQ(png->width, side);
            EXPECT_EQ(png->height, side);
            // Takes fractions of the side and truncates them to a pixel. Scaling by side - 1 keeps
            // 1.0 on the last pixel; with side 64, 0.06 gives 3 and 0.94 gives 59.
            auto at = [&](double fx, double fy) {
                return png->argb[static_cast<size_t>(fy * (side - 1)) * side + static_cast<size_t>(fx * (side - 1))];
            };
            // The samples sit slightly in from the true corners, and the shift leaves only the
            // alpha byte: 0 is fully clear, 0xFF fully opaque.
            for (auto [fx, fy] : {std::pair{0.06, 0.06}, {0.94, 0.06}, {0.06, 0.94}, {0.94, 0.94}})
                EXPECT_EQ(at(fx, fy) >> 24, 0u) << "corner " << fx << "," << fy;
            EXPECT_EQ(at(0.5, 0.5) >> 24, 0xFFu) << "middle";
        }
}
