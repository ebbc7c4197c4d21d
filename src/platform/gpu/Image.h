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
    /// The quad drawTexture draws: its place and size in own units and its
    /// texture coordinates.
    struct TextureQuad {
        double x = 0, y = 0, width = 0, height = 0;
        TexCoords uv;
        bool whole = true;  ///< the texture's whole region (uv is its texCoords)
    };
    /// Works out drawTexture's quad; false when nothing shows.
    bool textureQuad(double maxWidth, TextureQuad& out) const;
    /// Draws through the kept quad, working it out again when it is void.
    void drawKept(Painter& painter, double maxWidth);
    /// drawTexture's quad, kept for the size and cut it was worked out for:
    /// most images (and gauges) draw one texture at one size for many
    /// frames. setTexture voids it; a change of size or cut shows in the
    /// compare (textures never change).
    struct Placed {
        bool kept = false;
        double w = 0, h = 0, maxWidth = 0;
        bool shows = false;
        TextureQuad quad;
    };
    Placed m_placed;
};

}  // namespace platform::gpu
