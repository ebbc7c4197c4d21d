#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Game/Classes/Effects/AbstractEffect.h"
#include "platform/gpu/Geometry.h"

namespace platform::gpu {
class Image;
class ParticleSystem;
}  // namespace platform::gpu

namespace qrx {

/// Rush mode's ambience: particle emitters (hardware) or endless chains of
/// rising fire images (software) at two points near the bottom of the screen.
class RushModeParticle : public AbstractEffect {
public:
    explicit RushModeParticle(double ignored = 0);
    std::string effectType() const override { return "RushModeParticle"; }
    bool isComplete() const override { return _isComplete; }
    void play() override;
    void cleanUp() override;
    bool isPlaying() const { return _isPlaying; }
    const std::vector<platform::gpu::Point>& points() const { return _pos; }
    /// Images of a key now free in its pool.
    size_t pooled(const std::string& key) const;

protected:
    using ImagePool = std::vector<std::shared_ptr<platform::gpu::Image>>;
    void chainStep(ImagePool* pool, const std::string& key, platform::gpu::Point point, double leg,
                   std::shared_ptr<platform::gpu::Image> previous);
    std::vector<platform::gpu::Point> _pos{{30, 650}, {510, 650}};
    std::vector<std::shared_ptr<platform::gpu::ParticleSystem>> _particles;
    ImagePool _imgFront;  ///< images of "RushModeBack"
    ImagePool _imgBack;   ///< images of "RushModeFront"
    bool _isPlaying = false;
    bool _isComplete = false;
};

/// The phone ambience: its fire images rise from the screen's bottom corners.
class RushModeParticle_iOS_iPhone : public RushModeParticle {
public:
    explicit RushModeParticle_iOS_iPhone(double ignored = 0);
};

}  // namespace qrx
