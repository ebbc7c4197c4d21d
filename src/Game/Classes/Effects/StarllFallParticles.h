#pragma once
#include <map>
#include <memory>
#include <vector>

#include "Game/Classes/Effects/AbstractEffect.h"
#include "Game/Classes/Effects/ParticleSource.h"

namespace platform {
class Animation;
}
namespace platform::gpu {
class MovieClip;
class ParticleSystem;
class Sprite;
}  // namespace platform::gpu

namespace qrx {

class Tile;

/// A meteor down one column: a head clip and, in hardware rendering,
/// particle trails. Gives the board its pace (`timeSlice` s per row).
class StarllFallParticles : public AbstractEffect {
public:
    std::string effectType() const override { return "StarFallHead"; }
    virtual void init(const Tile& tile, double delay);
    void play() override;
    double timeSlice() const { return _timeSlice; }
    double timeStop() const { return _timeStop; }
    const std::shared_ptr<platform::gpu::MovieClip>& head() const { return _head; }

protected:
    virtual void startFalling(const std::shared_ptr<platform::gpu::ParticleSystem>& ps, double duration);
    void removeHead();
    double _delay = 0;
    double _timeSlice = 0.1;
    double _timeStop = 0.2;
    platform::gpu::Sprite* _holder = nullptr;
    std::shared_ptr<platform::gpu::MovieClip> _head;
    std::shared_ptr<platform::Animation> _headTween;
    bool _startedFalling = false;
    int _row = 0;
    std::vector<std::shared_ptr<platform::gpu::ParticleSystem>> _particles;
    std::map<const platform::gpu::ParticleSystem*, ParticleEntry> _pss;
    std::map<const platform::gpu::ParticleSystem*, double> _emitterY;
};

/// The phone meteor: only the head, falling 1.5 s to the bottom of the screen.
class StarllFallParticles_iOS_iPhone : public StarllFallParticles {
public:
    void init(const Tile& tile, double delay) override;
    void play() override;
};

}  // namespace qrx
