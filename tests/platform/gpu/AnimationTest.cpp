#include <gtest/gtest.h>

#include "GpuTestUtil.h"
#include "platform/gpu/MovieClip.h"

using namespace platform::gpu;

namespace {

std::vector<std::shared_ptr<Texture>> threeFrames() {
    return {gputest::solid(2, 2, 0xFFFF0000), gputest::solid(2, 2, 0xFF00FF00), gputest::solid(4, 4, 0xFF0000FF)};
}

struct ClipFixture : gputest::LayerFixture {
    std::shared_ptr<MovieClip> clip = std::make_shared<MovieClip>(threeFrames(), 30);
    int completes = 0;
    ClipFixture() {
        clip->addEventListener(MovieClip::COMPLETE, [this](platform::Event&) { ++completes; });
        layer.juggler().add(clip);
    }
};

}  // namespace

TEST(MovieClip, NonLoopingClipCompletesOnceAtItsEndOnTheVirtualClock) {
    ClipFixture f;
    f.clip->setLoop(false);
    EXPECT_DOUBLE_EQ(f.clip->totalTime(), 0.1);
    f.frames(3, 10);  // 30 ms
    EXPECT_EQ(f.clip->currentFrame(), 0);
    f.frames(1, 10);  // 40 ms: second frame
    EXPECT_EQ(f.clip->currentFrame(), 1);
    EXPECT_EQ(f.clip->texture(), f.clip->getFrameTexture(1));
    f.frames(5, 10);  // 90 ms
    EXPECT_EQ(f.clip->currentFrame(), 2);
    EXPECT_EQ(f.completes, 0);
    f.frames(1, 10);  // 100 ms: the end of the last frame
    EXPECT_EQ(f.completes, 1);
    EXPECT_TRUE(f.clip->isComplete());
    EXPECT_FALSE(f.clip->isPlaying());
    f.frames(20, 10);
    EXPECT_EQ(f.completes, 1);
    EXPECT_EQ(f.clip->currentFrame(), 2);  // stays on the last frame
    EXPECT_TRUE(f.layer.juggler().contains(f.clip.get()));
}

TEST(MovieClip, LoopingClipCompletesEveryCycleAndStartsOver) {
    ClipFixture f;
    f.frames(10, 10);
    EXPECT_EQ(f.completes, 1);
    EXPECT_EQ(f.clip->currentFrame(), 0);
    f.frames(4, 10);
    EXPECT_EQ(f.clip->currentFrame(), 1);
    f.frames(6, 10);
    EXPECT_EQ(f.completes, 2);
}

TEST(MovieClip, PauseStopAndFrameEdits) {
    ClipFixture f;
    f.frames(4, 10);
    f.clip->pause();
    f.frames(10, 10);
    EXPECT_EQ(f.clip->currentFrame(), 1);
    f.clip->stop();
    EXPECT_EQ(f.clip->currentFrame(), 0);
    f.clip->play();
    f.frames(4, 10);
    EXPECT_EQ(f.clip->currentFrame(), 1);

    // Replacing the frames: keep the last, append new ones, drop the first.
    f.clip->removeFrameAt(0);
    f.clip->removeFrameAt(0);
    EXPECT_EQ(f.clip->numFrames(), 1);
    EXPECT_THROW(f.clip->removeFrameAt(0), platform::ProgrammingError);
    f.clip->addFrame(gputest::solid(1, 1, 0xFFFFFFFF));
    EXPECT_EQ(f.clip->numFrames(), 2);
    EXPECT_THROW(MovieClip({}, 30), platform::ProgrammingError);

    f.clip->setFps(10);
    EXPECT_DOUBLE_EQ(f.clip->totalTime(), 0.2);
}

// The clip keeps its frames' start times: every kind of edit of the frames or
// their durations must show in the total, the rewind and the next advance.
TEST(MovieClip, FrameTimesFollowEveryEditOfTheFrames) {
    MovieClip clip(threeFrames(), 10);  // 0.1 s a frame
    auto sum = [&clip] {
        double t = 0;
        for (int i = 0; i < clip.numFrames(); ++i) t += clip.getFrameDuration(i);
        return t;
    };
    EXPECT_DOUBLE_EQ(clip.totalTime(), 0.3);
    clip.setFrameDuration(0, 0.5);
    EXPECT_DOUBLE_EQ(clip.totalTime(), sum());
    clip.setCurrentFrame(1);
    EXPECT_DOUBLE_EQ(clip.currentTime(), 0.5);  // frame 1 starts after the longer frame 0
    clip.advanceTime(0.1);
    EXPECT_EQ(clip.currentFrame(), 2);

    clip.addFrameAt(0, gputest::solid(1, 1, 0xFFFFFFFF), 0.25);
    EXPECT_DOUBLE_EQ(clip.totalTime(), sum());
    clip.setCurrentFrame(1);
    EXPECT_DOUBLE_EQ(clip.currentTime(), 0.25);

    clip.removeFrameAt(0);
    EXPECT_DOUBLE_EQ(clip.totalTime(), sum());
    clip.setCurrentFrame(2);
    EXPECT_DOUBLE_EQ(clip.currentTime(), 0.6);

    clip.setFps(20);
    EXPECT_DOUBLE_EQ(clip.totalTime(), 0.15);
    EXPECT_DOUBLE_EQ(clip.currentTime(), 0.1);  // still frame 2
    clip.setLoop(false);
    clip.advanceTime(0.05);
    EXPECT_TRUE(clip.isComplete());
}

TEST(Juggler, DelayedCallsFireOnTheLayersTimeAndStopWithTheLayer) {
    gputest::LayerFixture f;
    std::vector<int> fired;
    f.layer.juggler().delayedCall([&] { fired.push_back(1); }, 0.05);
    auto cancelled = f.layer.juggler().delayedCall([&] { fired.push_back(2); }, 0.02);
    cancelled->cancel();
    f.frames(4, 10);
    EXPECT_TRUE(fired.empty());
    f.layer.stop();
    f.frames(10, 10);  // stopped: the juggler does not move
    EXPECT_TRUE(fired.empty());
    f.layer.start();
    f.frames(1, 10);  // the stopped 100 ms are not counted
    EXPECT_EQ(fired, std::vector<int>{1});
    EXPECT_EQ(f.layer.juggler().size(), 0u);  // finished calls are dropped
}

TEST(Juggler, ChangesDuringAnAdvanceTakeEffectAsDocumented) {
    Juggler j;
    std::vector<std::string> log;
    std::shared_ptr<DelayedCall> second;
    auto first = j.delayedCall(
        [&] {
            log.push_back("first");
            j.remove(second.get());  // removed during the advance: does not fire in it
            j.delayedCall([&] { log.push_back("added"); }, 0.001);
        },
        0.01);
    second = j.delayedCall([&] { log.push_back("second"); }, 0.01);
    j.advanceTime(0.5);
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    j.advanceTime(0.01);  // added during the last advance: first moved now
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));

    // A long step fires a repeating call once per due repetition.
    int n = 0;
    j.add(std::make_shared<DelayedCall>([&] { ++n; }, 0.1, 3));
    j.advanceTime(1.0);
    EXPECT_EQ(n, 3);
}

TEST(Juggler, TweensReachTheirEndValueAndCallBack) {
    Juggler j;
    double v = 0;
    bool done = false;
    auto t = j.tween(10, 20, 1.0, [&](double x) { v = x; });
    t->onComplete = [&] { done = true; };
    j.advanceTime(0.25);
    EXPECT_DOUBLE_EQ(v, 12.5);
    j.advanceTime(2.0);
    EXPECT_DOUBLE_EQ(v, 20);
    EXPECT_TRUE(done);
    EXPECT_EQ(j.size(), 0u);
}
