#include "Game/Classes/Effects/AbstractEffect.h"

#include "Game/Classes/Effects/EffectUtil.h"
#include "platform/events/Event.h"
#include "platform/gpu/DisplayObjectContainer.h"
#include "platform/gpu/ParticleSystem.h"

namespace qrx {

void AbstractEffect::removeParticle(platform::Event& e) {
    auto* ps = dynamic_cast<platform::gpu::ParticleSystem*>(e.currentTarget());
    if (!ps) return;
    // The display list or the clock still holds it; take a strong handle first.
    if (auto* parent = ps->parent()) {
        for (auto& c : parent->children())
            if (c.get() == ps) {
                removePS(std::dynamic_pointer_cast<platform::gpu::ParticleSystem>(c));
                return;
            }
    }
}

void AbstractEffect::removePS(const std::shared_ptr<platform::gpu::ParticleSystem>& ps) { fx::removePS(ps); }

}  // namespace qrx
