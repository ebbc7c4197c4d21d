// The executable's real chain: in process (the first board frame is drawn
// from atlases that came through the load queue) and as the program itself.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "Engine/Events/LoaderEvent.h"
#include "Engine/Managers/LoadingManager.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Utils/DelayedAssetLoader.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/gpu/RenderSink.h"
#include "platform/gpu/TextField.h"
#include "support/GameChain.h"
#include "support/ProcessReset.h"
#include "support/RunQuarrix.h"
#include "support/WindowShot.h"

namespace fs = std::filesystem;

namespace {
/// Keeps the textures the quads draw from.
class TextureSink : public platform::gpu::RenderSink {
public:
    void drawQuad(const platform::gpu::DrawQuad& q) override {
        if (q.texture) textures.insert(q.texture);
        ++quads;
    }
    void setClip(const std::optional<platform::gpu::Rectangle>&) override {}
    std::set<const platform::gpu::TextureData*> textures;
    size_t quads = 0;
};

/// The root texture of an atlas registered from the loader: found through
/// the first region its description names.
const platform::gpu::TextureData* atlasRoot(const std::string& file) {
    std::ifstream in(fs::path(qrxtest::packageDir()) / "Android/assets/textures" / file);
    std::stringstream ss;
    ss << in.rdbuf();
    std::smatch m;
    const std::string xml = ss.str();
    if (!std::regex_search(xml, m, std::regex("name=\"([^\"]+)\""))) return nullptr;
    const auto* frames = qrx::EmbeddedArt::getGpuAssetTexture(m[1].str());
    return frames && !frames->empty() ? frames->front()->root().get() : nullptr;
}

using qrxtest::Ran;
/// `env`: what the run's environment loses or gains (by default no display).
Ran run(const std::string& args, const std::string& env = "env -u DISPLAY") {
    // A device of its own: a fresh player with the energy of a round.
    qrxtest::TempDir data;
    return qrxtest::runQuarrix(args, data.path(), env);
}
}  // namespace

TEST(Chain, FirstBoardFrameIsDrawnFromAtlasesThatCameThroughTheLoadQueue) {
    qrxtest::ProcessReset reset;
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    qrxtest::GameChain chain(480, 800);
    ASSERT_TRUE(chain) << chain.error;
    int fetched = 0;
    platform::ScopedConnection loaded = engine::LoadingManager::getInstance().addEventListener(
        engine::LoaderEvent::LOADED, [&](platform::Event&) { ++fetched; });
    ASSERT_TRUE(chain.runUntil([&] { return chain.app->scene() && chain.app->scene()->gemBox(); }, 900));
    TextureSink sink;
    platform::gpu::GpuLayer::current()->render(sink);

    // Every atlas entry was fetched by the load queue, none failed, and the
    // delayed loader keeps what it fetched.
    EXPECT_GE(fetched, 3);  // the three atlas pictures (descriptions are read as text)
    EXPECT_EQ(engine::LoadingManager::getInstance().getObjectsFailed(), 0);
    auto& delayed = qrx::DelayedAssetLoader::getInstance();
    for (const char* name :
         {"BACKGROUND_ASSETS_TEXTURE", "SCENE_TEXTURE_ASSETS_TEXTURE", "EFFECT_TEXTURE_NOHA1_ASSETS_TEXTURE"})
        EXPECT_TRUE(delayed.isAssetLoaded(name)) << name;

    // What the frame draws comes from those atlases: the background, the
    // scene's rocks and the gems of the small class's effect atlas.
    const auto* bg = atlasRoot("bgTexture-800x480.xml");
    const auto* scene = atlasRoot("sceneTexture-800x480.xml");
    const auto* grid = atlasRoot("effectTextureNoHA1-800x480.xml");
    ASSERT_TRUE(bg && scene && grid);
    EXPECT_TRUE(sink.textures.count(bg));
    EXPECT_TRUE(sink.textures.count(scene));
    EXPECT_TRUE(sink.textures.count(grid));
    // Besides them only the glyph pages of the HUD's registered bitmap fonts.
    std::set<const platform::gpu::TextureData*> glyphs;
    for (const char* face : {"font01", "font02", "font03", "FB", "HC"})
        if (auto font = platform::gpu::TextField::getBitmapFont(face))
            if (const auto* ch = font->getChar('0'); ch && ch->texture) glyphs.insert(ch->texture->root().get());
    for (const auto* t : sink.textures)
        EXPECT_TRUE(t == bg || t == scene || t == grid || glyphs.count(t)) << "a texture from elsewhere";
    EXPECT_GE(sink.quads, 40u);
}

TEST(Chain, TheProgramRunsTheStartupIntoARound) {
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    const Ran r = run("--headless --frames 400");
    EXPECT_EQ(r.status, 0) << r.out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.out, m, std::regex("first board frame (\\d+), (\\d+) round"))) << r.out;
    EXPECT_GT(std::stoi(m[1].str()), 0);
    EXPECT_EQ(m[2].str(), "1");
    EXPECT_EQ(r.out.find("start-up stand-ins: "), std::string::npos) << "every start-up action is the real one";
    // The hooks the wiring leaves on their stand-in, named; the player's are wired.
    EXPECT_TRUE(std::regex_search(r.out, std::regex("hook stand-ins: [^\n]*GameBoard\\.forceGc"))) << r.out;
    EXPECT_EQ(r.out.find("Quarrix_mobile."), std::string::npos) << r.out;
}

// The window libraries are loaded with the window's module, when a window is
// opened: a headless launch maps none of them (the loader lists each library
// it maps).
TEST(Chain, OnlyAWindowRunLoadsTheWindowLibrariesThroughItsModule) {
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    const Ran headless = run("--headless --frames 2", "env -u DISPLAY LD_DEBUG=libs");
    EXPECT_EQ(headless.status, 0) << headless.out;
    EXPECT_NE(headless.out.find("libc.so"), std::string::npos) << "the loader listed nothing";
    EXPECT_EQ(headless.out.find("libSDL2"), std::string::npos);
    EXPECT_EQ(headless.out.find("quarrix-window.so"), std::string::npos);
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    // The drivers SDL loads leak at exit where no suppression can name them (as
    // in the window test binaries), so a sanitizer build checks no leaks here.
    const Ran window = run("--frames 3", "env SDL_AUDIODRIVER=dummy LD_DEBUG=libs ASAN_OPTIONS=detect_leaks=0");
    EXPECT_EQ(window.status, 0) << window.out;
    EXPECT_EQ(window.out.find("no window"), std::string::npos) << window.out;
    EXPECT_NE(window.out.find("quarrix-window.so"), std::string::npos);
    EXPECT_NE(window.out.find("libSDL2"), std::string::npos);
}

TEST(Chain, TheProgramRefusesWhatIsNotANumberOrALocaleAndSaysWhich) {
    const std::pair<const char*, const char*> cases[] = {
        {"--frames x", "quarrix: --frames needs a positive number, got 'x'"},
        {"--frames 12abc", "got '12abc'"},
        {"--frames -3", "got '-3'"},
        {"--frames 0", "got '0'"},
        {"--frames", "quarrix: --frames needs a positive number"},
        {"--size 480", "quarrix: --size needs WxH, each 64 to 8192, got '480'"},
        {"--locale xx_XX", "quarrix: --locale needs one of the shipped locales, got 'xx_XX'"},
        {"--locale ../en_US", "got '../en_US'"},
        {"--fast", "quarrix: unknown argument '--fast'"},
    };
    for (const auto& [args, says] : cases) {
        const Ran r = run(std::string("--headless ") + args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.out.find(says), std::string::npos) << args << ":\n" << r.out;
        EXPECT_NE(r.out.find("usage: quarrix"), std::string::npos) << args;
    }
}

// Every environment setting the code reads has its line in the help text.
TEST(Chain, HelpListsEveryEnvironmentSettingTheGameReads) {
    const Ran r = run("--help");
    EXPECT_EQ(r.status, 0);
    std::set<std::string> read;
    const std::regex call(R"re((getenv|take|envOr)\("(QRX_[A-Z0-9_]+)"\))re");
    for (const char* dir : {"src", "apps"})
        for (const auto& f : fs::recursive_directory_iterator(fs::path(QRX_SOURCE_DIR) / dir)) {
            if (!f.is_regular_file() || (f.path().extension() != ".cpp" && f.path().extension() != ".h")) continue;
            std::ifstream in(f.path());
            std::stringstream ss;
            ss << in.rdbuf();
            const std::string text = ss.str();
            for (std::sregex_iterator m(text.begin(), text.end(), call), end; m != end; ++m) read.insert((*m)[2].str());
        }
    EXPECT_GE(read.size(), 20u) << "the search found the settings";
    for (const auto& name : read) {
        // One line each: the name at the line's start, then what it is.
        const std::regex line("\n  " + name + " +[a-z0-9A-Z]");
        EXPECT_TRUE(std::regex_search(r.out, line)) << name << " is not in --help";
    }
}
