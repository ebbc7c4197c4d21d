#pragma once
// Header only: a 30 x 20 white atlas of two frames, a 20 x 10 one named
// `first` above a 30 x 10 one named `second`, registered with the scene art
// under `name`, for the board view's drawing tests.
#include <string>

#include "Game/Classes/EmbeddedArt.h"
#include "platform/gpu/TextureAtlas.h"

namespace qrxtest {

/// False when the atlas could not be made.
inline bool registerTwoFrameAtlas(const std::string& name, const std::string& first, const std::string& second) {
    auto atlas = platform::gpu::TextureAtlas::create(
        platform::gpu::Texture::fromColor(30, 20, 0xFFFFFFFF),
        "<TextureAtlas><SubTexture name=\"" + first + "\" x=\"0\" y=\"0\" width=\"20\" height=\"10\"/>" +
            "<SubTexture name=\"" + second + "\" x=\"0\" y=\"10\" width=\"30\" height=\"10\"/></TextureAtlas>");
    if (!atlas) return false;
    qrx::EmbeddedArt::registerAtlas(name, atlas.value());
    return true;
}

}  // namespace qrxtest
