#include <cmath>

#include "Game/Classes/CollectionPanel.h"
#include "Game/Classes/Effects/AwardTimeEffect.h"
#include "Game/Classes/Effects/BoardEffects.h"
#include "Game/Classes/Effects/EffectManager.h"
#include "Game/Classes/Effects/EffectPool.h"
#include "Game/Classes/Effects/EffectUtil.h"
#include "Game/Classes/Effects/ParticleSource.h"
#include "Game/Classes/Effects/RushModeParticle.h"
#include "Game/Classes/Effects/StarllFallParticles.h"
#include "Game/Classes/Effects/SuperKalithCollectionEffect.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/tile/Dirt.h"
#include "Game/GemBox/tile/Gem.h"
#include "Game/Sounds/SoundManager.h"
#include "Game/Sounds/Sounds.h"
#include "SceneFixture.h"
#include "platform/display/BitmapData.h"
#include "platform/gpu/Juggler.h"
#include "platform/gpu/MovieClip.h"
#include "platform/gpu/ParticleSystem.h"
#include "platform/sound/Sound.h"
#include "support/TestWiring.h"

using namespace qrx;
using qrxtest::SceneTest;
namespace gpu = platform::gpu;

namespace {
/// An effect that records what the registry does to it.
class Probe : public IEffect {
public:
    explicit Probe(std::string t) : type(std::move(t)) {}
    std::string effectType() const override { return type; }
    bool isComplete() const override { return complete; }
    void play() override { ++plays; }
    void cleanUp() override { ++cleanUps; }
    void updateTime(double s) override { advanced += s; }
    std::string type;
    bool complete = false;
    int plays = 0, cleanUps = 0;
    double advanced = 0;
};
std::shared_ptr<gpu::MovieClip> clipOf(int frames) {
    std::vector<std::shared_ptr<gpu::Texture>> f;
    for (int i = 0; i < frames; ++i) f.push_back(gpu::Texture::fromColor(4, 4, 0xFFFFFFFF));
    return std::make_shared<gpu::MovieClip>(f, 30);
}
/// A UI whose time bar is shown and counts its flashes.
class BarUI : public UI {
public:
    bool timeBarShown() const override { return shown; }
    platform::Point timeBarTarget() const override { return {100, 40}; }
    void playTimeBarHighlight(int, double) override { ++flashes; }
    bool shown = true;
    int flashes = 0;
};
}  // namespace

TEST(EffectRegistry, KeepsTheLastOfEachTypeAndAdvancesTheDeferredList) {
    qrxtest::ProcessReset reset;
    auto a = std::make_shared<Probe>("gemExplode"), b = std::make_shared<Probe>("gemExplode");
    auto untyped = std::make_shared<Probe>("");
    EffectManager::removeAllEffect();  // empty: nothing happens
    EffectManager::playEffect(a);
    EffectManager::playEffect(b);
    EffectManager::playEffect(untyped);
    EXPECT_EQ(a->plays + b->plays + untyped->plays, 3);
    EXPECT_EQ(EffectManager::getEffect("gemExplode"), b);
    EffectManager::removeAllEffect();
    EXPECT_EQ(a->cleanUps, 0);
    EXPECT_EQ(b->cleanUps, 1);
    EXPECT_EQ(untyped->cleanUps, 0);

    auto d1 = std::make_shared<Probe>(""), d2 = std::make_shared<Probe>("");
    EffectManager::addEffect(d1);
    EffectManager::addEffect(d2);
    EffectManager::updateEffect(4);
    d2->complete = true;
    EffectManager::updateEffect(10);
    EXPECT_NEAR(d1->advanced, 10.0 / 60, 1e-12);
    EXPECT_NEAR(d2->advanced, 4.0 / 60, 1e-12);
    EXPECT_EQ(EffectManager::deferredCount(), 1u);
}

// Clean-up goes through the types in their order, whatever order they were
// first played in, each with its latest effect.
TEST(EffectRegistry, CleansUpTheLatestOfEachTypeInTypeOrder) {
    qrxtest::ProcessReset reset;
    std::vector<std::string> cleaned;
    struct Logged : Probe {
        Logged(std::string t, std::vector<std::string>& into) : Probe(std::move(t)), log(into) {}
        void cleanUp() override { log.push_back(type); }
        std::vector<std::string>& log;
    };
    std::vector<std::shared_ptr<Logged>> played;
    for (const char* t : {"score", "awardTime", "gemExplode", "drillDown", "awardTime", "score"}) {
        played.push_back(std::make_shared<Logged>(t, cleaned));
        EffectManager::playEffect(played.back());
    }
    EXPECT_EQ(EffectManager::getEffect("awardTime"), played[4]);
    EXPECT_EQ(EffectManager::getEffect("score"), played[5]);
    EXPECT_EQ(EffectManager::getEffect("drill"), nullptr);
    EXPECT_EQ(played[0].use_count(), 1);  // replaced: let go
    EffectManager::removeAllEffect();
    EXPECT_EQ(cleaned, (std::vector<std::string>{"awardTime", "drillDown", "gemExplode", "score"}));
}

// A pool takes back only what it handed out and has not had back: a second
// return of one object no longer hands it to two effects.
TEST(EffectPools, RefuseDoubleAndForeignReturnsAndKeepKindsApart) {
    qrxtest::ProcessReset reset;
    int made = 0;
    EffectPool::setClipFactory([&](const std::string&) {
        ++made;
        return clipOf(2);
    });
    auto& pool = EffectPool::getInstance();
    std::vector<std::shared_ptr<gpu::MovieClip>> out;
    for (int i = 0; i < 6; ++i) out.push_back(pool.getObject("gemExplode"));
    EXPECT_EQ(made, 10);  // 5 at creation, 5 more for the sixth
    EXPECT_TRUE(pool.recycleObject("gemExplode", out[0]));
    EXPECT_FALSE(pool.recycleObject("gemExplode", out[0]));
    EXPECT_FALSE(pool.recycleObject("gemExplode", clipOf(1)));
    EXPECT_FALSE(pool.recycleObject("dirtExplode", out[1]));
    auto again = pool.getObject("gemExplode");
    auto other = pool.getObject("gemExplode");
    EXPECT_EQ(again, out[0]);
    EXPECT_NE(other, out[0]);

    // One name asked of both kinds: each kind has its own pool.
    EmbeddedArt::registerParticle("gemExplode", std::make_shared<std::string>("<particleEmitterConfig/>"),
                                  std::make_shared<platform::BitmapData>(2, 2));
    auto ps = ParticlePool::getInstance().getObject("gemExplode");
    ASSERT_TRUE(ps);
    EXPECT_EQ(ParticlePool::getInstance().pool("gemExplode")->size(), 2u);
    EXPECT_EQ(ParticlePool::getInstance().particleNameOf(ps.get()), "gemExplode");

    // After clean-up every pool is forgotten and late returns are dropped.
    pool.cleanup();
    EXPECT_FALSE(ParticlePool::getInstance().recycleObject("gemExplode", ps));
    EXPECT_FALSE(pool.recycleObject("gemExplode", other));
    EXPECT_EQ(pool.clipPool("gemExplode"), nullptr);
}

TEST_F(SceneTest, GemPopPlaysItsClipOnceAndReturnsIt) {
    makeScene();
    Gem gem;
    gem.setPosition(60, 120);
    auto effect = std::make_shared<GemExplodeEffect>(gem, 0);
    ASSERT_TRUE(effect->clip());
    auto clip = effect->clip();
    EXPECT_FALSE(clip->visible());
    EXPECT_DOUBLE_EQ(clip->x(), 60 + GameBoard::TileSize / 2);
    EffectManager::playEffect(effect);
    EXPECT_TRUE(clip->visible());
    fx::juggler().advanceTime(1.0);
    EXPECT_TRUE(effect->isComplete());
    EXPECT_EQ(clip->parent(), nullptr);
    EXPECT_EQ(EffectPool::getInstance().clipPool("gemExplode")->outCount(), 0u);
    // The hit points choose the dirt break's clip.
    EXPECT_EQ(DirtExplodeEffect::typeFor(3), "dirtExplode2Hit");
    EXPECT_EQ(DirtExplodeEffect::typeFor(2), "dirtExplode1Hit");
    EXPECT_EQ(DirtExplodeEffect::typeFor(5), "dirtExplode");
}

// A pop whose clip ends after the pools were forgotten: the clip leaves its
// parent and the clock, and the pool made since under the same name (which
// never had it out) does not take it.
TEST_F(SceneTest, AClipEndingAfterThePoolsWereForgottenGoesToNoPool) {
    makeScene();
    Gem gem;
    auto effect = std::make_shared<GemExplodeEffect>(gem, 0);
    ASSERT_TRUE(effect->clip());
    const auto clip = effect->clip();
    EffectManager::playEffect(effect);
    auto& pool = EffectPool::getInstance();
    pool.cleanup();
    const auto fresh = pool.getObject("gemExplode");
    const size_t freeBefore = pool.clipPool("gemExplode")->freeCount();
    fx::juggler().advanceTime(1.0);
    EXPECT_EQ(clip->parent(), nullptr);
    EXPECT_FALSE(fx::juggler().contains(clip.get()));
    EXPECT_EQ(pool.clipPool("gemExplode")->freeCount(), freeBefore);
    EXPECT_EQ(pool.clipPool("gemExplode")->outCount(), 1u);
    EXPECT_FALSE(pool.recycleObject("gemExplode", clip));
}

// A clip keeps its "return at the end" listener for its life: the pool hands
// it to pop after pop, it goes back after each, and a pop still held after
// its clip ended and went to another pop neither counts as playing nor takes
// the clip back from the pop now playing it. A pop cleaned up while playing
// returns its clip at once.
TEST_F(SceneTest, HeldPopsLetGoOfTheirClipOnceItEnded) {
    makeScene();
    Gem gem;
    gem.setPosition(60, 120);
    auto& pool = EffectPool::getInstance();
    auto first = std::make_shared<GemExplodeEffect>(gem, 0);
    ASSERT_TRUE(first->clip());
    const auto clip = first->clip();
    first->play();
    EXPECT_FALSE(first->isComplete());
    fx::juggler().advanceTime(1.0);
    EXPECT_TRUE(first->isComplete());
    EXPECT_EQ(pool.clipPool("gemExplode")->outCount(), 0u);

    // Pops until the first one's clip is handed out again.
    std::vector<std::shared_ptr<GemExplodeEffect>> later;
    while (later.size() <= pool.clipPool("gemExplode")->size() && (later.empty() || later.back()->clip() != clip)) {
        later.push_back(std::make_shared<GemExplodeEffect>(gem, 0));
        later.back()->play();
    }
    ASSERT_EQ(later.back()->clip(), clip);
    EXPECT_TRUE(first->isComplete());
    first->cleanUp();
    EXPECT_EQ(clip->parent(), scene->effectLayer().get());
    EXPECT_TRUE(fx::juggler().contains(clip.get()));
    EXPECT_FALSE(later.back()->isComplete());
    EXPECT_EQ(clip->listenerCount(gpu::MovieClip::COMPLETE), 1u);

    // Cleaned up while playing: back at once; the others end on the clock.
    auto stopped = std::make_shared<GemExplodeEffect>(gem, 0);
    stopped->play();
    const auto stoppedClip = stopped->clip();
    ASSERT_TRUE(stoppedClip);
    stopped->cleanUp();
    EXPECT_EQ(stoppedClip->parent(), nullptr);
    EXPECT_FALSE(pool.clipPool("gemExplode")->isOut(stoppedClip.get()));
    fx::juggler().advanceTime(1.0);
    for (auto& p : later) EXPECT_TRUE(p->isComplete());
    EXPECT_FALSE(stopped->isComplete());
    EXPECT_EQ(clip->parent(), nullptr);
    EXPECT_EQ(pool.clipPool("gemExplode")->outCount(), 0u);
    EXPECT_EQ(clip->listenerCount(gpu::MovieClip::COMPLETE), 1u);
}

// The board's pops are played and dropped at once: their clips still go back
// to the pool and leave the effect layer when they end.
TEST_F(SceneTest, BurstOfPopsLeavesTheEffectLayerAtItsBaseline) {
    makeScene();
    auto& services = BoardServices::get();
    const int baseline = scene->effectLayer()->numChildren();
    Gem gem;
    Dirt dirt;
    for (int i = 0; i < 40; ++i) {
        const int row = i / 6;
        gem.setPosition(60.0 * (i % 6), 60.0 * row);
        dirt.setPosition(60.0 * (i % 6), 60.0 * row);
        services.gemExplodeEffect(gem);
        dirt.setMaxHealth(1 + i % 3);
        services.dirtExplodeEffect(dirt, "dirt");
    }
    EXPECT_GT(scene->effectLayer()->numChildren(), baseline);
    fx::juggler().advanceTime(1.0);
    EXPECT_EQ(scene->effectLayer()->numChildren(), baseline);
    for (const char* pool : {"gemExplode", "dirtExplode", "dirtExplode1Hit", "dirtExplode2Hit"})
        if (auto* p = EffectPool::getInstance().clipPool(pool)) {
            EXPECT_EQ(p->outCount(), 0u) << pool;
        }
}

// The friends-in-dirt reveal reaches the HUD's bar through the scene: the
// icon on the bar answers, the flight goes to the dirt cell and the friend
// leaves the bar.
TEST_F(SceneTest, FriendRevealAsksTheBarForItsIconAndFliesItToTheCell) {
    makeScene();
    class FriendBarUI : public UI {
    public:
        std::optional<platform::Point> friendIconCentre(const std::string& uid) const override {
            if (uid == "friend-42") return platform::Point{100, 40};
            return std::nullopt;
        }
        void flyFriendIcon(const std::string& uid, platform::Point to, double) override {
            flights.push_back(uid + "@" + std::to_string(static_cast<int>(to.x)) + "," +
                              std::to_string(static_cast<int>(to.y)));
        }
        void removeFriendItemByQid(const std::string& uid) override { removed.push_back(uid); }
        std::vector<std::string> flights, removed;
    };
    auto ui = std::make_shared<FriendBarUI>();
    Global::ui = ui;
    auto& services = BoardServices::get();
    EXPECT_TRUE(services.hasFriendIconOnBar("friend-42"));
    EXPECT_FALSE(services.hasFriendIconOnBar("friend-7"));
    services.friendInDirtRevealEffect("friend-7", 200, 300);  // no icon: nothing flies
    services.friendInDirtRevealEffect("friend-42", 200, 300);
    services.removeFriendFromBar("friend-42");
    EXPECT_EQ(ui->flights, std::vector<std::string>{"friend-42@200,300"});
    EXPECT_EQ(ui->removed, std::vector<std::string>{"friend-42"});
    advance(1000);  // the delayed trail plays without a particle definition
    Global::ui.reset();
}

// The award only shows: the clock's lock belongs to the clock, so the
// effect neither takes it nor lets go of a lock the clock holds.
TEST_F(SceneTest, AwardTimeShowsTheAwardAndLeavesTheClockLockAlone) {
    makeScene();
    auto ui = std::make_shared<BarUI>();
    Global::ui = ui;
    struct Case {
        const char* name;
        bool barShown;
        const char* mode;
        int flashes;
    };
    const Case cases[] = {{"software, bar shown", true, Global::GAME_MODE_SOFTWARE, 1},
                          {"bar hidden", false, Global::GAME_MODE_SOFTWARE, 0},
                          {"hardware, no flight definitions", true, Global::GAME_MODE_HARDWARE, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui->shown = c.barShown;
        ui->flashes = 0;
        Global::gameMode = c.mode;
        auto award = std::make_shared<AwardTimeEffect>();
        award->init(5.7);
        EXPECT_EQ(award->timeAward(), 5);
        EffectManager::playEffect(award);
        EXPECT_FALSE(GemBoxModel::timeLocked());
        GemBoxModel::setTimeLocked(true);  // as the clock at zero holds it
        advance(1120);
        EXPECT_TRUE(GemBoxModel::timeLocked());
        GemBoxModel::setTimeLocked(false);
        EXPECT_EQ(ui->flashes, c.flashes);
        EXPECT_TRUE(award->textSprite());
        advance(1000);
        EXPECT_FALSE(award->textSprite());  // removed at 2.0 s
    }
    Global::ui.reset();
}

// Clean-up kills the effect's tweens and leaves the clock alone.
TEST_F(SceneTest, AwardTimeCleanUpKillsItsTweens) {
    makeScene();
    auto ui = std::make_shared<BarUI>();
    Global::ui = ui;
    auto award = std::make_shared<AwardTimeEffect>();
    award->init(3);
    EffectManager::playEffect(award);
    advance(300);
    auto clockPic = award->clockSprite();
    ASSERT_TRUE(clockPic);
    const double alpha = clockPic->alpha();
    EffectManager::removeAllEffect();
    EXPECT_EQ(clockPic->parent(), nullptr);
    advance(2000);
    EXPECT_DOUBLE_EQ(clockPic->alpha(), alpha);
    EXPECT_EQ(ui->flashes, 0);
    // A later lock by someone else is not released by the dead effect.
    GemBoxModel::setTimeLocked(true);
    advance(2000);
    EXPECT_TRUE(GemBoxModel::timeLocked());
    GemBoxModel::setTimeLocked(false);
    Global::ui.reset();
}

// The phone cut-scene: ten chained shakes, then one burst, five fragments and
// one collection (callback, panel event and achievement check once).
TEST_F(SceneTest, PhoneSuperGemCollectionFiresOnce) {
    makeScene();
    auto sound = std::make_shared<platform::Sound>();
    int calls = 0, checks = 0, xpEvents = 0;
    SuperKalithCollectionEffect_iOS_iPhone::setAchievementCheck(qrxtest::wiringKey(), [&] { ++checks; });
    SuperKalithCollectionEffect::setRandom([] { return 0.5; });
    auto c = scene->getCollectionPanel()->addEventListener(CollectionPanel::ADD_KALITH_XP_GEM,
                                                           [&](platform::Event&) { ++xpEvents; });
    auto cut = std::make_shared<SuperKalithCollectionEffect_iOS_iPhone>();
    cut->init(100, 500, [&] { ++calls; });
    cut->play();
    advance(1450);  // 1 s flight + 10 x 0.04 s of shakes, then the burst
    EXPECT_EQ(cut->bursts(), 1);
    advance(100);  // the explosion ends the 0.1 s step
    EXPECT_EQ(cut->fragments(), 5);
    EXPECT_EQ(calls, 0);
    advance(3000);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(xpEvents, 1);
    EXPECT_EQ(scene->getCollectionPanel()->hides, 1);
}

TEST_F(SceneTest, PhoneMeteorKeepsItsPaceAndFallsToTheBottom) {
    makeScene();
    Gem anchor;
    anchor.setX(120);
    auto meteor = std::make_shared<StarllFallParticles_iOS_iPhone>();
    meteor->init(anchor, 0);
    EXPECT_DOUBLE_EQ(meteor->timeSlice(), 0.1);
    auto head = meteor->head();
    ASSERT_TRUE(head);
    EXPECT_DOUBLE_EQ(head->x(), 120 + GameBoard::TileSize / 2);
    EffectManager::playEffect(meteor);
    advance(800);
    EXPECT_EQ(head->parent(), scene->effectLayer().get());
    advance(800);
    EXPECT_EQ(head->parent(), nullptr);  // removed and back in its pool
}

TEST_F(SceneTest, RushFireChainsRiseUntilCleanedUp) {
    makeScene();
    auto rush = std::make_shared<RushModeParticle_iOS_iPhone>();
    EXPECT_DOUBLE_EQ(rush->points()[1].x, UI::SIZE_NORMAL.x);
    EffectManager::playEffect(rush);
    EXPECT_TRUE(rush->isPlaying());
    const int before = scene->effectLayer()->numChildren();
    EXPECT_EQ(before, 4);
    rush->play();  // running: nothing more
    EXPECT_EQ(scene->effectLayer()->numChildren(), before);
    advance(2100);
    EXPECT_GT(scene->effectLayer()->numChildren(), 4);
    rush->cleanUp();
    advance(5000);
    EXPECT_EQ(scene->effectLayer()->numChildren(), 0);
}
