#pragma once
#include <memory>
#include <string>

#include "platform/gpu/ParticleSystem.h"

namespace qrx {

/// The GPU layer's particle system plus the name of the pool it belongs to.
/// Made without a document or a texture it is an empty system with no
/// definition (nothing is emitted).
class ParticleDesignerPS2 : public platform::gpu::ParticleSystem {
public:
    /// Builds from the ".pex" text and the texture when both are given and
    /// the document parses; otherwise an empty system.
    explicit ParticleDesignerPS2(const std::string* pex = nullptr,
                                 std::shared_ptr<platform::gpu::Texture> texture = nullptr);

    bool hasDefinition() const { return m_hasDefinition; }
    const std::string& particleName() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

private:
    std::string m_name;
    bool m_hasDefinition = false;
};

}  // namespace qrx
