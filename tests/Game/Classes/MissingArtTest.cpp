// The scene art remembers names that no atlas holds (effect pools ask for
// clips of kinds without art on every pop); an atlas that arrives later with
// the name must still be found.
#include <gtest/gtest.h>

#include "Game/Classes/Effects/EffectPool.h"
#include "Game/Classes/EmbeddedArt.h"
#include "platform/gpu/MovieClip.h"
#include "support/ProcessReset.h"
#include "support/TwoFrameAtlas.h"

namespace {
struct MissingArt : ::testing::Test, qrxtest::ProcessReset {};
}  // namespace

TEST_F(MissingArt, ANameNoAtlasHoldsIsFoundOnceAnAtlasBringsIt) {
    using qrx::EmbeddedArt;
    ASSERT_TRUE(qrxtest::registerTwoFrameAtlas("ART_A", "alpha", "beta"));
    EXPECT_NE(EmbeddedArt::getGpuClip("alpha", 30), nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(EmbeddedArt::getGpuClip("gamma", 30), nullptr);

    ASSERT_TRUE(qrxtest::registerTwoFrameAtlas("ART_B", "gamma", "delta"));
    auto clip = EmbeddedArt::getGpuClip("gamma", 30);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->numFrames(), 1);
    EXPECT_EQ(EmbeddedArt::getGpuAssetInstance("delta")->width(), 30);
    EXPECT_EQ(EmbeddedArt::getGpuClip("epsilon", 30), nullptr);

    // After a process reset the atlases are new: a name remembered missing
    // under the old ones is looked for again.
    platform::ProcessState::resetAll();
    ASSERT_TRUE(qrxtest::registerTwoFrameAtlas("ART_C", "epsilon", "zeta"));
    EXPECT_NE(EmbeddedArt::getGpuClip("epsilon", 30), nullptr);
}

// A pool of a kind without art hands out null; once the art arrives, its
// next growth makes real clips.
TEST_F(MissingArt, APoolWithoutArtHandsOutClipsOnceTheArtArrives) {
    ASSERT_TRUE(qrxtest::registerTwoFrameAtlas("ART_A", "alpha", "beta"));
    auto& pool = qrx::EffectPool::getInstance();
    for (int i = 0; i < 2 * qrx::EffectPool::CLIP_STEP; ++i) EXPECT_EQ(pool.getObject("ExplodeNothing"), nullptr);
    ASSERT_TRUE(qrxtest::registerTwoFrameAtlas("ART_B", "ExplodeNothing", "ExplodeNothingElse"));
    std::shared_ptr<platform::gpu::MovieClip> clip;
    for (int i = 0; i <= qrx::EffectPool::CLIP_STEP && !clip; ++i) clip = pool.getObject("ExplodeNothing");
    EXPECT_NE(clip, nullptr);
}
