#pragma once
#include <memory>

#include "platform/gpu/Quad.h"
#include "platform/gpu/Texture.h"

namespace platform::gpu {

/// A quad showing a texture (or sub-texture), tinted by its colour
/// (0xFFFFFF: untinted). Sized to the texture's frame.
class Image : public Quad {
public:
    explicit Image(std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& texture() const { return m_texture; }
    /// Replaces the texture; the size stays until readjustSize().
    void setTexture(std::shared_ptr<Texture> t);
    /// Takes the size of the current texture.
    void readjustSize();
    bool smoothing() const { return m_smoothing; }
    void setSmoothing(bool s) { setDrawnValue(m_smoothing, s); }
    void render(Painter& painter) override;

protected:
    /// Draws the texture with its right edge cut at `maxWidth` (own units).
    void drawTexture(Painter& painter, double maxWidth);

private:
    std::shared_ptr<Texture> m_texture;
    bool m_smoothing = true;
};

}  // namespace platform::gpu
