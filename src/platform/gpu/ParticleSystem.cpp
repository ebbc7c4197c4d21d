/*
 * Reads emitter settings from XML and runs a particle simulation with them. An advance first ages
 * the live particles and drops the dead, then emits new ones, and finally reports completion when
 * emission is over and none is left. The definition fixes the emission rate at construction, while
 * the emitter position can move during a run. Rendering reads the particle list without changing
 * it. The random draws share one seed, so their number and order decide how a run looks.
 */
#include "platform/gpu/ParticleSystem.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace platform::gpu {

namespace {
constexpr double DEG = 3.14159265358979323846 / 180.0;

std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

// The first node of the document is taken as the root, whatever its name. A setting whose element
// or attribute is absent keeps the default from the struct.
Result<ParticleDefinition> ParticleDefinition::parse(const std::string& xml) {
    pugi::xml_document doc;
    auto res = doc.load_buffer(xml.data(), xml.size());
    if (!res) return Result<ParticleDefinition>::fail(std::string("pex: ") + res.description());
    auto root = doc.first_child();
    if (!root) return Result<ParticleDefinition>::fail("pex: empty document");
    ParticleDefinition d;
    // Exporters differ in the case of some names ("FinishParticleSizeVariance").
    auto find = [&](const char* name) {
        // Both names are lowered before comparing, and the first matching child wins. An empty
        // node, which tests false, means there was no match.
        const std::string want = lower(name);
        for (auto c : root.children())
            if (lower(c.name()) == want) return c;
        return pugi::xml_node();
    };
    auto val = [&](const char* name, double& out) {
        if (auto n = find(name)) out = n.attribute("value").as_double(out);
    };
    auto xy = [&](const char* name, double& x, double& y) {
        if (auto n = find(name)) {
            x = n.attribute("x").as_double(x);
            y = n.attribute("y").as_double(y);
        }
    };
    auto color = [&](const char* name, double* c) {
        if (auto n = find(name)) {
            c[0] = n.attribute("red").as_double(c[0]);
            c[1] = n.attribute("green").as_double(c[1]);
            c[2] = n.attribute("blue").as_double(c[2]);
            c[3] = n.attribute("alpha").as_double(c[3]);
        }
    };
    // The helper writes doubles only, so integer settings pass through a temporary that starts at
    // the default and loses its fraction on the way back.
    double tmp = d.emitterType;
    val("emitterType", tmp);
    d.emitterType = static_cast<int>(tmp);
    xy("sourcePositionVariance", d.sourceVarX, d.sourceVarY);
    xy("gravity", d.gravityX, d.gravityY);
    val("speed", d.speed);
    val("speedVariance", d.speedVar);
    val("particleLifeSpan", d.lifespan);
    val("particleLifespanVariance", d.lifespanVar);
    val("angle", d.angle);
    val("angleVariance", d.angleVar);
    val("radialAcceleration", d.radialAccel);
    val("radialAccelVariance", d.radialAccelVar);
    val("tangentialAcceleration", d.tangentialAccel);
    val("tangentialAccelVariance", d.tangentialAccelVar);
    color("startColor", d.startColor);
    color("startColorVariance", d.startColorVar);
    color("finishColor", d.endColor);
    color("finishColorVariance", d.endColorVar);
    tmp = d.maxParticles;
    val("maxParticles", tmp);
    // Bounds the particle count: 250000 becomes 100000 and -5 becomes 0, which later gives an
    // emission rate of 0.
    d.maxParticles = std::clamp(static_cast<int>(tmp), 0, 100000);
    val("startParticleSize", d.startSize);
    val("startParticleSizeVariance", d.startSizeVar);
    val("finishParticleSize", d.endSize);
    val("finishParticleSizeVariance", d.endSizeVar);
    val("duration", d.duration);
    val("rotationStart", d.rotationStart);
    val("rotationStartVariance", d.rotationStartVar);
    val("rotationEnd", d.rotationEnd);
    val("rotationEndVariance", d.rotationEndVar);
    val("maxRadius", d.maxRadius);
    val("maxRadiusVariance", d.maxRadiusVar);
    val("minRadius", d.minRadius);
    val("minRadiusVariance", d.minRadiusVar);
    val("rotatePerSecond", d.rotatePerSecond);
    val("rotatePerSecondVariance", d.rotatePerSecondVar);
    tmp = d.blendSource;
    val("blendFuncSource", tmp);
    d.blendSource = static_cast<int>(tmp);
    tmp = d.blendDestination;
    val("blendFuncDestination", tmp);
    d.blendDestination = static_cast<int>(tmp);
    // Written as a negated test so that NaN is replaced too.
    if (!(d.lifespan > 0)) d.lifespan = 0.0001;
    return d;
}

ParticleSystem::ParticleSystem(ParticleDefinition def, std::shared_ptr<Texture> texture)
    : m_def(std::move(def)), m_texture(std::move(texture)) {
    // At this rate the system is about full once the first particles die: 100 particles living 2 s
    // give 50 a second.
    m_emissionRate = m_def.maxParticles / std::max(0.0001, m_def.lifespan);
    // GL_ONE as destination factor adds light; everything else draws over.
    setBlendMode(m_def.blendDestination == 1 ? BlendMode::Add : BlendMode::Normal);
    setTouchable(false);
    m_drawTracked = true;
}

double ParticleSystem::random() {
    // Park-Miller minimal standard: the same sequence on every platform.
    m_seed = static_cast<uint32_t>((static_cast<uint64_t>(m_seed) * 16807u) % 2147483647u);
    return (m_seed - 1) / 2147483646.0;
}

// Particles already out are kept. With an emission rate of 0 the call changes nothing, so no
// completion follows from it. A time of 0 or less emits nothing but still lets a later advance
// report completion.
void ParticleSystem::start(double seconds) {
    if (m_emissionRate <= 0) return;
    m_emissionTime = seconds > 0 ? seconds : 0;
    m_frameTime = 0;
    m_completed = false;
}

// Completion is not sent from here; the next advance that finds no particles left sends it.
void ParticleSystem::stop(bool clearParticles) {
    m_emissionTime = 0;
    if (clearParticles) clear();
}

// Fills in a new particle and its change per second. Each variance call uses up one draw even if
// the variance is 0, so adding, removing or reordering calls changes all later particles of a
// seeded run.
void ParticleSystem::initParticle(Particle& p) {
    const auto& d = m_def;
    const double life = std::max(0.0, d.lifespan + variance(d.lifespanVar));
    p.currentTime = 0;
    p.totalTime = life > 0 ? life : 0;
    // The divisions by life below need it above 0. The caller sees a total time of 0 and drops the
    // particle.
    if (life <= 0) return;
    p.x = m_emitterX + variance(d.sourceVarX);
    p.y = m_emitterY + variance(d.sourceVarY);
    p.startX = m_emitterX;
    p.startY = m_emitterY;
    const double angle = (d.angle + variance(d.angleVar)) * DEG;
    const double speed = d.speed + variance(d.speedVar);
    p.vx = speed * std::cos(angle);
    p.vy = speed * std::sin(angle);
    const double r0 = d.maxRadius + variance(d.maxRadiusVar);
    const double r1 = d.minRadius + variance(d.minRadiusVar);
    p.emitRadius = r0;
    // Radii and rotation around the emitter are drawn for both emitter types, though only the
    // radial one uses them.
    p.emitRadiusDelta = (r1 - r0) / life;
    p.emitRotation = angle;
    p.emitRotationDelta = (d.rotatePerSecond + variance(d.rotatePerSecondVar)) * DEG;
    p.radialAccel = d.radialAccel + variance(d.radialAccelVar);
    p.tangentialAccel = d.tangentialAccel + variance(d.tangentialAccelVar);
    const double tw = m_texture && m_texture->width() > 0 ? m_texture->width() : 1;
    const double s0 = std::max(0.1, d.startSize + variance(d.startSizeVar));
    const double s1 = std::max(0.1, d.endSize + variance(d.endSizeVar));
    // Sizes become scales of the texture width. On a 40 wide texture, size 20 going to 10 over 2 s
    // starts at 0.5 and changes by -0.125 a second.
    p.scale = s0 / tw;
    p.scaleDelta = (s1 - s0) / life / tw;
    for (int i = 0; i < 4; ++i) {
        const double c0 = d.startColor[i] + variance(d.startColorVar[i]);
        const double c1 = d.endColor[i] + variance(d.endColorVar[i]);
        p.color[i] = c0;
        p.colorDelta[i] = (c1 - c0) / life;
    }
    const double rs = (d.rotationStart + variance(d.rotationStartVar)) * DEG;
    const double re = (d.rotationEnd + variance(d.rotationEndVar)) * DEG;
    p.rotation = rs;
    p.rotationDelta = (re - rs) / life;
}

void ParticleSystem::advanceParticle(Particle& p, double t) {
    const double rest = p.totalTime - p.currentTime;
    // The step is cut to the life left, so colour, size and rotation do not run past their end
    // values.
    t = std::min(t, rest);
    p.currentTime += t;
    if (m_def.emitterType == 1) {
        p.emitRotation += p.emitRotationDelta * t;
        p.emitRadius += p.emitRadiusDelta * t;
        // Radial particles are placed around the emitter's present position, so they follow it
        // when it moves. At rotation 0 and radius 50 the particle lies 50 to the left of it.
        p.x = m_emitterX - std::cos(p.emitRotation) * p.emitRadius;
        p.y = m_emitterY - std::sin(p.emitRotation) * p.emitRadius;
    } else {
        const double dx = p.x - p.startX, dy = p.y - p.startY;
        // The lower limit avoids dividing by zero for a particle still at its start; the direction
        // is then (0, 0) and only gravity acts.
        const double dist = std::max(0.01, std::sqrt(dx * dx + dy * dy));
        const double rx = dx / dist, ry = dy / dist;
        // The tangent is the outward direction turned by 90 degrees: (1, 0) becomes (0, 1).
        const double tx = -ry * p.tangentialAccel, ty = rx * p.tangentialAccel;
        p.vx += t * (m_def.gravityX + rx * p.radialAccel + tx);
        p.vy += t * (m_def.gravityY + ry * p.radialAccel + ty);
        // Uses the velocity just updated; moving before accelerating would give other paths.
        p.x += p.vx * t;
        p.y += p.vy * t;
    }
    p.scale += p.scaleDelta * t;
    p.rotation += p.rotationDelta * t;
    for (int i = 0; i < 4; ++i) p.color[i] += p.colorDelta[i] * t;
}

// Ageing comes before emission because a new particle gets its own partial step when it is made. A
// step of 0 passes and can still report completion.
void ParticleSystem::advanceTime(double seconds) {
    if (seconds < 0) return;
    // Live particles move, age or die every step: what it draws changes.
    if (!m_particles.empty()) markDrawChanged();
    // Age and retire live particles.
    for (size_t i = 0; i < m_particles.size();) {
        auto& p = m_particles[i];
        if (p.currentTime < p.totalTime) advanceParticle(p, seconds);
        if (p.currentTime >= p.totalTime) {
            // The last particle fills the gap, so removal is cheap but changes the drawing order.
            // The index stays put because the particle moved in has not been aged yet.
            m_particles[i] = m_particles.back();
            m_particles.pop_back();
        } else {
            ++i;
        }
    }
    // Emit at the definition's rate while emission time is left.
    if (m_emissionTime > 0 && m_emissionRate > 0) {
        const double between = 1.0 / m_emissionRate;
        const double window = std::min(seconds, m_emissionTime);
        m_frameTime += window;
        // The time left over is the age of the particle being made. At 50 a second, a step of 0.05
        // s makes particles aged 0.05, 0.03 and 0.01, and the remaining -0.01 delays the first one
        // of the next step.
        while (m_frameTime > 0) {
            if (static_cast<int>(m_particles.size()) < m_def.maxParticles) {
                Particle p{};
                initParticle(p);
                if (p.totalTime > 0) {
                    advanceParticle(p, m_frameTime);
                    if (p.currentTime < p.totalTime) m_particles.push_back(p);
                }
            }
            // Paid even when the system is full or the particle died at once, so missed particles
            // are not made up for later.
            m_frameTime -= between;
        }
        if (m_emissionTime != FOREVER) m_emissionTime = std::max(0.0, m_emissionTime - seconds);
        if (!m_particles.empty()) markDrawChanged();
    }
    if (!m_completed && m_emissionTime <= 0 && m_particles.empty()) {
        // Set before the event so that a listener may call start(), which clears the flag again.
        m_completed = true;
        dispatchEventType(COMPLETE);
    }
}

// The bounds are an empty rectangle at the emitter, in the target's coordinates; the particles do
// not count.
Rectangle ParticleSystem::getBounds(const DisplayObject* target) const {
    const Point p = getTransformationMatrix(target).transform(m_emitterX, m_emitterY);
    return {p.x, p.y, 0, 0};
}

void ParticleSystem::render(Painter& painter) {
    if (!m_texture || !m_texture->root() || m_texture->root()->width <= 0) return;
    const TextureData* root = m_texture->root().get();
    const TexCoords& uv = m_texture->texCoords();
    const double w = m_texture->width(), h = m_texture->height();
    for (const auto& p : m_particles) {
        const double a = std::clamp(p.color[3], 0.0, 1.0);
        if (a <= 0 || p.scale <= 0) continue;
        // Colours may leave 0 to 1 through their variances, so they are clamped only here. Red 1,
        // green 0.5, blue 0 gives 0xFF8000.
        auto ch = [](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
        const uint32_t rgb = (ch(p.color[0]) << 16) | (ch(p.color[1]) << 8) | ch(p.color[2]);
        painter.pushState();
        auto& st = painter.state();
        const double cs = std::cos(p.rotation) * p.scale, sn = std::sin(p.rotation) * p.scale;
        const Matrix local{cs, sn, -sn, cs, p.x, p.y};
        // The particle's own scale, rotation and position apply first, then the matrix of the
        // system. The pushed state keeps this from reaching the next particle.
        st.matrix = local.then(st.matrix);
        st.alpha *= a;
        // Centred on the origin, so the particle turns and scales about its middle.
        painter.drawRect(-w / 2, -h / 2, w, h, root, uv, rgb, true);
        painter.popState();
    }
}

}  // namespace platform::gpu
