/*
 * Follows phone art from files on disk to the objects the game draws. The loader fetches images
 * and descriptions in a first and a delayed phase, EmbeddedArt turns what the loader cached into
 * registered atlases, and lookups by name are then served from those. Registration can therefore
 * succeed only after the files have arrived. The remaining tests cover the embedded tables,
 * pictures of players and characters, and files split into parts. Loads advance by pumping, and
 * the deferred pass also needs the virtual clock and stage frames.
 */
#include "Game/Utils/DelayedAssetLoader_mobile.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "../../Engine/Assets/AssetTestSupport.h"
#include "Engine/Managers/LoadingManager.h"
#include "Game/Bundles/PowerupBundle.h"
#include "Game/Bundles/SoundBundle.h"
#include "Game/Classes/AssetEmbeds.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Utils/SplitFileLoader.h"
#include "Game/Utils/UrlTransform_mobile.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "platform/core/ProgrammingError.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/gpu/MovieClip.h"
#include "shell/GameEmbedsFactory.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"
#include "support/TestWiring.h"

using namespace qrx;

namespace {

// The gem frames are listed as 02, 00, 01 on purpose, so that an animation built in document order
// would differ from one built in name order.
const char* ATLAS = R"(<TextureAtlas imagePath="a.png">
  <SubTexture name="bg_sky" x="0" y="0" width="4" height="4"/>
  <SubTexture name="gem_02" x="4" y="0" width="4" height="4"/>
  <SubTexture name="gem_00" x="0" y="4" width="4" height="4"/>
  <SubTexture name="gem_01" x="4" y="4" width="4" height="4"/>
</TextureAtlas>)";

class DelayedLoadingTest : public ::testing::Test, public assettest::AssetFixture {
protected:
    // These settings decide the file names: with the prefix "Android/" and the suffix "-800x480",
    // the listed "assets/textures/bgTexture.png" is read from
    // "Android/assets/textures/bgTexture-800x480.png". The resets come first so that the values
    // set here stand.
    void SetUp() override {
        Defines::resetAll();
        Global::resetAll();
        Global::testMode = true;
        Global::assetPrefix = "Android/";
        Defines::Is_Retina = true;
        Defines::Display_Suffix = "-800x480";
        Defines::Offset_Ratio = 1.5;
        Global::urlTransform = std::make_shared<UrlTransform_mobile>();
        platform::NetworkPump::getInstance().setBaseDirectory(dir.path());
    }
    // The bundle hooks are static and hold lambdas that refer to locals of a finished test, so
    // they are emptied here along with the global settings.
    void TearDown() override {
        Defines::resetAll();
        Global::resetAll();
        AssetEmbeds::embeddedRoot.clear();
        DelayedAssetLoader_mobile::onPowerupBundle().install(qrxtest::wiringKey(), nullptr);
        DelayedAssetLoader_mobile::onSoundBundle().install(qrxtest::wiringKey(), nullptr);
    }
    // Writes the image and its description as a pair, since an atlas needs both to be registered.
    // The 8 x 8 image is exactly covered by the four 4 x 4 regions of ATLAS.
    void writeAtlas(const std::string& file, const std::string& suffix) {
        dir.write("Android/assets/textures/" + file + suffix + ".png", png(8, 8));
        dir.write("Android/assets/textures/" + file + suffix + ".xml", ATLAS);
    }
    // Each call installs a new loader in place of the previous one, and the returned reference
    // relies on the installed one being kept.
    DelayedAssetLoader_mobile& make() {
        auto l = std::make_shared<DelayedAssetLoader_mobile>();
        DelayedAssetLoader::install(l);
        return *l;
    }
    qrxtest::TempDir dir;
};

TEST_F(DelayedLoadingTest, FirstPhaseLoadsTheBackgroundAtlasAndTheRegistryServesIt) {
    writeAtlas("bgTexture", "-800x480");
    writeAtlas("sceneTexture", "-800x480");  // the play scene's own art comes with the background
    auto& loader = make();
    int bundles = 0, done = 0;
    // Each hook adds 1 just when its bundle has the expected content, so a total of 2 means that
    // both were handed over and both were right.
    DelayedAssetLoader_mobile::onPowerupBundle().install(
        qrxtest::wiringKey(), [&](const PowerupBundle& b) { bundles += b.has("RainbowIcon"); });
    DelayedAssetLoader_mobile::onSoundBundle().install(qrxtest::wiringKey(),
                                                       [&](const SoundBundle& b) { bundles += b.ids().size() == 52; });
    // The factory and the bundle maker have to be in place before startPreloading(), which hands
    // the bundles over during the call itself.
    GameEmbedsFactory::setInstance<GameEmbedsFactory_800x480>();
    GameEmbedsFactory::installBundleMaker(qrxtest::wiringKey());
    loader.startPreloading([&] { ++done; });
    EXPECT_EQ(bundles, 2);  // both bundles handed over before any atlas load
    ASSERT_TRUE(pumpUntil([&] { return done > 0; }));
    pumpFor(3);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(loader.isAssetLoaded("BACKGROUND_ASSETS_TEXTURE"));
    EXPECT_TRUE(loader.isAssetLoaded("BACKGROUND_ASSETS_XML"));
    EXPECT_TRUE(errors().empty());

    // The phase filled the loader's cache; this step registers the atlases from it. Two are
    // counted because the scene atlas comes with the background.
    EmbeddedArt_mobile::init([] {});
    ASSERT_EQ(EmbeddedArt::atlasCount(), 2u);
    const auto* frames = EmbeddedArt::getGpuAssetTexture("gem");
    ASSERT_NE(frames, nullptr);
    ASSERT_EQ(frames->size(), 3u);
    // In ATLAS gem_02 stands first with y = 0 and gem_00 has y = 4, so a 4 here means that
    // document order was not used.
    EXPECT_EQ(frames->at(0)->region().y, 4);                    // gem_00 first: name order
    EXPECT_EQ(EmbeddedArt::getGpuAssetTexture("gem"), frames);  // cached
    // The number of matching frames decides the type: three gem frames give a clip at 30 frames a
    // second, the single bg_sky gives a still image, and an unknown name gives null.
    auto clip = std::dynamic_pointer_cast<platform::gpu::MovieClip>(EmbeddedArt::getGpuAssetInstance("gem"));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->numFrames(), 3);
    EXPECT_EQ(clip->fps(), 30);
    EXPECT_EQ(std::dynamic_pointer_cast<platform::gpu::MovieClip>(EmbeddedArt::getGpuAssetInstance("bg_sky")), nullptr);
    EXPECT_NE(EmbeddedArt::getGpuAssetInstance("bg_sky"), nullptr);
    EXPECT_EQ(EmbeddedArt::getGpuAssetInstance("nothing"), nullptr);
}

TEST_F(DelayedLoadingTest, FailedAndRefusedEntriesStillCompleteThePhase) {
    auto& loader = make();  // no files at all
    int done = 0;
    loader.startPreloading([&] { ++done; });
    ASSERT_TRUE(pumpUntil([&] { return done > 0; }, 1500));
    EXPECT_EQ(done, 1);
    int delayed = 0;
    // rfind() with position 0 is a test for a prefix. The text stops before the extension, so it
    // matches the image and the description of the background, which makes 2.
    for (auto& e : errors())
        delayed += e.message.rfind("Failed to load delayed asset: Android/assets/textures/bgTexture-800x480", 0) == 0;
    EXPECT_EQ(delayed, 2);

    done = 0;
    const size_t before = errors().size();
    // One path climbs out of the asset folder and the other is absolute. Each is refused with one
    // report, hence exactly two more errors.
    loader.startPreloadingUrls({{"X_TEXTURE", "../outside.png"}, {"Y_TEXTURE", "/etc/passwd"}});
    DelayedAssetLoader& base = loader;
    (void)base;
    pumpFor(2);
    EXPECT_EQ(errors().size(), before + 2);
}

TEST_F(DelayedLoadingTest, SecondPhaseListsFollowTheScreenClass) {
    auto& small = make();
    ASSERT_EQ(small.delayList().size(), 2u);
    EXPECT_EQ(small.delayList()[0].name, "EFFECT_TEXTURE_NOHA1_ASSETS_TEXTURE");
    // The ratio chooses the list: 1.5 gives one atlas, and 2.25 gives three. Entries come in pairs
    // of image and description, so index 2 is the image of the second atlas and index 5 the
    // description of the third. The ratio is changed before the second loader is made.
    Defines::Offset_Ratio = 2.25;
    auto& tall = make();
    ASSERT_EQ(tall.delayList().size(), 6u);
    EXPECT_EQ(tall.delayList()[2].url, "assets/textures/gridTexture.png");
    EXPECT_EQ(tall.delayList()[5].name, "EFFECT_TEXTURE_NOHA2_ASSETS_XML");
}

// Two of the three delayed atlases are on disk. The phase still completes, and the later pass must
// register those two, wait a limited time for the third and then report it once.
TEST_F(DelayedLoadingTest, DeferredPassRegistersOneAtlasAFrameAndIsBounded) {
    Defines::Offset_Ratio = 2.25;
    Defines::Display_Suffix = "-1280x720";
    for (const char* f : {"effectTextureNoHA1", "gridTexture"}) writeAtlas(f, "-1280x720");  // NOHA2 never arrives
    auto& loader = make();
    int phase = 0;
    loader.startPreloading_delay([&] { ++phase; });
    ASSERT_TRUE(pumpUntil([&] { return phase > 0; }, 1500));
    EXPECT_GE(errors().size(), 2u);  // the missing image and description

    // The pass runs on stage frames, so a stage is needed. It is a local, and Global::stage has to
    // be cleared before it goes out of scope.
    platform::Stage stage;
    Global::stage = &stage;
    int passDone = 0;
    // Taken after the phase, so that the comparisons below count what the pass itself reports and
    // loads.
    const size_t errorsBefore = errors().size();
    const int loadsBefore = engine::LoadingManager::getInstance().getObjectsStarted();
    EmbeddedArt_mobile::init_delay([&] { ++passDone; });
    stage.frame();
    EXPECT_EQ(EmbeddedArt::atlasCount(), 0u);  // nothing before 3 s
    // A frame alone did not start the pass; the delay has to elapse on the virtual clock as well.
    // From then on each frame registers one atlas, so the count goes 0, 1, 2.
    advanceAndDrain(EmbeddedArt_mobile::DEFERRED_DELAY_MS);
    stage.frame();
    EXPECT_EQ(EmbeddedArt::atlasCount(), 1u);
    stage.frame();
    EXPECT_EQ(EmbeddedArt::atlasCount(), 2u);
    // The loop has its own bound, two frames beyond the pass's limit. A pass that did not give up
    // would fail the check below instead of hanging the test.
    for (int i = 0; i < EmbeddedArt_mobile::DEFERRED_FRAME_LIMIT + 2 && passDone == 0; ++i) {
        stage.frame();
        pumpFor(1);
    }
    EXPECT_EQ(passDone, 1);
    EXPECT_FALSE(EmbeddedArt_mobile::deferredPassRunning());
    // The pass only reads what the phase brought: no load of its own, one report.
    EXPECT_EQ(engine::LoadingManager::getInstance().getObjectsStarted(), loadsBefore);
    ASSERT_EQ(errors().size(), errorsBefore + 1);
    EXPECT_EQ(errors().back().message, "Atlas never arrived: EFFECT_TEXTURE_NOHA2_ASSETS");
    EXPECT_FALSE(EmbeddedArt::isRegistered("EFFECT_TEXTURE_NOHA2_ASSETS"));
    Global::stage = nullptr;
}

// A lookup that finds nothing must not be remembered as an answer: the same name has to work once
// the atlas has arrived and been registered.
TEST_F(DelayedLoadingTest, AnAtlasAskedForBeforeItArrivedRegistersLater) {
    writeAtlas("bgTexture", "-800x480");
    auto& loader = make();
    EXPECT_EQ(EmbeddedArt::getGpuAssetTexture("gem"), nullptr);  // the first lookup finds no atlas yet
    EXPECT_FALSE(EmbeddedArt::isRegistered("BACKGROUND_ASSETS"));
    int done = 0;
    GameEmbedsFactory::setInstance<GameEmbedsFactory_800x480>();
    loader.startPreloading([&] { ++done; });
    ASSERT_TRUE(pumpUntil([&] { return done > 0; }));
    // The finished phase only makes the files available; the atlas counts as registered after this
    // call, and "gem" then finds its three frames.
    EmbeddedArt::initTexture("BACKGROUND_ASSETS");
    EXPECT_TRUE(EmbeddedArt::isRegistered("BACKGROUND_ASSETS"));
    ASSERT_NE(EmbeddedArt::getGpuAssetTexture("gem"), nullptr);
    EXPECT_EQ(EmbeddedArt::getGpuAssetTexture("gem")->size(), 3u);
}

// get() returns false while the asset still has to load and true when it is cached. A second
// request for the same name joins the running load, so one load starts and both callbacks are
// answered, in the order they were made.
TEST_F(DelayedLoadingTest, GetJoinsOneLoadAndAnswersCachedAtOnce) {
    dir.write("Android/pic.png", png());
    auto& loader = make();
    std::vector<int> calls;
    EXPECT_FALSE(loader.get("P", "Android/pic.png",
                            [&](const DelayedAsset& a, const std::string&) { calls.push_back(a ? 1 : 0); }));
    EXPECT_FALSE(loader.get("P", "Android/pic.png",
                            [&](const DelayedAsset& a, const std::string&) { calls.push_back(a ? 2 : 0); }));
    EXPECT_EQ(engine::LoadingManager::getInstance().getObjectsStarted(), 1);
    ASSERT_TRUE(pumpUntil([&] { return calls.size() == 2; }));
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    bool now = false;
    // No pumping follows this request, so the flag shows that a cached asset calls back before
    // get() returns.
    EXPECT_TRUE(loader.get("P", "Android/pic.png", [&](const DelayedAsset&, const std::string&) { now = true; }));
    EXPECT_TRUE(now);
}

// The tables of the phone and the web differ. Names found only on the web side give null on a
// phone, and the fixed counts catch an entry added or dropped by accident.
TEST_F(DelayedLoadingTest, PhoneTablesAndBundles) {
    EmbeddedArt::assetsClass() = {AssetEmbeds::phone800x480()};
    for (const char* webOnly :
         {"ConfigXML", "KalithGem", "treasureCollectKalith", "kalithSad", "Logo", "WatchIcon", "YellowHint"})
        EXPECT_EQ(EmbeddedArt::getAssetInstance(webOnly), nullptr) << webOnly;
    EXPECT_EQ(AssetEmbeds::phone800x480()->names().size(), 69u);
    EXPECT_EQ(AssetEmbeds::web()->names().size(), 34u);
    // Two requests for the same name must give two objects, because a display object cannot sit in
    // two places at once.
    auto a = EmbeddedArt::getAssetInstance("UI_Coin_70"), b = EmbeddedArt::getAssetInstance("UI_Coin_70");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->width(), 70);
    auto head = EmbeddedArt::getAssetInstance("friendDrillHead");
    ASSERT_NE(std::dynamic_pointer_cast<platform::MovieClip>(head), nullptr);
    EXPECT_EQ(head->width(), 57);
    EXPECT_EQ(head->height(), 47);
    // Changing the table changes the size of the same name: 70 on the small screen becomes 70 x
    // 1.5 = 105 on the large one.
    EmbeddedArt::assetsClass() = {AssetEmbeds::phone1280x720()};
    EXPECT_EQ(EmbeddedArt::getAssetInstance("UI_Coin_70")->width(), 105);
    EXPECT_EQ(SoundBundle_FTUE::IDS().size(), 20u);
    EXPECT_EQ(std::count(SoundBundle::IDS().begin(), SoundBundle::IDS().end(), "Super_Powerup_02"), 0);
    EXPECT_THROW(GameEmbedsFactory::getInstance().getClassByName("AssetEmbeds"), platform::ProgrammingError);
}

TEST_F(DelayedLoadingTest, UserPicturesAreImagesOnlyAndCached) {
    EmbeddedArt::assetsClass() = {AssetEmbeds::phone800x480()};
    qrxtest::LoopbackServer server;
    server.reply("GET", "/me.png", 200, png(50, 50), "image/png");
    server.reply("GET", "/huge.png", 200, png(2000, 4), "image/png");
    server.reply("GET", "/pkg", 200, std::string("FQX\x01\x10\x00\x00\x00", 8) + std::string(8, '\0'));
    std::vector<std::pair<std::string, double>> got;
    // The width tells what was delivered: 50 is the player's own picture, 64 the fallback and -1
    // no picture at all.
    auto cb = [&](std::shared_ptr<platform::DisplayObject> p, const std::string& id) {
        got.push_back({id, p ? p->width() : -1});
    };
    // A PNG header claiming 8000 x 8000 with no pixels behind it: refused by its size.
    std::string giant = png(1, 1);
    // In a PNG the width stands at byte 16 and the height at byte 20, both with the high byte
    // first; 0x1F40 is 8000.
    for (int at : {16, 20}) giant.replace(static_cast<size_t>(at), 4, std::string("\x00\x00\x1f\x40", 4));
    // The header's checksum covers 17 bytes from position 12, the chunk type and its 13 bytes of
    // data, and is stored at 29 with the high byte first. It is computed anew so that the size is
    // the reason for refusal and not a bad checksum.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(giant.data() + 12), 17);
    for (int i = 0; i < 4; ++i) giant[static_cast<size_t>(29 + i)] = static_cast<char>((crc >> (24 - 8 * i)) & 0xFF);
    server.reply("GET", "/giant.png", 200, giant, "image/png");
    EmbeddedArt::loadUserPicture("", cb);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].second, 64);  // npcIcon at once
    // Pictures come over https, or plain http from this machine (the loopback
    // picture service of a developer run): other addresses are refused unloaded.
    std::string oneSlash = server.url("/me.png");
    oneSlash.replace(oneSlash.find("//"), 2, "/");
    std::string otherHost = server.url("/me.png");
    otherHost.replace(otherHost.find("127.0.0.1"), 9, "127.0.0.2");
    EmbeddedArt::loadUserPicture("u0", cb, oneSlash);
    EmbeddedArt::loadUserPicture("u0b", cb, otherHost);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1].second, 64);
    EXPECT_EQ(got[2].second, 64);
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_FALSE(EmbeddedArt::isPictureUrl("file:///etc/passwd"));
    EXPECT_FALSE(EmbeddedArt::isPictureUrl("pics/me.png"));
    EXPECT_FALSE(EmbeddedArt::isPictureUrl("http://cdn.example/me.png"));
    // The scheme is compared without regard to case. A file address, a relative path and plain
    // http to another host were all refused above.
    EXPECT_TRUE(EmbeddedArt::isPictureUrl("HTTPS://cdn.example/me.png"));

    EmbeddedArt::loadUserPicture("u1", cb, server.url("/me.png"));
    EmbeddedArt::loadUserPicture("u2", cb, server.url("/huge.png"));
    EmbeddedArt::loadUserPicture("u3", cb, server.url("/pkg"));
    EmbeddedArt::loadUserPicture("u4", cb, server.url("/giant.png"));
    // Three answers came at once and four more are on their way, which makes seven.
    ASSERT_TRUE(pumpUntil([&] { return got.size() == 7; }));
    // The four loads may finish in any order, so the answers are looked up by id.
    std::map<std::string, double> byId(got.begin(), got.end());
    EXPECT_EQ(byId["u1"], 50);
    EXPECT_EQ(byId["u2"], 64);  // too large: the fallback
    EXPECT_EQ(byId["u3"], 64);  // not a picture
    EXPECT_EQ(byId["u4"], 64);
    // No address is passed this time: the picture is found by its id, and the request count stays
    // at 4.
    EmbeddedArt::loadUserPicture("u1", cb);  // cached: answered at once, nothing loaded
    EXPECT_EQ(got.size(), 8u);
    EXPECT_EQ(server.requestCount(), 4u);
}

// The game's own characters' faces come from the package by asset path (the
// https rule is for the picture service); a path that leaves the package is
// refused without a load.
TEST_F(DelayedLoadingTest, PackagePicturesLoadByAssetPathInsideThePackageOnly) {
    EmbeddedArt::assetsClass() = {AssetEmbeds::phone800x480()};
    dir.write("Android/images/npc/npc_1-800x480.png", png(80, 80));
    // This file lies outside the package folder, where the climbing paths would lead. It is 30
    // wide, so loading it by mistake could not be taken for the default face of 64.
    dir.write("secret-800x480.png", png(30, 30));
    std::map<std::string, double> got;
    auto cb = [&](std::shared_ptr<platform::DisplayObject> p, const std::string& id) { got[id] = p ? p->width() : -1; };
    const std::vector<std::string> outside = {"../secret.png", "/secret.png", "images/../../secret.png", ""};
    // Every refused path has its own key, the empty one included, so the number of answers can be
    // compared before anything is pumped.
    for (const auto& path : outside) EmbeddedArt::loadPackagePicture("out:" + path, path, cb);
    EXPECT_EQ(got.size(), outside.size()) << "refused at once";
    EmbeddedArt::loadPackagePicture("npc_fid_1", "images/npc/npc_1.png", cb);
    ASSERT_TRUE(pumpUntil([&] { return got.count("npc_fid_1") == 1; }));
    EXPECT_EQ(got["npc_fid_1"], 80);
    // Gives a load that was wrongly started time to finish and overwrite its answer before the
    // widths are checked.
    pumpFor(20);
    for (const auto& path : outside) EXPECT_EQ(got["out:" + path], 64) << path;  // the default face
}

TEST_F(DelayedLoadingTest, SplitFileJoinsPartsInPartOrder) {
    EXPECT_EQ(SplitFileLoader::partUrl("assets/textures/big.png", 2), "assets/textures/big_2.png");
    const std::string image = png(6, 6);
    // The division rounds down, so the last part is taken without a length and carries the
    // remaining bytes.
    const size_t third = image.size() / 3;
    dir.write("big_0.png", image.substr(0, third));
    dir.write("big_1.png", image.substr(third, third));
    dir.write("big_2.png", image.substr(2 * third));
    SplitFileLoader split;
    // A request for eight parts is turned down by the return value, and the same object can still
    // be used for the request with three.
    EXPECT_FALSE(split.load("big.png", 8));
    bool done = false;
    double total = 0;
    split.addEventListener("progress",
                           [&](platform::Event& e) { total = e.as<platform::ProgressEvent>()->bytesTotal; });
    split.addEventListener("complete", [&](platform::Event&) { done = true; });
    ASSERT_TRUE(split.load("big.png", 3));
    ASSERT_TRUE(pumpUntil([&] { return done; }));
    EXPECT_EQ(split.contentData.size(), image.size());
    // The reported total is a fixed 1000000 and not the size of the image, so listeners should use
    // it as a scale and not as a byte count.
    EXPECT_EQ(total, 1000000);
    auto bmp = std::dynamic_pointer_cast<platform::Bitmap>(split.content());
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(bmp->bitmapData()->width(), 6);
}

TEST_F(DelayedLoadingTest, SplitFileReportsARefusedPartAsAnIoError) {
    // A part on a scheme the transport refuses ends in a security error; the
    // split load still ends, with the I/O error its listeners wait for.
    SplitFileLoader split;
    int ioErrors = 0;
    split.addEventListener(platform::ErrorEvent::IO_ERROR, [&](platform::Event&) { ++ioErrors; });
    ASSERT_TRUE(split.load("ftp://127.0.0.1/big.png", 2));
    // One error arrives for each of the two refused parts, so a listener must expect more than one
    // from a single split load.
    EXPECT_TRUE(pumpUntil([&] { return ioErrors == 2; }));
}

}  // namespace
