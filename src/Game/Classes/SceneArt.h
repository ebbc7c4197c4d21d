#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace platform::gpu {
class Image;
class MovieClip;
class ParticleSystem;
class Texture;
class TextureAtlas;
}  // namespace platform::gpu

namespace qrx {

/// The GPU art the play scene and its effects draw: atlases registered by
/// name, looked up by texture-name prefix in registration order, and
/// particle systems by particle name. A thin stand-in for the art registry's
/// GPU side until it takes these lookups over; art lookups never throw and
/// answer null for missing art.
class SceneArt {
public:
    using ParticleMaker = std::function<std::shared_ptr<platform::gpu::ParticleSystem>(const std::string& name)>;

    /// Adds (or replaces) an atlas; earlier atlases are searched first.
    static void registerAtlas(const std::string& name, std::shared_ptr<platform::gpu::TextureAtlas> atlas);
    static bool hasAtlas(const std::string& name);
    /// Loads "<dir>/<base><suffix>.png" and ".xml" and registers it under `base`.
    static platform::Status loadAtlas(const std::string& dir, const std::string& base, const std::string& suffix);
    /// Every region whose name begins with `name`, in name order, from the
    /// first atlas that has any.
    static std::vector<std::shared_ptr<platform::gpu::Texture>> getGpuAssetTexture(const std::string& name);
    /// A new image of the first region, or a clip at 30 frames a second when
    /// several regions match; null when none does.
    static std::shared_ptr<platform::gpu::Image> getGpuAssetInstance(const std::string& name);
    /// A clip even for a single region; null when none matches.
    static std::shared_ptr<platform::gpu::MovieClip> getGpuClip(const std::string& name, double fps = 30);
    /// A new particle system of that particle name, or null.
    static std::shared_ptr<platform::gpu::ParticleSystem> getOneParticle(const std::string& name);
    static void setParticleMaker(ParticleMaker maker);
    /// Forgets every atlas and the particle maker.
    static void clear();
};

}  // namespace qrx
