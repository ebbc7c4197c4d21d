// The particle effects in hardware rendering, one table per family, against
// a particle maker that records what it made: where each emitter starts and
// ends, how long it emits, and that every system goes back to its pool.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Game/Classes/Effects/AwardTimeEffect.h"
#include "Game/Classes/Effects/BarParticleEffects.h"
#include "Game/Classes/Effects/BoardEffects.h"
#include "Game/Classes/Effects/EffectManager.h"
#include "Game/Classes/Effects/EffectPool.h"
#include "Game/Classes/Effects/EffectUtil.h"
#include "Game/Classes/Effects/ParticleSource.h"
#include "Game/Classes/Effects/StarllFallParticles.h"
#include "Game/GemBox/tile/Dirt.h"
#include "Game/GemBox/tile/Gem.h"
#include "SceneFixture.h"
#include "platform/gpu/Juggler.h"
#include "platform/gpu/MovieClip.h"
#include "platform/gpu/ParticleSystem.h"
#include "platform/gpu/Sprite.h"

using namespace qrx;
namespace gpu = platform::gpu;

namespace {

/// Two definitions per type: emitting 0.3 s and 0.5 s, with their own offsets.
std::vector<ParticleEntry> entriesOf(const std::string& type) {
    return {{type + "_a", 0.3, 5, -5}, {type + "_b", 0.5, -3, 7}};
}

/// A UI whose time bar is shown at a fixed point and counts its flashes.
class BarUI : public UI {
public:
    bool timeBarShown() const override { return true; }
    platform::Point timeBarTarget() const override { return {100, 40}; }
    void playTimeBarHighlight(int, double) override { ++flashes; }
    int flashes = 0;
};

class ParticleEffects : public qrxtest::SceneTest {
protected:
    void SetUp() override {
        qrxtest::SceneTest::SetUp();
        makeScene();
        Global::gameMode = Global::GAME_MODE_HARDWARE;
        for (const char* type : {"DirtExplode", "RockExplode", "Fire", "Cross", "Trigger", "DrillDownDust", "Spawn",
                                 "PowerUpSpawnRed", "PowerUpBlueIdle", "TimebarSlide", "Treasure", "TimeAward_01",
                                 "TimeAward_02", "TimeAward_03", "TimeFly", "StarFallBomb"})
            defs[type] = entriesOf(type);
        ParticleSource::install([this](const std::string& type) -> const std::vector<ParticleEntry>* {
            auto it = defs.find(type);
            return it == defs.end() ? nullptr : &it->second;
        });
        EmbeddedArt::setParticleMaker([this](const std::string& name) {
            gpu::ParticleDefinition d;
            d.maxParticles = 4;
            d.lifespan = 0.1;
            auto ps = std::make_shared<gpu::ParticleSystem>(d, gpu::Texture::fromColor(2, 2, 0xFFFFFFFF));
            made.push_back({name, ps});
            return ps;
        });
        effectBaseline = scene->effectLayer()->numChildren();
        particleBaseline = scene->particleLayer()->numChildren();
    }
    void TearDown() override {
        EffectManager::removeAllEffect();
        step(3);
        Global::ui.reset();
        qrxtest::SceneTest::TearDown();
    }
    /// Both clocks, 10 ms at a time: tweens run on the scheduler, systems on the juggler.
    void step(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5); ++i) {
            advance(10);
            fx::juggler().advanceTime(0.01);
        }
    }
    /// The systems of a type the pools have handed out so far, in definition
    /// order (a pool makes two at a time, so what was made says little).
    std::vector<std::shared_ptr<gpu::ParticleSystem>> systemsOf(const std::string& type) {
        auto& pools = ParticlePool::getInstance();
        for (const auto& [name, ps] : made)
            if (!pools.particleNameOf(ps.get()).empty()) seen.insert(ps.get());
        std::vector<std::shared_ptr<gpu::ParticleSystem>> out;
        for (const auto& e : defs.at(type))
            for (const auto& [name, ps] : made)
                if (name == e.name && seen.count(ps.get())) out.push_back(ps);
        return out;
    }
    size_t outOf(const std::string& type) const {
        size_t n = 0;
        for (const auto& e : defs.at(type))
            if (const auto* p = ParticlePool::getInstance().pool(e.name)) n += p->outCount();
        return n;
    }
    /// Every system of the type has run out, left its layer and is back in its pool.
    void expectReturned(const std::string& type) {
        for (const auto& ps : systemsOf(type)) {
            EXPECT_FALSE(ps->isEmitting()) << type;
            EXPECT_EQ(ps->parent(), nullptr) << type;
        }
        EXPECT_EQ(outOf(type), 0u) << type;
    }
    gpu::Point effectPoint(double stageX, double stageY) const {
        return scene->effectLayer()->globalToLocal({stageX, stageY});
    }

    std::map<std::string, std::vector<ParticleEntry>> defs;
    std::vector<std::pair<std::string, std::shared_ptr<gpu::ParticleSystem>>> made;
    std::set<const gpu::ParticleSystem*> seen;
    int effectBaseline = 0, particleBaseline = 0;
};

// The board's bursts: one system per definition at the effect's point (with
// the definition's offsets unless the effect says otherwise), emitting for
// the definition's life, back in its pool once its last particle is gone.
TEST_F(ParticleEffects, BoardBurstsStartAtTheirPointForTheirLifeAndGoBack) {
    const double T = GameBoard::TileSize;
    Dirt dirt, rock;
    dirt.setPosition(120, 240);
    dirt.setMaxHealth(1);
    rock.setPosition(40, 80);
    rock.setMaxHealth(3);
    Gem cross;
    cross.setType("Cross");
    cross.setPosition(200, 160);
    auto& grid = *scene->gridLayer();
    const gpu::Point gridFoot =
        grid.parent()->localToGlobal({grid.x() + T * GameBoard::GridCols / 2, grid.y() + T * GameBoard::GridRows});
    auto* layer = scene->effectLayer().get();

    struct Case {
        const char* type;
        std::function<std::shared_ptr<IEffect>()> make;
        gpu::Point at;  ///< where the effect puts its emitters, offsets aside
        bool offsets;
        gpu::DisplayObjectContainer* layer;
    };
    const Case cases[] = {
        {"DirtExplode",
         [&] { return std::make_shared<DirtExplodeEffect>(dirt); },
         {120 + T / 2, 240 + T / 2},
         true,
         layer},
        {"RockExplode",
         [&] { return std::make_shared<DirtExplodeEffect>(rock); },
         {40 + T / 2, 80 + T / 2},
         true,
         layer},
        {"Fire", [] { return std::make_shared<TypeEffect>("Fire", 100, 200); }, {100, 200}, true, layer},
        {"Cross", [&] { return std::make_shared<KalithCrossEffect>(cross); }, {200 + T / 2, 160 + T / 2}, true, layer},
        {"Trigger",
         [&] { return std::make_shared<PowerUpTriggerEffect>(30, 50, scene->particleLayer().get(), "Trigger"); },
         {30, 50},
         false,
         scene->particleLayer().get()},
        {"DrillDownDust", [] { return std::make_shared<DrillDownEffect>(); }, effectPoint(gridFoot.x, gridFoot.y), true,
         layer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EffectManager::playEffect(c.make());
        const auto systems = systemsOf(c.type);
        ASSERT_EQ(systems.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            const auto& d = defs[c.type][i];
            EXPECT_DOUBLE_EQ(systems[i]->emitterX(), c.at.x + (c.offsets ? d.offsetX : 0));
            EXPECT_DOUBLE_EQ(systems[i]->emitterY(), c.at.y + (c.offsets ? d.offsetY : 0));
            EXPECT_EQ(systems[i]->parent(), c.layer);
            EXPECT_TRUE(systems[i]->isEmitting());
        }
        step(0.4);  // past the first life, within the second
        EXPECT_FALSE(systems[0]->isEmitting());
        EXPECT_TRUE(systems[1]->isEmitting());
        step(0.4);
        expectReturned(c.type);
    }
    EXPECT_EQ(scene->effectLayer()->numChildren(), effectBaseline + 0);
}

// The five trails: where each emitter starts, where its path ends, and the
// pool return at the end (the bar's idle particles stay with their effect).
TEST_F(ParticleEffects, TrailsRunFromTheirStartToTheirEnd) {
    auto* layer = scene->effectLayer().get();
    auto bar = std::make_shared<gpu::Sprite>();
    auto slider = std::make_shared<gpu::Sprite>();
    slider->addChild(std::make_shared<gpu::Sprite>());
    slider->addChild(std::make_shared<gpu::Sprite>());

    struct Case {
        const char* type;
        std::function<std::shared_ptr<IEffect>()> make;
        gpu::Point start;   ///< the first system's start, its offsets included
        double endAt;       ///< seconds until the path's end
        gpu::Point end;     ///< where the emitter (or the system) is then
        bool movesSystem;   ///< the system itself moves, not its emitter
        double returnedBy;  ///< seconds after which every system is back; < 0: kept
    };
    const Case cases[] = {
        {"Spawn",
         [&] {
             return std::make_shared<PowerUpSpawnEffect>(300, 400, layer, gpu::Point{20, 30}, "Spawn", "", 0.6);
         },
         {25, 25},
         0.6,
         {300, 400},
         false,
         1.0},
        {"PowerUpSpawnRed",
         [] { return std::make_shared<PowerUpSpawnEffect2>(10, 20, 1, 200, 300, 50, 60, "Red"); },
         {15, 15},
         1 + 0.2 + 0.5,
         {70, 80},
         false,
         2.0},
        {"TimebarSlide",
         [&] {
             return std::make_shared<TimeSlideEffect>(gpu::Point{0, 10}, gpu::Point{150, 10}, 0.4, slider.get(), 1);
         },
         {5, 5},
         0.4,
         {150, 10},
         true,
         1.0},
        {"Treasure",
         [] {
             return std::make_shared<CollectionFromGameEffection>("Treasure", 100, 100,
                                                                  std::vector<gpu::Point>{{200, 50}, {380, 20}});
         },
         {105, 95},
         0.6 + 0.7,
         {380, 20},
         false,
         1.8},
        {"PowerUpBlueIdle",
         [&] { return std::make_shared<PowerUpIdleEffect>("Blue", bar.get()); },
         {50, 45},
         0,
         {50, 45},
         false,
         -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto effect = c.make();
        EffectManager::playEffect(effect);
        const auto systems = systemsOf(c.type);
        ASSERT_EQ(systems.size(), 2u);
        const auto& first = systems[0];
        if (c.movesSystem) {
            EXPECT_DOUBLE_EQ(first->x(), c.start.x);
            EXPECT_DOUBLE_EQ(first->y(), c.start.y);
            EXPECT_EQ(first->parent(), slider.get());
            EXPECT_EQ(slider->getChildIndex(systems[1].get()), 1);  // put in under the slider's top part
        } else {
            EXPECT_DOUBLE_EQ(first->emitterX(), c.start.x);
            EXPECT_DOUBLE_EQ(first->emitterY(), c.start.y);
        }
        step(c.endAt + 0.05);  // the tweens step every 16 ms
        EXPECT_NEAR(c.movesSystem ? first->x() : first->emitterX(), c.end.x, 1e-3);
        EXPECT_NEAR(c.movesSystem ? first->y() : first->emitterY(), c.end.y, 1e-3);
        if (c.returnedBy >= 0) {
            step(c.returnedBy - c.endAt);
            expectReturned(c.type);
        } else {
            // The bar's idle sparkle: off the bar on clean-up, the same systems on the next play.
            EXPECT_EQ(first->parent(), bar.get());
            effect->cleanUp();
            EXPECT_EQ(bar->numChildren(), 0);
            effect->play();
            EXPECT_EQ(first->parent(), bar.get());
            EXPECT_EQ(systemsOf(c.type).size(), 2u);
            effect->cleanUp();
        }
    }
    // No start point: a power-up from nowhere shows no trail.
    EffectManager::playEffect(std::make_shared<PowerUpSpawnEffect>(1, 2, layer, std::nullopt, "Spawn"));
    EXPECT_EQ(outOf("Spawn"), 0u);
}

// The hardware award: bursts at the clock, then from FLIGHT_START a flight to
// the time bar that flashes it on landing. Two awards overlapping each land
// their own flights, and everything they started goes back.
TEST_F(ParticleEffects, AwardFlightsLandOnTheTimeBarAlsoWhenTwoOverlap) {
    auto ui = std::make_shared<BarUI>();
    Global::ui = ui;
    const gpu::Point bar = scene->globalToLocal({100, 40});

    auto a = std::make_shared<AwardTimeEffect>();
    a->init(3);
    EffectManager::addEffect(a);
    a->play();
    for (const char* burst : {"TimeAward_01", "TimeAward_02", "TimeAward_03"}) {
        SCOPED_TRACE(burst);
        ASSERT_EQ(systemsOf(burst).size(), 2u);
        EXPECT_EQ(systemsOf(burst)[0]->parent(), scene->effectLayer().get());
    }
    step(0.3);
    // The second award, while the first one's clock still spins.
    auto b = std::make_shared<AwardTimeEffect>();
    b->init(2);
    EffectManager::addEffect(b);
    b->play();
    step(AwardTimeEffect::FLIGHT_START - 0.3 - 0.1);
    EXPECT_TRUE(systemsOf("TimeFly").empty());  // not before the flight's start
    step(0.11);
    const auto firstFlight = systemsOf("TimeFly");
    ASSERT_EQ(firstFlight.size(), 2u);
    EXPECT_EQ(firstFlight[0]->parent(), scene->particleLayer().get());
    // The first lands at 1.1 s, the second at 1.4 s (each up to two 16 ms tween steps late).
    step(0.6);
    EXPECT_EQ(a->flightsLanded(), 2);
    EXPECT_EQ(b->flightsLanded(), 0);
    EXPECT_NEAR(firstFlight[1]->emitterX(), bar.x, 1e-3);
    EXPECT_NEAR(firstFlight[1]->emitterY(), bar.y, 1e-3);
    step(0.4);
    EXPECT_EQ(b->flightsLanded(), 2);
    EXPECT_EQ(ui->flashes, 4);

    step(3);
    for (const char* type : {"TimeAward_01", "TimeAward_02", "TimeAward_03", "TimeFly"}) expectReturned(type);
    EXPECT_EQ(scene->particleLayer()->numChildren(), particleBaseline);
    EXPECT_EQ(scene->effectLayer()->numChildren(), effectBaseline);  // clocks and texts gone too
}

// The base meteor: emitters above the screen in the tile's column, falling
// after the delay to the tile for the definition's pace, with the head clip
// ahead of them; all of it goes back to its pools.
TEST_F(ParticleEffects, MeteorFallsToItsTileAtTheDefinitionsPace) {
    const double T = GameBoard::TileSize;
    Gem anchor;
    anchor.setPosition(160, 200);
    auto meteor = std::make_shared<StarllFallParticles>();
    meteor->init(anchor, 0.2);
    const auto& d0 = defs["StarFallBomb"][0];
    EXPECT_DOUBLE_EQ(meteor->timeSlice(), d0.life / 10);
    EXPECT_DOUBLE_EQ(meteor->timeStop(), 120 / (T * 10) * d0.life);
    auto systems = systemsOf("StarFallBomb");
    ASSERT_EQ(systems.size(), 2u);
    auto head = meteor->head();
    EffectManager::playEffect(meteor);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_DOUBLE_EQ(systems[i]->emitterX(), 160 + T / 2 + defs["StarFallBomb"][i].offsetX);
        EXPECT_DOUBLE_EQ(systems[i]->emitterY(), -120);
        EXPECT_EQ(systems[i]->parent(), nullptr);  // nothing shows before the delay
    }
    step(0.21);
    for (auto& ps : systems) {
        EXPECT_EQ(ps->parent(), scene->effectLayer().get());
        EXPECT_TRUE(ps->isEmitting());
    }
    // Row 0: each falls for 120 / (10 tiles) of its life (0.06 s and 0.1 s here).
    step(0.15);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_NEAR(systems[i]->emitterY(), 200 + T / 2 + defs["StarFallBomb"][i].offsetY, 1e-6) << i;
    if (head) {
        EXPECT_EQ(head->parent(), nullptr);  // the head ran ahead and went back
        EXPECT_EQ(EffectPool::getInstance().clipPool("StarFallHead")->outCount(), 0u);
    }
    step(1);
    expectReturned("StarFallBomb");
}

}  // namespace
