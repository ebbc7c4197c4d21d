/*
 * Checks particle systems from the parsed document to the drawn quads: how definitions are read,
 * when COMPLETE is sent and whether runs repeat. One test lets the layer's juggler advance the
 * system frame by frame, another calls advanceTime itself, and both rely on the timing set in the
 * document below.
 */
#include <gtest/gtest.h>

#include "GpuTestUtil.h"
#include "platform/gpu/ParticleSystem.h"
#include "platform/gpu/RenderSink.h"

using namespace platform::gpu;

namespace {

// Lifespan 0.2 s, 10 particles: one emitted every 20 ms.
const char* PEX = R"(<particleEmitterConfig>
  <texture name="p.png"/>
  <sourcePositionVariance x="5" y="5"/>
  <speed value="100"/><speedVariance value="30"/>
  <particleLifeSpan value="0.2"/><particleLifespanVariance value="0"/>
  <angle value="270"/><angleVariance value="40"/>
  <gravity x="0" y="50"/>
  <startColor red="1" green="0.5" blue="0" alpha="1"/>
  <finishColor red="1" green="1" blue="1" alpha="0"/>
  <maxParticles value="10"/>
  <startParticleSize value="8"/><FinishParticleSizeVariance value="2"/>
  <finishParticleSize value="4"/>
  <duration value="-1"/>
  <blendFuncSource value="770"/><blendFuncDestination value="1"/>
</particleEmitterConfig>)";

std::shared_ptr<ParticleSystem> makeSystem() {
    auto def = ParticleDefinition::parse(PEX);
    EXPECT_TRUE(def);
    return std::make_shared<ParticleSystem>(*def, gputest::solid(4, 4, 0xFFFFFFFF));
}

// Renders into a recording sink and keeps three numbers per quad, the first corner's x and y and
// the alpha, in drawing order. Two systems compare equal when their particles match in number,
// place and fade.
std::vector<float> snapshot(ParticleSystem& ps) {
    RecordingSink rec;
    Painter p(rec);
    ps.render(p);
    std::vector<float> out;
    for (auto& q : rec.quads) out.insert(out.end(), {q.v[0].x, q.v[0].y, q.alpha});
    return out;
}

}  // namespace

TEST(ParticleSystem, ParsesTheDefinitionDocument) {
    auto def = ParticleDefinition::parse(PEX);
    ASSERT_TRUE(def);
    EXPECT_EQ(def->maxParticles, 10);
    EXPECT_DOUBLE_EQ(def->lifespan, 0.2);
    EXPECT_DOUBLE_EQ(def->gravityY, 50);
    EXPECT_DOUBLE_EQ(def->startColor[1], 0.5);
    EXPECT_DOUBLE_EQ(def->endSizeVar, 2);  // name matched without regard to case
    // The element is not closed, so parse gives back nothing instead of a definition with default
    // values.
    EXPECT_FALSE(ParticleDefinition::parse("<particleEmitterConfig>"));
    EXPECT_EQ(makeSystem()->blendMode(), BlendMode::Add);  // destination factor GL_ONE
}

TEST(ParticleSystem, CompletesOnceEmissionIsOverAndTheLastParticleHasDied) {
    gputest::LayerFixture f;
    auto ps = makeSystem();
    int completes = 0;
    ps->addEventListener(ParticleSystem::COMPLETE, [&](platform::Event&) { ++completes; });
    f.layer.stage().addChild(ps);
    f.layer.juggler().add(ps);
    ps->start(0.3);
    f.frames(10, 10);
    EXPECT_TRUE(ps->isEmitting());
    EXPECT_GT(ps->numParticles(), 0);
    EXPECT_LE(ps->numParticles(), ps->capacity());
    f.frames(20, 10);  // 300 ms: emission over, particles still alive
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_GT(ps->numParticles(), 0);
    EXPECT_EQ(completes, 0);
    // That makes 510 ms in all, just past the 300 ms of emission plus the 200 ms a particle lives.
    f.frames(21, 10);  // the last particle, born before 300 ms, dies by 500 ms
    EXPECT_EQ(ps->numParticles(), 0);
    EXPECT_EQ(completes, 1);
    f.frames(10, 10);
    EXPECT_EQ(completes, 1);

    ps->start();  // started again: completes again only after a stop
    f.frames(10, 10);
    // Passing true drops the living particles at once; the second COMPLETE is counted after one
    // more frame.
    ps->stop(true);
    EXPECT_EQ(ps->numParticles(), 0);
    f.frames(1, 10);
    EXPECT_EQ(completes, 2);
}

TEST(ParticleSystem, RunsRepeatExactlyWithTheSameSeed) {
    auto a = makeSystem(), b = makeSystem(), c = makeSystem();
    c->setSeed(99);
    for (auto& ps : {a, b, c}) {
        ps->setEmitterX(50);
        ps->start(1);
        // The 15 steps make 0.25 s, longer than the 0.2 s lifespan, so the comparison also covers
        // particles that follow the first ones to die.
        for (int i = 0; i < 15; ++i) ps->advanceTime(1.0 / 60);
    }
    // Two empty snapshots would be equal too, so there must be something drawn to compare.
    EXPECT_FALSE(snapshot(*a).empty());
    EXPECT_EQ(snapshot(*a), snapshot(*b));
    EXPECT_NE(snapshot(*a), snapshot(*c));
}
