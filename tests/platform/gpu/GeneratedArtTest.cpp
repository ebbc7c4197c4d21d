#include <gtest/gtest.h>

#include <filesystem>

#include "platform/gpu/BitmapFont.h"
#include "platform/gpu/TextureAtlas.h"
#include "platform/sound/AudioBackend.h"
#include "support/GeneratedArt.h"
#include "support/TempDir.h"

using namespace platform::gpu;
namespace fs = std::filesystem;

namespace {

fs::path generatedDir() { return qrxtest::generatedAssetsDir(); }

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
    for (const Class& c :
         {Class{"-800x480", {"bgTexture", "effectTextureNoHA1"}, 60},
          Class{"-1280x720", {"bgTexture", "effectTextureNoHA1", "gridTexture", "effectTextureNoHA2"}, 90}}) {
        std::vector<std::shared_ptr<TextureAtlas>> atlases;
        for (auto& a : c.atlases) atlases.push_back(load(dir, a + c.suffix));
        // First atlas with regions for the prefix answers, as the art registry does.
        auto frames = [&](const std::string& name) {
            for (auto& a : atlases)
                if (a && !a->getTextures(name).empty()) return a->getTextures(name);
            return std::vector<std::shared_ptr<Texture>>{};
        };
        for (const char* gem : {"Yellow", "Purple", "Orange", "Darkblue", "Green"}) {
            auto f = frames(gem);
            ASSERT_EQ(f.size(), 2u) << gem << c.suffix;  // normal and dark
            EXPECT_EQ(f[0]->width(), c.tile);
        }
        EXPECT_EQ(frames("DirtIron").size(), 3u);
        EXPECT_EQ(frames("DirtNormal").size(), 1u);
        EXPECT_EQ(frames("Super_").size(), 4u);
        EXPECT_EQ(frames("dirtExplode_").size(), 6u);
        EXPECT_EQ(frames("HintCircle").size(), 8u);
        for (const char* one :
             {"GemDropShadow1", "single_dirt", "stone_lid_N_00", "stone_lid_S_00", "stone_lid_W_00", "stone_lid_E_00",
              "EnvBgLong", "EnvBgKalith", "EnvBgBox", "EnvBgMidTop", "EnvBgMidRepeat", "env_bg_2"})
            EXPECT_EQ(frames(one).size(), 1u) << one << c.suffix;
        auto rock = frames("TileRockTop");
        ASSERT_EQ(rock.size(), 1u);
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
        if (info) {
            EXPECT_GT(info->lengthMs, 0);
        }
        ++sounds;
    }
    EXPECT_EQ(sounds, 54);
}
