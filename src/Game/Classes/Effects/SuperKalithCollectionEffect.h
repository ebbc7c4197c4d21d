#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Hook.h"
#include "platform/gpu/Geometry.h"

namespace platform::gpu {
class Image;
class Quad;
class ParticleSystem;
}  // namespace platform::gpu

namespace qrx {

/// The cut-scene of a collected super gem: the screen dims, the big gem
/// flies to the burst point, shakes, bursts, throws five fragments that fly
/// to the collection panel, a medal shows, and the callback runs once.
class SuperKalithCollectionEffect : public std::enable_shared_from_this<SuperKalithCollectionEffect> {
public:
    static constexpr int SHAKES = 10;
    static constexpr double SHAKE_STEP = 0.04;
    static const std::vector<platform::gpu::Point>& targets();
    /// Random draws of the shakes, [0, 1) (tests).
    static void setRandom(std::function<double()> r);

    virtual ~SuperKalithCollectionEffect() = default;
    void init(double x, double y, std::function<void()> callback);
    virtual void play();

    /// Bursts played (sound and particles); fragments made.
    int bursts() const { return m_bursts; }
    int fragments() const { return m_fragments; }

protected:
    static double random();
    void dim();
    void undim();
    void burst();
    std::vector<std::shared_ptr<platform::gpu::ParticleSystem>> particlesAt(const std::string& type, double x,
                                                                            double y);
    std::shared_ptr<platform::gpu::Quad> m_mask;
    double m_finalyX = 550, m_finalyY = 480;
    double m_explodeX = 270, m_explodeY = 300;
    double m_originalX = 0, m_originalY = 0;
    std::function<void()> m_callBack;
    std::shared_ptr<platform::gpu::Image> m_bigGem;
    int m_bursts = 0;
    int m_fragments = 0;

private:
    void explodeBase();
};

/// The phone cut-scene: linear moves, no particles. The ten shakes run one
/// after another, so one burst and one explosion follow them and the five
/// fragments end in one collection (callback and achievement check once).
class SuperKalithCollectionEffect_iOS_iPhone : public SuperKalithCollectionEffect {
public:
    SuperKalithCollectionEffect_iOS_iPhone();
    void play() override;
    /// The achievement check run when the last fragment has landed.
    static void setAchievementCheck(const platform::WiringKey& key, std::function<void()> check);
    int m_smallKalithHideTimes = 0;

private:
    void explode();
    void hideMedal(const std::shared_ptr<platform::gpu::Image>& medal);
};

}  // namespace qrx
