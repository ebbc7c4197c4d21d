/*
 * Runs the browser loader from a list of entries to the completion callback, with real files in a
 * temporary folder, and checks the merging of colour and opacity images on its own. In the indexed
 * tests publish() stores bytes under a hashed name and adds a line to the index, startIndex()
 * hands that index over, and make() installs a loader with the test's list, so publishing has to
 * come first. Images and descriptions end in the loader's cache, while packages go to hooks shared
 * by all loaders. Loading advances as the tests pump, so results are read after pumpUntil() has
 * seen the callback.
 */
#include <gtest/gtest.h>

#include <zip.h>

#include <string>
#include <utility>
#include <vector>

#include "../../Engine/Assets/AssetTestSupport.h"
#include "Engine/Classes/PackageContent.h"
#include "Engine/Managers/AssetUrlManager.h"
#include "Engine/Managers/StatsManager.h"
#include "Game/Utils/AlphaMergeKernel.h"
#include "Game/Utils/DelayedAssetLoader.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "platform/art/ArtPackage.h"
#include "platform/display/Bitmap.h"
#include "platform/net/NetworkPump.h"
#include "support/TempDir.h"
#include "support/TestWiring.h"

using qrx::DelayedAssetLoader;
using qrx::DelayedEntry;
using qrx::Global;

namespace {

// One text serves for every description, because the tests ask whether a description arrived and
// not what it says.
const char* ATLAS =
    R"(<TextureAtlas imagePath="a.png"><SubTexture name="t" x="0" y="0" width="2" height="2"/></TextureAtlas>)";

/// The browser edition's loader with a list set by the test.
class BrowserLoader : public DelayedAssetLoader {
public:
    void setList(std::vector<DelayedEntry> list) { m_assetsToPreload = std::move(list); }
    bool cached(const std::string& name) const { return m_cache.count(name) != 0; }
    // Null means either that nothing is cached under the name or that the cached entry does not
    // hold a bitmap.
    std::shared_ptr<platform::BitmapData> image(const std::string& name) const {
        auto it = m_cache.find(name);
        if (it == m_cache.end()) return nullptr;
        auto b = std::dynamic_pointer_cast<platform::Bitmap>(it->second.display);
        return b ? b->bitmapData() : nullptr;
    }
};

// The first two atlases come as an _RGB and an _ALPHA half, which the loader joins under the same
// stem with _TEXTURE. The texts atlas has one whole image and needs no merge.
const std::vector<DelayedEntry> OPTIMIZED_LIST = {
    {"ALL_IN_ONE_ASSETS_RGB", "assets/textures/allInOne_rgb.png"},
    {"ALL_IN_ONE_ASSETS_ALPHA", "assets/textures/allInOne_alpha.png"},
    {"ALL_IN_ONE_ASSETS_XML", "assets/textures/allInOne.xml"},
    {"GRID_TEXTURE_ASSETS_RGB", "assets/textures/gridTexture_rgb.png"},
    {"GRID_TEXTURE_ASSETS_ALPHA", "assets/textures/gridTexture_alpha.png"},
    {"GRID_TEXTURE_ASSETS_XML", "assets/textures/gridTexture.xml"},
    {"TEXTS_ASSETS_TEXTURE", "assets/textures/texts.png"},
    {"TEXTS_ASSETS_XML", "assets/textures/texts.xml"},
};

class BrowserDelayedLoadingTest : public ::testing::Test, public assettest::AssetFixture {
protected:
    // The reset comes first so that the mode set below stands. The pump's base directory makes
    // relative addresses resolve inside the temporary folder.
    void SetUp() override {
        Global::resetAll();
        platform::NetworkPump::getInstance().setBaseDirectory(dir.path());
        qrx::GameConfig::USING_OPTIMIZED_ASSETS = true;
        Global::gameMode = Global::GAME_MODE_HARDWARE;
    }
    // The hooks are static and outlive the test, while the lambdas installed in them hold
    // references to locals of the test body. Installing nullptr keeps a later test from calling
    // into variables that are gone.
    void TearDown() override {
        Global::resetAll();
        qrx::GameConfig::USING_OPTIMIZED_ASSETS = true;
        DelayedAssetLoader::onPowerupPackage().install(qrxtest::wiringKey(), nullptr);
        DelayedAssetLoader::onSoundPackage().install(qrxtest::wiringKey(), nullptr);
        DelayedAssetLoader::isNewPlayer().install(qrxtest::wiringKey(), nullptr);
    }
    /// Publishes `path` under a hashed name, as the asset index would.
    void publish(const std::string& path, const std::string& bytes) {
        // The length of the index so far gives the name. It grows with every call, so names cannot
        // repeat: the first file is h0, and after the 29 characters of
        // "h0:assets/textures/texts.png" and its line end the next one is h29.
        const std::string hash = "h" + std::to_string(index.size());
        index += hash + ":" + path + "\n";
        // The extension is kept on the stored file, so hashed/h0.png is still recognisable as an
        // image. The path must contain a dot, as substr() throws without one.
        const auto dot = path.rfind('.');
        dir.write("hashed/" + hash + path.substr(dot), bytes);
    }
    // The second argument is the folder publish() writes to, so the two have to change together.
    void startIndex() { engine::AssetUrlManager::create("", "hashed/", index); }
    // Builds the smallest package the tests need: one symbol with one empty frame. The symbol's
    // name tells the packages apart when they reach the hooks.
    static std::string package(const std::string& symbol) {
        platform::ArtPackage p;
        platform::ArtPackage::Symbol s;
        s.name = symbol;
        s.frames.emplace_back();
        p.symbols.push_back(s);
        auto bytes = p.write();
        return std::string(bytes.begin(), bytes.end());
    }
    // The archive library writes to a file, so the archive is built in the temporary folder and
    // read back as bytes. Each call creates build.zip anew, which is harmless because publish()
    // stores the returned copy under its own name.
    std::string zip(const std::vector<std::pair<std::string, std::string>>& entries) {
        const auto path = (dir / "build.zip").string();
        zipFile z = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
        for (const auto& [name, data] : entries) {
            zip_fileinfo info{};
            zipOpenNewFileInZip64(z, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_DEFAULT_COMPRESSION, 0);
            zipWriteInFileInZip(z, data.data(), static_cast<unsigned>(data.size()));
            zipCloseFileInZip(z);
        }
        // Closing writes the archive's central directory, so the file must not be read before
        // this.
        zipClose(z, nullptr);
        return qrxtest::TempDir::read(path);
    }
    static std::string image(int w, int h, uint32_t argb) { return png(w, h, argb); }
    // The local pointer ends with this function, so the returned reference lives on what install()
    // keeps and ends when another loader takes its place.
    BrowserLoader& make(std::vector<DelayedEntry> list) {
        auto l = std::make_shared<BrowserLoader>();
        l->setList(std::move(list));
        DelayedAssetLoader::install(l);
        return *l;
    }
    // Counts the completion rows in the statistics, so a phase that finished twice would show as 2
    // even if its callback ran once.
    int allAssetsLoadedRows() const {
        int n = 0;
        for (auto& r : engine::StatsManager::getInstance().rows())
            if (r.counter == "loadingSteps_DelayedAssetLoader" && r.kingdom == "AllAssetsLoaded") ++n;
        return n;
    }
    qrxtest::TempDir dir;
    std::string index;
};

TEST_F(BrowserDelayedLoadingTest, OptimizedReturningPlayerLoadsPackagesArchiveAndMergesBeforeCompleting) {
    publish("assets/textures/allInOne_rgb.png", image(4, 2, 0xFF112233));
    publish("assets/textures/allInOne_alpha.png", image(4, 2, 0xFF808080));
    publish("assets/textures/gridTexture_rgb.png", image(2, 2, 0xFF445566));
    publish("assets/textures/gridTexture_alpha.png", image(2, 2, 0xFF000000));
    publish("assets/textures/texts.png", image(2, 2, 0xFFFFFFFF));
    // The archive has one member more than the list asks for, and the phase must complete all the
    // same.
    publish("assets/textures/textureXmls.zip", zip({{"assets/textures/allInOne.xml", ATLAS},
                                                    {"assets/textures/gridTexture.xml", ATLAS},
                                                    {"assets/textures/texts.xml", ATLAS},
                                                    {"assets/textures/unlisted.xml", ATLAS}}));
    publish("assets/bundles/PowerupBundle.fqx", package("powerIcon"));
    publish("assets/bundles/SoundBundle_FTUE.fqx", package("ftueSounds"));
    publish("assets/bundles/SoundBundle.fqx", package("allSounds"));
    startIndex();
    std::vector<std::string> powerups, sounds;
    // A display object of another type gives a marker text, so a wrong delivery fails the
    // comparison instead of dereferencing null.
    auto nameOf = [](const std::shared_ptr<platform::DisplayObject>& d) {
        auto p = std::dynamic_pointer_cast<engine::PackageContent>(d);
        return p ? p->package()->symbols.front().name : std::string("not a package");
    };
    DelayedAssetLoader::onPowerupPackage().install(qrxtest::wiringKey(),
                                                   [&](const auto& d) { powerups.push_back(nameOf(d)); });
    DelayedAssetLoader::onSoundPackage().install(qrxtest::wiringKey(),
                                                 [&](const auto& d) { sounds.push_back(nameOf(d)); });
    // For a returning player the full sound package is part of the phase, which makes three
    // packages with the powerups and the tutorial sounds.
    DelayedAssetLoader::isNewPlayer().install(qrxtest::wiringKey(), [] { return false; });

    auto& l = make(OPTIMIZED_LIST);
    int done = 0;
    bool mergedWhenDone = false;
    // The merged images are looked for inside the callback. Checked after the pumping, they could
    // have been merged too late and still be found.
    l.startPreloading([&] {
        ++done;
        mergedWhenDone = l.cached("ALL_IN_ONE_ASSETS_TEXTURE") && l.cached("GRID_TEXTURE_ASSETS_TEXTURE");
    });
    EXPECT_EQ(l.textureCount(), 6);  // five images and the archive
    EXPECT_EQ(l.packageCount(), 3);
    ASSERT_TRUE(pumpUntil([&] { return done > 0; }));
    // Pumps on after completion so that a second callback or a second statistics row would have
    // time to appear.
    pumpFor(5);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(mergedWhenDone);
    EXPECT_EQ(allAssetsLoadedRows(), 1);

    EXPECT_EQ(powerups, std::vector<std::string>{"powerIcon"});
    // The two sound packages may arrive in either order, so the names are sorted before comparing.
    std::sort(sounds.begin(), sounds.end());
    EXPECT_EQ(sounds, (std::vector<std::string>{"allSounds", "ftueSounds"}));
    for (const char* name : {"ALL_IN_ONE_ASSETS_XML", "GRID_TEXTURE_ASSETS_XML", "TEXTS_ASSETS_XML"})
        EXPECT_TRUE(l.getXmlAsset(name)) << name;

    // The halves are gone; the merged image has the colour of one and the opacity of the other.
    for (const char* half :
         {"ALL_IN_ONE_ASSETS_RGB", "ALL_IN_ONE_ASSETS_ALPHA", "GRID_TEXTURE_ASSETS_RGB", "GRID_TEXTURE_ASSETS_ALPHA"})
        EXPECT_FALSE(l.cached(half)) << half;
    auto merged = l.image("ALL_IN_ONE_ASSETS_TEXTURE");
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->width(), 4);
    // The red channel of the opacity half becomes the alpha: 0xFF808080 over 0xFF112233 gives
    // 0x80112233. In the next check a black half gives alpha 0, and the colour 445566 is still
    // kept.
    EXPECT_EQ(merged->getPixel32(3, 1), 0x80112233u);
    EXPECT_EQ(l.image("GRID_TEXTURE_ASSETS_TEXTURE")->getPixel32(0, 0), 0x00445566u);
    EXPECT_TRUE(l.cached("TEXTS_ASSETS_TEXTURE"));
}

// No isNewPlayer hook is installed in this test, and the loader then takes the path of a new
// player: the full sound package is published but left out of the phase.
TEST_F(BrowserDelayedLoadingTest, NewPlayerWaitsForTheFullSoundPackageOnRequest) {
    qrx::GameConfig::USING_OPTIMIZED_ASSETS = false;
    publish("assets/textures/texts.png", image(2, 2, 0xFFFFFFFF));
    publish("assets/textures/textureXmls.zip", zip({{"assets/textures/texts.xml", ATLAS}}));
    publish("assets/bundles/PowerupBundle.fqx", package("powerIcon"));
    publish("assets/bundles/SoundBundle_FTUE.fqx", package("ftueSounds"));
    publish("assets/bundles/SoundBundle.fqx", package("allSounds"));
    startIndex();
    int soundPackages = 0;
    DelayedAssetLoader::onSoundPackage().install(qrxtest::wiringKey(), [&](const auto&) { ++soundPackages; });
    auto& l = make(
        {{"TEXTS_ASSETS_TEXTURE", "assets/textures/texts.png"}, {"TEXTS_ASSETS_XML", "assets/textures/texts.xml"}});
    int done = 0;
    l.startPreloading([&] { ++done; });
    // One image and the archive make two; the description is not counted by itself because it
    // comes in the archive. The two packages are the powerups and the tutorial sounds.
    EXPECT_EQ(l.textureCount(), 2);
    EXPECT_EQ(l.packageCount(), 2);
    // The sound step must already have its statistics row before the first pump, although the full
    // package has not been asked for.
    bool soundBundleRow = false;
    for (auto& r : engine::StatsManager::getInstance().rows())
        if (r.counter == "loadingSteps_DelayedAssetLoader" && r.kingdom == "SoundBundleLoaded") soundBundleRow = true;
    EXPECT_TRUE(soundBundleRow);
    ASSERT_TRUE(pumpUntil([&] { return done > 0; }));
    EXPECT_EQ(soundPackages, 1);
    // The tutorial's request later: registered only, the phase is not touched.
    l.startLoadingSpecialAssets(false);
    // The second delivery is the full package. The counts after it show that a package loaded on
    // request neither calls the completion callback again nor adds another row.
    ASSERT_TRUE(pumpUntil([&] { return soundPackages == 2; }));
    pumpFor(3);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(allAssetsLoadedRows(), 1);
}

// Failures must not hold up the phase: the callback still comes, the merged image and the
// description are absent, and both problems are reported.
TEST_F(BrowserDelayedLoadingTest, MissingOrRefusedArchivesAndPackagesStillCompleteThePhase) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> members;  // empty: no archive published
    };
    for (const Case& c : {Case{"no archive", {}}, Case{"archive naming a member with ..", {{"../escape.xml", ATLAS}}},
                          Case{"archive naming a member absolutely", {{"/etc/atlas.xml", ATLAS}}}}) {
        SCOPED_TRACE(c.name);
        // SetUp() ran once for the whole test, so each case clears the process state and then
        // repeats the setup. The virtual scheduler and the base directory are set after the reset,
        // which would otherwise undo them.
        platform::ProcessState::resetAll();
        platform::Scheduler::installVirtual();
        platform::NetworkPump::getInstance().setBaseDirectory(dir.path());
        qrx::GameConfig::USING_OPTIMIZED_ASSETS = true;
        Global::gameMode = Global::GAME_MODE_HARDWARE;
        // An index left from the case before would still offer that case's archive.
        index.clear();
        publish("assets/textures/allInOne_rgb.png", image(2, 2, 0xFF112233));
        if (!c.members.empty()) publish("assets/textures/textureXmls.zip", zip(c.members));
        startIndex();
        // No packages, and the alpha half of the combined atlas never arrives.
        auto& l = make({{"ALL_IN_ONE_ASSETS_RGB", "assets/textures/allInOne_rgb.png"},
                        {"ALL_IN_ONE_ASSETS_ALPHA", "assets/textures/allInOne_alpha.png"},
                        {"ALL_IN_ONE_ASSETS_XML", "assets/textures/allInOne.xml"}});
        int done = 0;
        l.startPreloading([&] { ++done; });
        ASSERT_TRUE(pumpUntil([&] { return done > 0; }, 3000));
        EXPECT_FALSE(l.cached("ALL_IN_ONE_ASSETS_TEXTURE"));
        EXPECT_FALSE(l.getXmlAsset("ALL_IN_ONE_ASSETS_XML"));
        bool mergeReported = false, archiveReported = false;
        // The archive problem has two wordings. An archive that is absent is reported by its file
        // name, one with a bad member path as refused, and either counts.
        for (auto& r : errors()) {
            if (r.message.find("Cannot merge the alpha of ALL_IN_ONE_ASSETS") != std::string::npos)
                mergeReported = true;
            if (r.message.find("textureXmls") != std::string::npos ||
                r.message.find("Refused description archive") != std::string::npos)
                archiveReported = true;
        }
        EXPECT_TRUE(mergeReported);
        EXPECT_TRUE(archiveReported);
        // The next case must not start with this case's loader still installed.
        DelayedAssetLoader::resetInstance();
    }
}

// In this mode no index is made: the address is the prefix and the listed path, so "web/" and
// "assets/textures/texts.png" lead straight to the file written below.
TEST_F(BrowserDelayedLoadingTest, TestModeCountsEveryEntryAndLoadsDescriptionsOneByOne) {
    Global::testMode = true;
    Global::assetPrefix = "web/";
    qrx::GameConfig::USING_OPTIMIZED_ASSETS = false;
    dir.write("web/assets/textures/texts.png", image(2, 2, 0xFFFFFFFF));
    dir.write("web/assets/textures/texts.xml", ATLAS);
    dir.write("web/assets/bundles/PowerupBundle.fqx", package("powerIcon"));
    dir.write("web/assets/bundles/SoundBundle_FTUE.fqx", package("ftueSounds"));
    auto& l = make(
        {{"TEXTS_ASSETS_TEXTURE", "assets/textures/texts.png"}, {"TEXTS_ASSETS_XML", "assets/textures/texts.xml"}});
    int done = 0;
    l.startPreloading([&] { ++done; });
    // The image and the description count as one load each, for here the description is fetched as
    // its own file and no archive takes part.
    EXPECT_EQ(l.textureCount(), 2);
    ASSERT_TRUE(pumpUntil([&] { return done > 0; }));
    EXPECT_TRUE(l.getXmlAsset("TEXTS_ASSETS_XML"));
}

TEST(AlphaMergeKernelTest, ColourFromTheFirstOpacityFromTheSecondAndClearOutsideIt) {
    // The result takes its size from the colour image, 3 x 2, while the opacity image covers just
    // the 2 x 1 corner. Pixels without a counterpart come out fully clear, colour included.
    platform::BitmapData rgb(3, 2, true, 0xFF0A0B0C);
    platform::BitmapData alpha(2, 1, true, 0xFF000000);
    alpha.setPixel32(0, 0, 0xFFFF0000);  // red carries the opacity
    // Red is 0x40 while green and blue are full, so the expected 0x400A0B0C shows that these two
    // do not count towards the opacity.
    alpha.setPixel32(1, 0, 0xFF40FFFF);
    auto out = qrx::AlphaMergeKernel::merge(rgb, alpha);
    ASSERT_EQ(out->width(), 3);
    ASSERT_EQ(out->height(), 2);
    EXPECT_EQ(out->getPixel32(0, 0), 0xFF0A0B0Cu);
    EXPECT_EQ(out->getPixel32(1, 0), 0x400A0B0Cu);
    EXPECT_EQ(out->getPixel32(2, 0), 0x00000000u);  // beyond the alpha half
    EXPECT_EQ(out->getPixel32(0, 1), 0x00000000u);
}

}  // namespace
