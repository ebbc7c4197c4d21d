/*
 * Checks sound probing, playback, volume and loading without audio files or a real device. Small
 * WAV and Ogg byte strings are built in memory, and a null backend stands in for the output, so
 * tests can ask it for active voices, volume and pan. Time moves only when a test advances the
 * virtual clock, which lets completion be pinned to a single millisecond.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sound/Sound.h"
#include "platform/sound/SoundMixer.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

// A PCM WAV of `ms` milliseconds, 8 kHz mono 16-bit.
std::string wav(int ms) {
    // At 16 bytes a millisecond, 1500 ms gives 24000. The 32-bit product holds for lengths up to
    // 268435 ms.
    const uint32_t rate = 8000, bytes = rate * 2 * static_cast<uint32_t>(ms) / 1000;
    std::string b;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(static_cast<char>(v & 0xFF));
        b.push_back(static_cast<char>(v >> 8));
    };
    b += "RIFF";
    // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the fmt chunk, 8 for the data
    // header, then the samples.
    u32(36 + bytes);
    b += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    b += "data";
    u32(bytes);
    b.append(bytes, '\0');
    return b;
}

// The first and last pages of an Ogg Vorbis stream: enough to read the
// rate from the identification header and the length from the last granule.
std::string ogg(uint32_t rate, uint64_t samples) {
    // The granule is written low byte first. The body goes into one segment whose length is a
    // single byte, and 255 would mean that the packet continues, so a body must stay under 255
    // bytes.
    auto page = [](uint64_t granule, const std::string& body) {
        std::string p = "OggS";
        p.push_back(0);
        p.push_back(0);
        for (int i = 0; i < 8; ++i) p.push_back(static_cast<char>((granule >> (8 * i)) & 0xFF));
        p.append(12, '\0');  // serial, sequence, checksum
        p.push_back(1);      // one segment
        p.push_back(static_cast<char>(body.size()));
        return p + body;
    };
    std::string id = "\x01vorbis";
    id.append(4, '\0');  // version
    id.push_back(2);     // channels
    for (int i = 0; i < 4; ++i) id.push_back(static_cast<char>((rate >> (8 * i)) & 0xFF));
    id.append(15, '\0');
    return page(0, id) + page(samples, std::string(10, 'x'));
}

// Installs a new backend per instance, so voice numbers and counts start from zero in each test.
// Tests move time with advance, inherited from ProcessReset.
struct SoundFixture : qrxtest::ProcessReset {
    std::shared_ptr<NullAudioBackend> backend = std::make_shared<NullAudioBackend>();
    SoundFixture() { SoundMixer::setBackend(backend); }
    std::shared_ptr<Sound> sound(int ms) {
        auto s = Sound::fromBytes(wav(ms));
        EXPECT_TRUE(s);
        return *s;
    }
};

}  // namespace

TEST(SoundProbe, ReadsLengthsFromWavAndOggAndRejectsOtherBytes) {
    auto w = probeSound(wav(1500));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->lengthMs, 1500);
    EXPECT_EQ(w->sampleRate, 8000);
    // 66150 samples at 44100 a second last 1.5 seconds.
    auto o = probeSound(ogg(44100, 44100 * 3 / 2));
    ASSERT_TRUE(o);
    EXPECT_EQ(o->format, "ogg");
    EXPECT_EQ(o->channels, 2);
    EXPECT_EQ(o->lengthMs, 1500);
    EXPECT_FALSE(probeSound("ID3 not audio"));
    EXPECT_FALSE(probeSound(wav(100).substr(0, 30)));  // header cut before fmt ends
    EXPECT_FALSE(probeSound(ogg(0, 10)));
}

TEST(Sound, PlaysOnceAndCompletesAtItsLengthOnTheVirtualClock) {
    SoundFixture f;
    auto s = f.sound(1000);
    EXPECT_TRUE(s->isLoaded());
    EXPECT_EQ(s->length(), 1000);
    auto ch = s->play();
    ASSERT_TRUE(ch);
    int completes = 0;
    ch->addEventListener(SoundChannel::SOUND_COMPLETE, [&](Event&) { ++completes; });
    f.advance(400);
    EXPECT_EQ(ch->position(), 400);
    EXPECT_EQ(f.backend->activeVoices(), 1);
    // 400 + 599 is 999 ms, one short of the end, so the next step pins completion to the exact
    // millisecond.
    f.advance(599);
    EXPECT_EQ(completes, 0);
    f.advance(1);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(ch->playing());
    EXPECT_EQ(f.backend->activeVoices(), 0);
    EXPECT_EQ(SoundMixer::playingCount(), 0u);
}

/// Notes each completion it is told of in a shared list.
struct NotingWatcher final : SoundChannel::Watcher {
    explicit NotingWatcher(std::vector<std::string>& into) : seen(into) {}
    void channelCompleted() override { seen.push_back("watcher"); }
    std::vector<std::string>& seen;
};

TEST(Sound, TheWatcherIsToldOnceBeforeTheListenersAndNeverAfterAStopOrItsEnd) {
    SoundFixture f;
    auto s = f.sound(500);
    std::vector<std::string> order;
    auto watcher = std::make_shared<NotingWatcher>(order);
    auto ch = s->play();
    ch->setWatcher(watcher);
    ch->addEventListener(SoundChannel::SOUND_COMPLETE, [&](Event&) { order.push_back("listener"); });
    f.advance(499);
    EXPECT_TRUE(order.empty());
    f.advance(1);
    EXPECT_EQ(order, (std::vector<std::string>{"watcher", "listener"}));
    f.advance(2000);
    EXPECT_EQ(order.size(), 2u);

    // A stopped channel tells nobody; one whose watcher is gone still sends the event.
    order.clear();
    auto stopped = s->play();
    stopped->setWatcher(watcher);
    f.advance(100);
    stopped->stop();
    f.advance(1000);
    EXPECT_TRUE(order.empty());
    auto orphan = s->play();
    // The channel does not keep its watcher alive: the temporary pointer is the sole owner here,
    // so the watcher is dead long before the sound ends.
    orphan->setWatcher(std::make_shared<NotingWatcher>(order));  // released at once
    orphan->addEventListener(SoundChannel::SOUND_COMPLETE, [&](Event&) { order.push_back("listener"); });
    f.advance(500);
    EXPECT_EQ(order, (std::vector<std::string>{"listener"}));
}

TEST(Sound, LoopsAndStartOffsetsSetTheTotalTime) {
    SoundFixture f;
    auto s = f.sound(1000);
    struct Case {
        double start;
        int loops;
        // Expected time to completion in ms: the number of plays times the length left after the
        // start offset. For 250 and 2 that is 2 * (1000 - 250) = 1500, since a repeat begins at
        // the offset again rather than at zero.
        int64_t total;
    };
    // loops is the number of plays in all; 0 and 1 both play once.
    for (const Case& c : {Case{0, 0, 1000}, Case{0, 1, 1000}, Case{0, 3, 3000}, Case{250, 2, 1500}}) {
        auto ch = s->play(c.start, c.loops);
        ASSERT_TRUE(ch);
        bool done = false;
        ch->addEventListener(SoundChannel::SOUND_COMPLETE, [&](Event&) { done = true; });
        f.advance(c.total - 1);
        EXPECT_FALSE(done) << c.start << "/" << c.loops;
        f.advance(1);
        EXPECT_TRUE(done) << c.start << "/" << c.loops;
    }
    // Position runs within each repeat, from the start offset.
    auto ch = s->play(250, 3);
    // One full repeat of 750 ms, then 100 ms into the second, which puts the position at 250 +
    // 100.
    f.advance(750 + 100);
    EXPECT_EQ(ch->position(), 350);
}

TEST(Sound, StoppedChannelsStaySilentAndStopAllEndsEverything) {
    SoundFixture f;
    auto s = f.sound(500);
    auto a = s->play();
    // Enough repeats to keep this channel going well past the 1200 ms the test runs, so it can
    // show that stopping a leaves b alone.
    auto b = s->play(0, 999999);
    int completes = 0;
    a->addEventListener(SoundChannel::SOUND_COMPLETE, [&](Event&) { ++completes; });
    f.advance(200);
    a->stop();
    EXPECT_EQ(a->position(), 200);
    f.advance(1000);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(a->position(), 200);
    EXPECT_TRUE(b->playing());
    SoundMixer::stopAll();
    EXPECT_FALSE(b->playing());
    EXPECT_EQ(f.backend->activeVoices(), 0);
}

TEST(Sound, ChannelAndGlobalVolumeReachTheBackend) {
    SoundFixture f;
    auto s = f.sound(1000);
    SoundTransform t{0.5, -0.5};
    auto ch = s->play(0, 0, &t);
    // The first voice a new backend hands out is number 0.
    const int voice = 0;
    EXPECT_DOUBLE_EQ(f.backend->volumeOf(voice), 0.5);
    EXPECT_DOUBLE_EQ(f.backend->panOf(voice), -0.5);
    SoundMixer::setSoundTransform({0.5, 0});
    // Global and channel volume multiply: 0.5 * 0.5. The change reaches a voice that is already
    // playing, with no new play call.
    EXPECT_DOUBLE_EQ(f.backend->volumeOf(voice), 0.25);
    ch->setSoundTransform({1, 0.25});
    EXPECT_DOUBLE_EQ(f.backend->volumeOf(voice), 0.5);
    EXPECT_DOUBLE_EQ(f.backend->panOf(voice), 0.25);
    // The channel reports its own volume, without the global factor that took the voice to 0.5.
    EXPECT_DOUBLE_EQ(ch->soundTransform().volume, 1);
}

TEST(Sound, RefusesWhenNotLoadedOrAllChannelsAreBusy) {
    SoundFixture f;
    Sound empty;
    EXPECT_EQ(empty.play(), nullptr);
    EXPECT_FALSE(Sound::fromBytes("garbage"));
    auto s = f.sound(100);
    std::vector<std::shared_ptr<SoundChannel>> held;
    // Fills the backend to its limit. The clock stands still meanwhile, so these channels all end
    // together after 100 ms.
    for (int i = 0; i < NullAudioBackend::MAX_VOICES; ++i) held.push_back(s->play());
    EXPECT_NE(held.back(), nullptr);
    EXPECT_EQ(s->play(), nullptr);  // the 33rd
    f.advance(100);
    EXPECT_NE(s->play(), nullptr);  // voices free again once complete
}

TEST(Sound, LoadingAFileCompletesOnTheLoop) {
    SoundFixture f;
    qrxtest::TempDir dir;
    auto path = dir.write("beep.wav", wav(300));
    auto s = std::make_shared<Sound>();
    std::vector<std::string> events;
    s->addEventListener(Event::COMPLETE, [&](Event&) { events.push_back("complete"); });
    s->addEventListener(ErrorEvent::IO_ERROR, [&](Event&) { events.push_back("ioError"); });
    s->load(path.string());
    EXPECT_TRUE(events.empty());  // not inside the call
    // Draining the later queue delivers the event; the exact match below also shows that no
    // ioError came with it.
    Scheduler::current().drainLater();
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
    EXPECT_EQ(s->length(), 300);
    EXPECT_EQ(s->bytesLoaded(), s->bytesTotal());

    auto missing = std::make_shared<Sound>();
    missing->addEventListener(ErrorEvent::IO_ERROR, [&](Event&) { events.push_back("ioError"); });
    missing->load((dir / "none.wav").string());
    Scheduler::current().drainLater();
    // A file that cannot be found is reported through an event too. The entry before it was
    // complete, so this one can only come from the second load.
    EXPECT_EQ(events.back(), "ioError");
    EXPECT_FALSE(missing->isLoaded());
}
