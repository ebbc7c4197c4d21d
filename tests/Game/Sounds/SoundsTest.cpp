/*
 * Plays silent WAV data through the game's sound player and the engine's, and checks which handles
 * are listed, audible or ended at given moments. Time moves only through advance(), so the lengths
 * in milliseconds decide what has finished at each check. Playing returns a handle, the player
 * keeps the running ones in a static list, and the end of a channel takes one out. That state is
 * shared by the whole process, so the tests that play carry a ProcessReset. Unqualified names mean
 * the game's classes; the engine's are written with their namespace.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <fstream>
#include "Engine/Classes/SoundObject.h"
#include "Engine/Managers/AssetUrlManager.h"
#include "Engine/Managers/SoundManager.h"
#include "Game/Sounds/SoundManager.h"
#include "Game/Sounds/SoundObject.h"
#include "Game/Sounds/Sounds.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"
#include "support/ProcessReset.h"
#include "support/SilentWav.h"
#include "support/TempDir.h"
#include "support/TestWiring.h"

using namespace qrx;

namespace {
using qrxtest::silentWav;
std::shared_ptr<platform::Sound> sound(int ms) { return platform::Sound::fromBytes(silentWav(ms)).value(); }

class SoundsTest : public ::testing::Test, public qrxtest::ProcessReset {
protected:
    void SetUp() override {
        // The lengths matter to the traces below. "nothing" is an id that is present but has no
        // sound, a different case from an id that was never added.
        Sounds::initSoundAssets({{"SFX_DRILL", sound(500)},
                                 {"SFX_TIMER", sound(300)},
                                 {"KalithHomePageMusic", sound(1000)},
                                 {"GemMatch_10", sound(200)},
                                 {"nothing", nullptr}});
    }
};
}  // namespace

TEST(SoundCatalogue, HoldsTheIdsAndBundlesAsNamed) {
    EXPECT_EQ(Sounds::allIds().size(), 54u);
    EXPECT_EQ(Sounds::fullBundleIds().size(), 52u);
    EXPECT_EQ(Sounds::tutorialBundleIds().size(), 20u);
    // The spelling is part of the id and has to stay as it is, since sounds are looked up by this
    // exact text.
    EXPECT_STREQ(Sounds::NAME_QRX_SFX_Treaure_Count, "QRX_SFX_Treaure_Count");
    EXPECT_STREQ(Sounds::NAME_UI_HOMEPAGE_BACKGROUND_SOUND, "KalithHomePageMusic");
    EXPECT_STREQ(Sounds::QRX_SFX_Super_Kalith_Collect, "QRX_SFX_Super_Kalith_Collect");
}

TEST_F(SoundsTest, EffectsOverlapAndMusicRestarts) {
    auto a = Sounds::play("SFX_DRILL"), b = Sounds::play("SFX_DRILL");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(SoundManager::activeChannels().size(), 2u);
    // The last argument marks the sound as music. Music has one running handle per id, while the
    // effects above get one for each call.
    auto m1 = Sounds::play("KalithHomePageMusic", 0, Sounds::LOOPING, true);
    advance(400);
    auto m2 = Sounds::play("KalithHomePageMusic", 0, Sounds::LOOPING, true);
    EXPECT_FALSE(m1->channel()->playing());
    // The new handle starts from the beginning instead of going on from the 400 ms already played.
    EXPECT_EQ(m2->position(), 0);
    // Stopping by name ends both overlapping effects, so of three listed handles only the music is
    // left.
    Sounds::stop(std::string("SFX_DRILL"));
    EXPECT_EQ(SoundManager::activeChannels().size(), 1u);
    EXPECT_EQ(Sounds::play("GemMatch_11"), nullptr);  // unknown: only logged
    EXPECT_EQ(Sounds::play("nothing"), nullptr);
}

TEST_F(SoundsTest, OffsetWrapsAroundTheLength) {
    // The sound is 500 ms long, so 1200 wraps twice and leaves 200.
    auto h = Sounds::play("SFX_DRILL", 1200);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->position(), 200);
}

TEST_F(SoundsTest, MutingSilencesEffectsButNotMusic) {
    auto playing = Sounds::play("SFX_DRILL");
    SoundManager::mute();
    // An effect that is already running plays on at volume 0, so unmuting can bring it back in the
    // middle.
    EXPECT_EQ(playing->volume(), 0);
    // A looping effect refused while muted returns null but still adds an entry to the looping
    // list, so code that walks that list must expect null handles.
    EXPECT_EQ(Sounds::play("SFX_TIMER", 0, Sounds::LOOPING), nullptr);
    ASSERT_EQ(Sounds::infiniteLoopingSounds().size(), 1u);  // the empty entry
    EXPECT_TRUE(Sounds::play("KalithHomePageMusic", 0, Sounds::LOOPING, true));
    Sounds::stopAnyLoopingSounds();  // skips the empty entry, stops the music
    EXPECT_TRUE(Sounds::infiniteLoopingSounds().empty());
    SoundManager::unmute();
    EXPECT_EQ(playing->volume(), 1);
}

TEST_F(SoundsTest, OptionsSwitchMusicAndEffects) {
    bool music = false, sfx = true;
    // The options say what is disabled: music starts as allowed and effects as switched off. The
    // variables are read by reference, but a change takes effect only when the matching setter is
    // called again.
    Sounds::optionSource().install(qrxtest::wiringKey(),
                                   [&](const std::string& n) { return n == "musicDisabled" ? music : sfx; });
    Sounds::setSoundManagerMusic();
    ASSERT_TRUE(SoundManager::getSoundObjectById("KalithHomePageMusic"));
    Sounds::setSoundManagerSFX();
    EXPECT_TRUE(SoundManager::isMuted());
    music = true;
    Sounds::setSoundManagerMusic();
    EXPECT_FALSE(SoundManager::getSoundObjectById("KalithHomePageMusic"));
}

// A sound started with loops plays on until stopped; a re-armed copy is an effect.
TEST_F(SoundsTest, LoopingSoundsReArmUntilStopped) {
    auto h = Sounds::play("SFX_TIMER", 0, 2);
    ASSERT_TRUE(h);
    advance(650);  // two plays of 300 ms, then re-armed
    ASSERT_EQ(SoundManager::activeChannels().size(), 1u);
    auto again = SoundManager::activeChannels().front();
    // Two plays end at 600 ms, so at 650 ms the listed handle is a new one, 50 ms into its round.
    // The caller's first handle no longer stands for the running sound.
    EXPECT_NE(again, h);
    EXPECT_FALSE(again->isMusic);
    SoundManager::stopAllMusic();
    EXPECT_EQ(SoundManager::activeChannels().size(), 1u);
    Sounds::stop(std::string("SFX_TIMER"));
    EXPECT_TRUE(SoundManager::activeChannels().empty());
    // Longer than a whole round of 600 ms, so a re-arm that was still pending would show up here.
    advance(1000);
    EXPECT_TRUE(SoundManager::activeChannels().empty());
}

TEST_F(SoundsTest, AQueuedHandleLeavesTheListInPlaceOfTheNextOfItsSoundToEnd) {
    auto first = Sounds::play("SFX_TIMER");  // 300 ms
    advance(100);
    auto second = Sounds::play("SFX_TIMER");
    auto other = Sounds::play("SFX_DRILL");  // 500 ms
    // On the test's clock the first runs from 0 to 300 ms, the second from 100 to 400 and the
    // other from 100 to 600; the checks fall at 350, 450 and 650.
    SoundManager::queueForEvent(second);
    using List = std::vector<std::shared_ptr<SoundObject>>;
    advance(250);  // the first's channel ends: the queued second leaves in its place
    // The first is still listed although its channel has ended, so being in the list does not
    // prove that a handle is playing.
    EXPECT_EQ(SoundManager::activeChannels(), (List{first, other}));
    advance(100);  // the second's channel ends: the first, queued by its own end, leaves now
    EXPECT_EQ(SoundManager::activeChannels(), (List{other}));
    advance(200);
    EXPECT_TRUE(SoundManager::activeChannels().empty());
}

TEST_F(SoundsTest, ABundleSwapLeavesTheOldSoundToTheLoopingList) {
    auto h = Sounds::play("SFX_TIMER", 0, Sounds::LOOPING);
    Sounds::initSoundAssets({{"SFX_TIMER", sound(300)}});
    // The name now leads to the new sound, which is not playing, so the old handle runs on. Only
    // the looping list still reaches it.
    Sounds::stop(std::string("SFX_TIMER"));
    EXPECT_TRUE(h->channel()->playing());
    Sounds::stopAnyLoopingSounds();
    EXPECT_FALSE(h->channel()->playing());
}

TEST(EngineSounds, RegistryEndsHandlesAndKeepsMusicUnlisted) {
    qrxtest::ProcessReset reset;
    // The engine's registry loads from URLs; a failed load reports and never plays.
    engine::SoundManager::addSound("missing", "no/such/file.wav", false);
    // Loading finishes only when the clock moves, so a sound cannot be played straight after it is
    // added.
    reset.advance(10);
    EXPECT_EQ(engine::SoundManager::playSound("missing"), nullptr);
    EXPECT_EQ(engine::SoundManager::playSound("unknown"), nullptr);

    qrxtest::TempDir dir;
    const std::string a = (dir / "a.wav").string(), m = (dir / "m.wav").string();
    std::ofstream(a, std::ios::binary) << silentWav(300);
    std::ofstream(m, std::ios::binary) << silentWav(2000);
    engine::SoundManager::addSound("a", a, false);
    engine::SoundManager::addSound("m", m, false);
    reset.advance(10);
    auto first = engine::SoundManager::playSound("a");
    reset.advance(100);
    auto second = engine::SoundManager::playSound("a");
    ASSERT_TRUE(first && second);
    // This makes 350 ms in all: the first ended at 300, and the second, begun at 100, has 50 ms
    // left.
    reset.advance(250);  // the first ends by itself, the second plays on
    ASSERT_EQ(engine::SoundManager::activeChannels().size(), 1u);
    EXPECT_EQ(engine::SoundManager::activeChannels().front(), second);

    engine::SoundManager::mute();
    EXPECT_EQ(engine::SoundManager::playSound("a"), nullptr);
    // Music starts in spite of the mute but is not put into the list the stop calls work from. The
    // returned handle is the only way left to stop it.
    auto music = engine::SoundManager::playSound("m", 0, 0, nullptr, true);
    ASSERT_TRUE(music);
    engine::SoundManager::stopAllSounds();
    EXPECT_TRUE(engine::SoundManager::activeChannels().empty());
    engine::SoundManager::stopAllMusic();
    EXPECT_TRUE(music->channel()->playing());  // unlisted, so out of reach
}

// Both players resolve a sound's URL through the asset index, so a hashed
// file is what they load.
TEST(SoundRegistries, LoadThroughTheAssetIndex) {
    qrxtest::ProcessReset reset;
    qrxtest::TempDir dir;
    const std::string root = dir.path().string() + "/";
    std::ofstream((dir / "h1.wav").string(), std::ios::binary) << silentWav(300);
    // The index maps the path sounds/a.wav to the file name h1 and keeps the extension. No file
    // exists under the plain path, so the sounds load only if both players translate it.
    engine::AssetUrlManager::create(root, root, std::string("h1:sounds/a.wav"));
    engine::SoundManager::addSound("a", root + "sounds/a.wav", false);
    SoundManager::addSound("a", root + "sounds/a.wav", false);
    reset.advance(10);
    EXPECT_EQ(engine::SoundManager::getSoundById("a")->url(), root + "h1.wav");
    EXPECT_TRUE(engine::SoundManager::playSound("a"));
    auto h = SoundManager::playSound("a");
    ASSERT_TRUE(h);
    EXPECT_EQ(h->toString(), "Sound[a] #" + std::to_string(h->serialNo));
    // One handle class, each player keeping its own list.
    EXPECT_EQ(engine::SoundManager::activeChannels().size(), 1u);
    EXPECT_EQ(SoundManager::activeChannels().size(), 1u);
    // Stopping a handle takes it out of the list of the player that made it; the engine's handle
    // of the same id stays.
    h->stop();
    EXPECT_TRUE(SoundManager::activeChannels().empty());
    EXPECT_EQ(engine::SoundManager::activeChannels().size(), 1u);
}
