#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Game/Classes/Effects/ParticleSource.h"
#include "platform/tween/Tween.h"

namespace platform::gpu {
class DisplayObject;
class DisplayObjectContainer;
class Juggler;
class MovieClip;
class ParticleSystem;
}  // namespace platform::gpu

namespace qrx::fx {

namespace gpu = platform::gpu;

/// The GPU layer's animation clock (a private one when no layer exists).
gpu::Juggler& juggler();
/// Whether the process renders in hardware mode (particle systems).
bool hardware();

// Tween properties of GPU objects.
platform::TweenProp X(gpu::DisplayObject* o, double v, std::vector<double> via = {});
platform::TweenProp Y(gpu::DisplayObject* o, double v, std::vector<double> via = {});
platform::TweenProp Alpha(gpu::DisplayObject* o, double v);
platform::TweenProp ScaleX(gpu::DisplayObject* o, double v);
platform::TweenProp ScaleY(gpu::DisplayObject* o, double v);
platform::TweenProp Rotation(gpu::DisplayObject* o, double v);
platform::TweenProp EmitterX(gpu::ParticleSystem* p, double v, std::vector<double> via = {});
platform::TweenProp EmitterY(gpu::ParticleSystem* p, double v, std::vector<double> via = {});

/// Tweens properties of `target` (held until the tween ends).
std::shared_ptr<platform::Tween> tween(const std::shared_ptr<gpu::DisplayObject>& target, double seconds,
                                       std::vector<platform::TweenProp> props, platform::TweenVars vars = {});

/// A system taken from the particle pool and started (the common way).
struct StartedParticle {
    std::shared_ptr<gpu::ParticleSystem> system;
    ParticleEntry entry;
};

/// Stops a system, takes it off the clock and its parent and returns it to
/// its particle pool (dropped when the pool no longer has it out).
void removePS(const std::shared_ptr<gpu::ParticleSystem>& ps);

/// The common start of a type's particles: one pooled system per
/// definition, emitter at (x, y) plus the definition's offsets (unless
/// `useOffsets` is false), added to `layer` and the clock, started for its
/// life (or `lifeOverride` when above 0) and returned to its pool when it
/// completes.
std::vector<StartedParticle> playParticles(const std::string& type, double x, double y,
                                           gpu::DisplayObjectContainer* layer, bool useOffsets = true,
                                           double lifeOverride = -1, bool returnOnComplete = true);

/// Plays a pooled clip once on `layer`; it goes back to its pool at its end.
/// Returns the clip (null when the pool has none).
std::shared_ptr<gpu::MovieClip> playPooledClip(const std::string& pool, double x, double y,
                                               gpu::DisplayObjectContainer* layer, bool centrePivot = true);

/// Stops a pooled clip, takes it off the clock and its parent and returns it.
void returnClip(const std::string& pool, const std::shared_ptr<gpu::MovieClip>& clip);

/// Makes `clip`'s end return it to `pool`. The listener is added the first
/// time and stays with the clip for its life (returnClip leaves it): each
/// pool serves one kind of use, and every pop used to add and drop one.
void returnAtEnd(const std::string& pool, const std::shared_ptr<gpu::MovieClip>& clip);

/// Life in seconds as a particle system's start() takes it (0 or less: no limit).
double emitSeconds(double life);

}  // namespace qrx::fx
