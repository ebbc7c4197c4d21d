#pragma once
#include <memory>
#include <string>

#include "Game/Classes/Effects/IEffect.h"

namespace platform {
class Event;
}
namespace platform::gpu {
class ParticleSystem;
}

namespace qrx {

/// The defaults of an effect: no type, never complete, nothing to do.
class AbstractEffect : public IEffect, public std::enable_shared_from_this<AbstractEffect> {
public:
    std::string effectType() const override { return {}; }
    bool isComplete() const override { return false; }
    void play() override {}
    void cleanUp() override {}
    void updateTime(double) override {}

protected:
    /// Completion handler of a particle system: returns the sender to its pool.
    void removeParticle(platform::Event& e);
    /// Stops a system, takes it off the clock and its parent, returns it to its pool.
    void removePS(const std::shared_ptr<platform::gpu::ParticleSystem>& ps);
};

}  // namespace qrx
