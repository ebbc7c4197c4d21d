/*
 * Checks single tiles and the pool behind them: how damage, covers and lids respond, what comes
 * out of special dirt, how the four-part super gem is collected, and when recycled tiles can be
 * used again. Tiles are placed on a fixture board and hit directly or through the model's
 * explosion call, then read back from their cells. Calls to the surrounding scene end up in
 * recording services. Delays run on a test clock that moves only when a test advances it, so a
 * limit can be checked to the millisecond.
 */
#include "BoardFixture.h"
#include "Game/GemBox/component/regenerator/DirtRegenerator.h"
#include "Game/GemBox/tile/Gem_iOS_iPhone.h"
#include "Game/GemBox/tile/SuperKalith.h"
#include "support/SignalRecorder.h"
#include "support/TestWiring.h"

namespace qrxtest {
namespace {

using namespace qrx;

TEST_F(BoardTest, StrongTilesIgnorePlainAndFriendHittersOnly) {
    makeBoard();
    struct Case {
        const char* hitter;
        int healthAfter;
    };
    for (const Case& c : {Case{"Yellow", 3}, Case{"Friend", 3}, Case{"Red", 0}, Case{"Super", 0}, Case{"FireBall", 0},
                          Case{"StarFallBomb", 0}, Case{"", 2}}) {
        auto iron = TilePool::fetch("DirtIron", false);
        iron->strong = true;
        // This fills the current health as well as the maximum: hitters that are ignored leave it
        // at 3.
        iron->setMaxHealth(3);
        // The empty name stands for damage without a hitter. A strong tile does accept that, so
        // one point takes it from 3 to 2.
        auto source = std::string(c.hitter).empty() ? nullptr : TilePool::fetchGem(c.hitter);
        iron->damage(source ? source->hurt() : 1, source.get());
        EXPECT_EQ(iron->health(), c.healthAfter) << c.hitter;
    }
    auto soft = TilePool::fetch("DirtNormal", false);
    soft->setMaxHealth(2);
    auto friendGem = TilePool::fetchGem("Friend");
    soft->damage(friendGem->hurt(), friendGem.get());  // 1000 off any tile that is not strong
    EXPECT_EQ(soft->health(), 0);
}

TEST_F(BoardTest, DirtCoversShowTheirHealth) {
    makeBoard();
    auto iron = dirt(0, 10, "dirt_iron");
    std::vector<int> frames;
    for (int i = 0; i < 3; ++i) {
        // The frame is read before each blow, so health 3, 2 and 1 show frames 2, 1 and 0. The
        // third blow destroys the tile and its cover is not read again.
        frames.push_back(iron->cover()->currentFrame());
        iron->damage(1, nullptr);
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 1, 0}));
    auto packed = dirt(1, 10, "dirt_packed");
    EXPECT_TRUE(packed->cover()->visible());
    EXPECT_EQ(packed->cover()->currentFrame(), 0);
    packed->damage(1, nullptr);
    EXPECT_FALSE(packed->cover()->visible());  // looks like plain dirt now
}

TEST_F(BoardTest, LidsFollowTheNeighbours) {
    makeBoard();
    auto a = dirt(3, 10, "dirt");
    EXPECT_TRUE(a->single());
    EXPECT_FALSE(a->lidLayerVisible());
    // Only the neighbour is placed here; the first dirt is not touched. Placing a tile therefore
    // has to refresh the lids of the tiles around it as well.
    dirt(4, 10, "dirt");
    EXPECT_FALSE(a->single());
    EXPECT_TRUE(a->lidLayerVisible());
    EXPECT_FALSE(a->lid(4)->visible());  // closed towards its neighbour
    EXPECT_TRUE(a->lid(1)->visible());
    EXPECT_EQ(a->background()->art(), "TileRockTop");
}

TEST_F(BoardTest, HiddenBombAndFriendComeOutOfTheirDirt) {
    makeBoard();
    auto bombDirt = dirt(2, 10, "dirt_bomb");
    SignalRecorder spawned(box->onPowerupSpaw);
    // The explosion swaps the dirt for its content within the call, so the cell can be read
    // without running a frame.
    GemBoxModel::explodeOneTile(bombDirt);
    Tile* t = GemBoxModel::getTile(2, 10);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->type(), "Red");
    EXPECT_EQ(spawned.count(), 1u);
    EXPECT_EQ(GemBoxModel::getPowerUpSpawnCount("Red"), 1);

    auto friendDirt = dirt(3, 10, "hidden_friend");
    // The friend's id travels in the dirt's data and must be found on the tile that holds the cell
    // afterwards.
    friendDirt->setData("friend-42");
    GemBoxModel::explodeOneTile(friendDirt);
    ASSERT_NE(GemBoxModel::getTile(3, 10), nullptr);
    EXPECT_EQ(GemBoxModel::getTile(3, 10)->data(), "friend-42");
}

// After a drill the first dirt hiding a friend whose icon is on the bar
// opens: the scene is asked for the flight to the cell's centre, the dirt
// goes and the friend leaves the bar. Without an icon nothing happens.
TEST_F(BoardTest, AFriendInTheDirtFliesFromTheBarAndComesOut) {
    makeBoard();
    auto* gen = box->getCompByType<DirtRegenerator>();
    ASSERT_TRUE(gen);
    auto friendDirt = dirt(3, 9, "hidden_friend");
    friendDirt->setData("friend-42");
    // With no icon on the bar the dirt must stay closed, and the same tile object must still be in
    // its cell.
    gen->generateFriendsInDirt();
    EXPECT_TRUE(services->friendReveals.empty());
    EXPECT_EQ(GemBoxModel::getTile(3, 9), friendDirt.get());

    // The wanted friend is second on the bar, so a match by id is needed: taking the first icon
    // would reveal and remove friend-7.
    services->friendsOnBar = {"friend-7", "friend-42"};
    gen->generateFriendsInDirt();
    // The centre is half a cell past the corner: 3 * 40 + 20 = 140 and 9 * 40 + 20 = 380.
    EXPECT_EQ(services->friendReveals, std::vector<std::string>{"friend-42@140,380"});  // cell 3,9 of 40 px
    ASSERT_NE(GemBoxModel::getTile(3, 9), nullptr);
    EXPECT_EQ(GemBoxModel::getTile(3, 9)->type(), "Friend");
    EXPECT_EQ(services->friendsOnBar, std::vector<std::string>{"friend-7"});
}

TEST_F(BoardTest, SuperGemIsCollectedWhenItsFourthDirtGoes) {
    makeBoard();
    auto tl = dirt(2, 9, "super_kalith_0"), tr = dirt(3, 9, "super_kalith_1");
    auto bl = dirt(2, 10, "super_kalith_2"), br = dirt(3, 10, "super_kalith_3");
    auto sk = std::make_shared<SuperKalith>();
    // The order of the arguments gives the corner numbers: top left 0, top right 1, bottom left 2,
    // bottom right 3.
    sk->addToDirts(tl, tr, bl, br);
    // Three of the four corners go. Nothing may be counted yet, and the destroyed dirts have to
    // hold their cells until the whole gem is collected.
    for (auto& d : {tl, tr, bl}) GemBoxModel::explodeOneTile(d);
    EXPECT_EQ(sk->corner(0), nullptr);
    EXPECT_NE(sk->corner(3), nullptr);
    EXPECT_EQ(GemBoxModel::getTile(2, 9), tl.get());  // destroyed dirt keeps its cell, hidden
    EXPECT_FALSE(tl->explodable());
    EXPECT_EQ(GemBoxModel::kalithGemNumber, 0);
    bool cutScene = false;
    // Keeps the completion callback instead of running it, so the test can look at the board while
    // the cut scene is still on and end it by hand.
    struct CutScene : RecordingServices {
        bool* seen;
        std::function<void()> pending;
        void superKalithCollection(double, double, std::function<void()> done) override {
            *seen = true;
            pending = std::move(done);
        }
    };
    auto svc = std::make_shared<CutScene>();
    // Set before the service is installed, because the cut scene writes through this pointer.
    svc->seen = &cutScene;
    BoardServices::install(qrxtest::wiringKey(), svc);
    GemBoxModel::explodeOneTile(br);
    // The gems are credited as soon as the fourth dirt goes, before the cut scene ends.
    EXPECT_EQ(GemBoxModel::kalithGemNumber, 18);
    EXPECT_EQ(GemBoxModel::superKalithNumber, 1);
    EXPECT_TRUE(cutScene);
    EXPECT_TRUE(GemBoxState::inSuperKalithCollectting);
    EXPECT_FALSE(GemBoxModel::clickable());  // the clock and taps stand still meanwhile
    // Ending the cut scene is what releases the board: the flag drops, the cells held by the dirts
    // are emptied and the super gem is disposed.
    svc->pending();
    EXPECT_FALSE(GemBoxState::inSuperKalithCollectting);
    EXPECT_EQ(GemBoxModel::getTile(2, 9), nullptr);
    EXPECT_TRUE(sk->isDisposed());
}

TEST_F(BoardTest, MovesLandAtOnceWhenAlreadyThere) {
    makeBoard();
    auto g = gem(1, 1, "Yellow");
    bool completed = false;
    // A move to the tile's own cell leaves it ready at once but does not call the completion
    // callback, so a caller cannot rely on that callback to learn that the tile has landed.
    g->moveTo(1, 1, false, 0, [&](Tile&) { completed = true; });
    EXPECT_TRUE(g->ready());
    EXPECT_FALSE(completed);
    EXPECT_FALSE(g->moveOverSound());
    auto power = gem(2, 1, "Super");
    power->setDark(true);  // only plain colours flash
    EXPECT_FALSE(power->dark());
    EXPECT_EQ(g->getNeighbours().size(), 2u);  // itself and the super gem: only the tiles that exist
}

TEST_F(BoardTest, PhoneFriendGemAsksForItsPhotoTenTimesAtMost) {
    makeBoard();
    auto f = gem(0, 0, "Friend");
    f->setData("qid-1");
    // Ten seconds in steps of 500 ms, well past the last permitted request, so the count shows
    // that the asking stops.
    for (int i = 0; i < 20; ++i) advance(500);
    EXPECT_EQ(services->photoAsks, Gem_iOS_iPhone::MAX_RETRY_TIMES);
    EXPECT_EQ(f->friendPicture(), nullptr);

    services->photoAvailable = true;
    // New data starts the requests afresh although those for the first id were used up.
    f->setData("qid-2");
    advance(500);
    EXPECT_NE(f->friendPicture(), nullptr);
}

TEST_F(BoardTest, PoolsRecycleWithDelaysAndDealNoGreenBeforeTheFirstReady) {
    makeBoard();
    for (int i = 0; i < 300; ++i) EXPECT_NE(TilePool::randomGemColor(), "Green");
    auto g = gem(0, 0, "Yellow");
    TilePool::recycle(g);
    EXPECT_TRUE(TilePool::gems.empty());  // joins the pool 100 ms later
    advance(100);
    ASSERT_EQ(TilePool::gems.size(), 1u);
    // The pool hands back the same object under another colour: a recycled yellow gem returns as a
    // purple one.
    EXPECT_EQ(TilePool::fetchGem("Purple"), g);

    auto super = gem(1, 0, "Super");
    TilePool::recycle(super);
    // A power-up is disposed after 20000 ms, so it must still be intact one millisecond earlier.
    advance(19999);
    EXPECT_FALSE(super->disposed());
    advance(1);
    EXPECT_TRUE(super->disposed());

    auto stored = gem(3, 0, "Orange");
    TilePool::storeGem(stored);
    // Stored gems are looked up by the cell they were in, and fetching takes them out, so the
    // second call finds nothing.
    EXPECT_EQ(TilePool::fetchOldGem(3, 0), stored);
    EXPECT_EQ(TilePool::fetchOldGem(3, 0), nullptr);
}

TEST_F(BoardTest, PoolReturnsKeepTheirPlaceAmongTimersDueAtTheSameMoment) {
    makeBoard();
    auto a = gem(0, 0, "Yellow");
    auto b = gem(1, 0, "Purple");
    auto c = gem(2, 0, "Orange");
    auto d = dirt(3, 0, "dirt");
    auto e = gem(4, 0, "Green");
    auto f = gem(5, 0, "Yellow");
    // Both pools are added up because the returns include a dirt as well as gems.
    std::vector<size_t> seen;  // gems and dirts in the pools, as each timer saw them
    const auto note = [&] { seen.push_back(TilePool::gems.size() + TilePool::dirtPool().size()); };
    platform::setTimeout(note, 100);
    TilePool::recycle(a);
    TilePool::recycle(b);
    platform::setTimeout(note, 100);
    TilePool::recycle(c);
    TilePool::recycle(d);
    platform::setTimeout(note, 100);
    advance(99);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(TilePool::gems.empty());
    advance(1);
    // All timers and returns fall due at 100 ms and run in the order they were asked for: the
    // first note sees 0, the second a and b, the third also c and d. Returns gathered into one
    // batch would break these counts.
    EXPECT_EQ(seen, (std::vector<size_t>{0, 2, 4}));
    EXPECT_EQ(TilePool::gems, (std::deque<std::shared_ptr<Gem>>{a, b, c}));
    ASSERT_EQ(TilePool::dirtPool().size(), 1u);

    // A scheduler put in place meanwhile (at the same moment of its clock)
    // runs the returns asked of it; those asked of the old one stay there.
    const int64_t now = platform::getTimer();
    // Asked of the scheduler that is about to be replaced, so this gem never reaches the pool
    // below.
    TilePool::recycle(e);
    platform::Scheduler::installVirtual();
    // Brings the new clock to the moment the old one had reached, so the two cannot be told apart
    // by time alone.
    advance(now);
    TilePool::recycle(f);
    advance(100);
    EXPECT_EQ(TilePool::gems.back(), f);
    // a, b, c and f; a count of 5 would mean that e had come back through the new scheduler.
    EXPECT_EQ(TilePool::gems.size(), 4u);
}

}  // namespace
}  // namespace qrxtest
