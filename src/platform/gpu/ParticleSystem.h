#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Result.h"
#include "platform/gpu/Animatable.h"
#include "platform/gpu/DisplayObject.h"
#include "platform/gpu/Texture.h"

namespace platform::gpu {

/// The emitter settings of a particle definition document (".pex").
struct ParticleDefinition {
    int emitterType = 0;  ///< 0 gravity, 1 radial
    double sourceVarX = 0, sourceVarY = 0;
    double gravityX = 0, gravityY = 0;
    double speed = 0, speedVar = 0;
    double lifespan = 1, lifespanVar = 0;
    double angle = 0, angleVar = 0;  ///< degrees
    double radialAccel = 0, radialAccelVar = 0;
    double tangentialAccel = 0, tangentialAccelVar = 0;
    double startColor[4] = {1, 1, 1, 1}, startColorVar[4] = {0, 0, 0, 0};
    double endColor[4] = {1, 1, 1, 1}, endColorVar[4] = {0, 0, 0, 0};
    int maxParticles = 100;
    double startSize = 20, startSizeVar = 0, endSize = 20, endSizeVar = 0;
    double duration = -1;  ///< document's own emission time; <= 0 for ever
    double rotationStart = 0, rotationStartVar = 0, rotationEnd = 0, rotationEndVar = 0;  ///< degrees
    double maxRadius = 0, maxRadiusVar = 0, minRadius = 0, minRadiusVar = 0;
    double rotatePerSecond = 0, rotatePerSecondVar = 0;  ///< degrees
    int blendSource = 1, blendDestination = 771;         ///< GL blend factors

    /// Parses a ".pex" document.
    static Result<ParticleDefinition> parse(const std::string& xml);
};

/// A particle system built from a definition and a texture. Add it to a
/// juggler, then start(). Sends "complete" once emission is over and no
/// particle is left. Random draws come from its own seeded generator, so a
/// run repeats exactly on the virtual clock.
class ParticleSystem : public DisplayObject, public Animatable {
public:
    static constexpr const char* COMPLETE = "complete";
    static constexpr double FOREVER = std::numeric_limits<double>::max();

    ParticleSystem(ParticleDefinition def, std::shared_ptr<Texture> texture);

    /// Emits for `seconds` (FOREVER: until stop()).
    void start(double seconds = FOREVER);
    /// Ends emission; live particles run out unless `clearParticles`.
    void stop(bool clearParticles = false);
    void clear() {
        if (!m_particles.empty()) markDrawChanged();
        m_particles.clear();
    }
    bool isEmitting() const { return m_emissionTime > 0 && m_emissionRate > 0; }
    int numParticles() const { return static_cast<int>(m_particles.size()); }
    int capacity() const { return m_def.maxParticles; }

    double emitterX() const { return m_emitterX; }
    double emitterY() const { return m_emitterY; }
    // The emitter is the system's bounds; particles already out stay where they are.
    void setEmitterX(double v) {
        m_emitterX = v;
        boundsChanged();
    }
    void setEmitterY(double v) {
        m_emitterY = v;
        boundsChanged();
    }
    void setSeed(uint32_t seed) { m_seed = seed == 0 ? 1 : seed % 2147483647u; }
    const ParticleDefinition& definition() const { return m_def; }
    const std::shared_ptr<Texture>& texture() const { return m_texture; }

    void advanceTime(double seconds) override;
    Rectangle getBounds(const DisplayObject* target) const override;
    /// Particle systems are never hit.
    DisplayObject* hitTest(const Point&, bool) override { return nullptr; }
    void render(Painter& painter) override;

private:
    struct Particle {
        double x, y, startX, startY, vx, vy, radialAccel, tangentialAccel;
        double emitRadius, emitRadiusDelta, emitRotation, emitRotationDelta;
        double rotation, rotationDelta, scale, scaleDelta;
        double color[4], colorDelta[4];
        double currentTime, totalTime;
    };
    double random();  ///< [0, 1)
    double variance(double v) { return v * (random() * 2 - 1); }
    void initParticle(Particle& p);
    void advanceParticle(Particle& p, double t);

    ParticleDefinition m_def;
    std::shared_ptr<Texture> m_texture;
    std::vector<Particle> m_particles;
    double m_emissionRate;
    double m_emissionTime = 0;
    double m_frameTime = 0;
    double m_emitterX = 0, m_emitterY = 0;
    uint32_t m_seed = 1;
    bool m_completed = true;
};

}  // namespace platform::gpu
