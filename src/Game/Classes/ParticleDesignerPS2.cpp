/*
 * Builds a particle system from document text and a texture, falling back to a definition with
 * room for no particles.
 */
#include "Game/Classes/ParticleDesignerPS2.h"

namespace qrx {

namespace {
platform::gpu::ParticleDefinition definitionOf(const std::string* pex,
                                               const std::shared_ptr<platform::gpu::Texture>& texture) {
    if (pex && texture) {
        if (auto parsed = platform::gpu::ParticleDefinition::parse(*pex)) return parsed.value();
    }
    platform::gpu::ParticleDefinition empty;
    empty.maxParticles = 0;
    return empty;
}
}  // namespace

ParticleDesignerPS2::ParticleDesignerPS2(const std::string* pex, std::shared_ptr<platform::gpu::Texture> texture)
    : platform::gpu::ParticleSystem(definitionOf(pex, texture), texture) {
    // Parsed a second time because the fallback handed to the base class does not reveal whether
    // the first parse worked.
    m_hasDefinition = pex && texture && platform::gpu::ParticleDefinition::parse(*pex).ok();
}

}  // namespace qrx
