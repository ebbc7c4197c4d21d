/*
 * Checks recursive stop, play, bitmap caching and child removal on a nested clip tree, and the
 * shake animation on a clock the tests step themselves. The fixture builds the tree before each
 * test and keeps shared pointers to its clips, so they can still be inspected after a call on the
 * root. The shake tests drive time through advance(), so ticks can be counted exactly.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "Game/Utils/AlertUtil.h"
#include "Game/Utils/MovieClipUtil.h"
#include "config/MathUtil.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "support/ProcessReset.h"

using platform::MovieClip;
using platform::Sprite;
using qrx::AlertUtil;
using qrx::MovieClipUtil;

namespace {

class ClipAndShakeTest : public ::testing::Test, protected qrxtest::ProcessReset {
protected:
    // root clip > sprite > nested clip > deepest clip, and a plain sprite child.
    std::shared_ptr<MovieClip> root = std::make_shared<MovieClip>();
    std::shared_ptr<Sprite> holder = std::make_shared<Sprite>();
    std::shared_ptr<MovieClip> nested = std::make_shared<MovieClip>();
    std::shared_ptr<MovieClip> deepest = std::make_shared<MovieClip>();
    void SetUp() override {
        root->addChild(holder);
        // The nested clip hangs under a plain sprite, so a recursion that followed MovieClip
        // children alone would miss it.
        holder->addChild(nested);
        nested->addChild(deepest);
        root->addChild(std::make_shared<Sprite>());
    }
};

TEST_F(ClipAndShakeTest, StopPlayAndCacheReachEveryDepth) {
    MovieClipUtil::recursiveStop(root.get());
    EXPECT_FALSE(root->isPlaying());
    EXPECT_FALSE(nested->isPlaying());
    EXPECT_FALSE(deepest->isPlaying());
    MovieClipUtil::recursivePlay(root.get());
    EXPECT_TRUE(root->isPlaying());
    EXPECT_TRUE(deepest->isPlaying());

    // The root gets the flag, while the clips below it are stopped instead. It relies on the play
    // call above: the root must already be playing for the check that it keeps playing.
    MovieClipUtil::cacheMovieClipAsBitmap(root.get());
    EXPECT_TRUE(root->cacheAsBitmap());
    EXPECT_TRUE(root->isPlaying());  // the container itself keeps playing
    EXPECT_FALSE(nested->cacheAsBitmap());
    EXPECT_FALSE(nested->isPlaying());
    EXPECT_FALSE(deepest->isPlaying());

    MovieClipUtil::removeChildren(root.get());
    EXPECT_EQ(root->numChildren(), 0);
    MovieClipUtil::recursiveStop(nullptr);
}

TEST_F(ClipAndShakeTest, ShakeEndsInPlaceWithScaleOne) {
    auto draws = std::make_shared<std::deque<double>>(std::deque<double>{0.9, 0.1, 0.5, 0.99});
    // Each draw goes back to the end of the queue, so the four values never run out. The lambda
    // shares ownership of the queue, which therefore lives as long as the installed source.
    qrx::MathUtil::setRuntimeRandomSource([draws] {
        double v = draws->front();
        draws->pop_front();
        draws->push_back(v);
        return v;
    });
    auto e = std::make_shared<Sprite>();
    e->setX(10);
    e->setY(20);
    e->setScaleX(2);
    e->setScaleY(2);
    int completed = 0;
    AlertUtil::shake(e, [&] { ++completed; });
    // Ticks fall every 50 ms: one here, two in the next 100 ms, and the last at 200 ms.
    advance(50);
    EXPECT_NE(e->x(), 10);  // moved on the first tick
    EXPECT_GE(e->scaleX(), 0.9);
    EXPECT_LT(e->scaleX(), 1.1);
    advance(100);
    EXPECT_EQ(completed, 0);
    advance(50);  // the fourth tick ends it
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(e->x(), 10);
    EXPECT_EQ(e->y(), 20);
    EXPECT_EQ(e->scaleX(), 1);  // 1, not the scale it had before
    EXPECT_EQ(e->scaleY(), 1);
    advance(500);
    EXPECT_EQ(completed, 1);
}

TEST_F(ClipAndShakeTest, ShakeOfAReleasedElementStopsQuietly) {
    // Declared outside the block because the callback captures it by reference and time still runs
    // after the sprite is gone.
    int completed = 0;
    {
        auto e = std::make_shared<Sprite>();
        AlertUtil::shake(e, [&] { ++completed; });
        advance(50);
    }
    advance(500);
    EXPECT_EQ(completed, 0);
}

}  // namespace
