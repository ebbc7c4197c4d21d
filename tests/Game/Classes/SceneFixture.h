#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/GameBoard_Android.h"
#include "Game/Classes/SceneServices.h"
#include "Game/Core/StageEvents.h"
#include "Game/Display/UnattendedRun.h"
#include "Game/Display/ui/UI.h"
#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxClasses.h"
#include "Game/Init/LogicDisplayWiring.h"
#include "Game/Init/SceneClasses.h"
#include "config/ClassRegistry.h"
#include "config/Defines.h"
#include "config/GameClassFactory.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "platform/gpu/TextureAtlas.h"
#include "platform/io/File.h"
#include "shell/GameClassFactory_Android.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"
#include "support/TestWiring.h"

namespace qrxtest {

/// The build's generated art and sounds, found from the test binary's place.
inline std::string generatedAssets() {
    std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    for (; !p.empty() && p != p.root_path(); p = p.parent_path())
        if (std::filesystem::exists(p / "generated/assets/textures")) return (p / "generated/assets").string();
    return {};
}

/// An Android phone of a given screen, the shipped configuration, the
/// generated atlases and the scene's classes, on the virtual clock.
class SceneTest : public ::testing::Test, public ProcessReset {
protected:
    void SetUp() override {
        // A device folder of its own: a round's stop writes the local database,
        // which other test binaries running at once would otherwise share.
        platform::File::setStorageRoot(m_storage.path());
        qrx::GameConfig::reset();
        qrx::Global::resetAll();
        qrx::Defines::resetAll();
        qrx::GameBoard::resetLayout();
        qrx::GameClassFactory::resetInstance();
        qrx::GameClassFactory::setInstance<qrx::GameClassFactory_Android>();
        qrx::registerBoardClasses(qrx::ClassRegistry::instance());
        qrx::registerSceneClasses(qrx::ClassRegistry::instance());
        qrx::wireLogicDisplay(qrxtest::wiringKey());  // the scene makes the tutorial director
        std::ifstream in(std::string(QRX_SOURCE_DIR) + "/assets/configs/Config.xml");
        std::stringstream ss;
        ss << in.rdbuf();
        qrx::GameConfig reader;
        ASSERT_TRUE(reader.loadConfigWithText(ss.str()).ok());
        qrx::Global::gameMode = qrx::Global::GAME_MODE_SOFTWARE;
        qrx::BoardServices::install(qrxtest::wiringKey(), std::make_shared<qrx::SceneServices>());
    }
    void TearDown() override {
        if (scene && scene->gemBox() && !scene->gemBox()->entityDisposed()) scene->gemBox()->dispose();
        scene.reset();
        qrx::BoardServices::install(qrxtest::wiringKey(), nullptr);
        qrx::GameConfig::reset();
        qrx::GameClassFactory::resetInstance();
        qrx::GameBoard::resetLayout();
        qrx::Defines::resetAll();
        platform::File::setStorageRoot({});
    }
    /// The Android root's screen facts, by the one screen-class rule.
    static void phone(int w, int h) { qrx::UnattendedRun::setScreenFacts(w, h); }
    /// The generated atlases, registered with the art registry directly (the
    /// start-up's own path through the load queue is tested with the chain).
    static void loadArt() {
        const std::string dir = generatedAssets() + "/textures";
        for (const char* base : {"bgTexture", "effectTextureNoHA1", "sceneTexture"}) {
            const std::string stem = dir + "/" + base + qrx::Defines::Display_Suffix;
            auto tex = platform::gpu::Texture::fromPng(TempDir::read(stem + ".png"));
            ASSERT_TRUE(tex.ok()) << stem;
            auto atlas = platform::gpu::TextureAtlas::create(tex.value(), TempDir::read(stem + ".xml"));
            ASSERT_TRUE(atlas.ok()) << stem;
            qrx::EmbeddedArt::registerAtlas(base, atlas.value());
        }
    }
    void makeScene(int w = 480, int h = 800) {
        phone(w, h);
        loadArt();
        scene = std::make_shared<qrx::GameBoard_Android>();
    }
    /// Frames of the board and the clock, `ms` apart.
    void frames(int n, int ms = 17) {
        for (int i = 0; i < n; ++i) {
            advance(ms);
            qrx::StageEvents::frame().dispatch();
        }
    }
    std::shared_ptr<qrx::GameBoard_Android> scene;

private:
    TempDir m_storage;
};

}  // namespace qrxtest
