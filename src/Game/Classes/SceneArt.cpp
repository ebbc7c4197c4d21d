/*
 * Keeps a process-wide, ordered list of texture atlases and one particle factory, and builds
 * display objects from them. Atlases come in through registerAtlas, directly or from loadAtlas,
 * and the image and clip makers all go through getGpuAssetTexture. The state is shared by all
 * callers and is emptied by clear or a process reset.
 */
#include "Game/Classes/SceneArt.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "platform/core/Singleton.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/MovieClip.h"
#include "platform/gpu/ParticleSystem.h"
#include "platform/gpu/TextureAtlas.h"

namespace qrx {

namespace gpu = platform::gpu;

namespace {
struct State {
    // A vector rather than a map, because registration order decides which atlas answers a lookup.
    std::vector<std::pair<std::string, std::shared_ptr<gpu::TextureAtlas>>> atlases;
    SceneArt::ParticleMaker particles;
};
State& state() {
    static State s;
    static const platform::ProcessResetHook resetHook([] { state() = State(); });
    return s;
}
bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}
}  // namespace

void SceneArt::registerAtlas(const std::string& name, std::shared_ptr<gpu::TextureAtlas> atlas) {
    for (auto& [n, a] : state().atlases)
        if (n == name) {
            // Replacing in place keeps the atlas's position, and so its search priority.
            a = std::move(atlas);
            return;
        }
    state().atlases.emplace_back(name, std::move(atlas));
}

bool SceneArt::hasAtlas(const std::string& name) {
    for (auto& [n, a] : state().atlases)
        if (n == name) return true;
    return false;
}

// Registers only after both files were read and parsed, so a failure leaves an atlas already held
// under this name untouched. The suffix is not part of the name: loading the same base with
// another suffix replaces the first one.
platform::Status SceneArt::loadAtlas(const std::string& dir, const std::string& base, const std::string& suffix) {
    std::string png, xml;
    const std::string stem = dir + "/" + base + suffix;
    if (!readFile(stem + ".png", png) || !readFile(stem + ".xml", xml))
        return platform::Status::fail("cannot read atlas " + stem);
    auto tex = gpu::Texture::fromPng(png);
    if (!tex.ok()) return platform::Status(tex.error());
    auto atlas = gpu::TextureAtlas::create(tex.value(), xml);
    if (!atlas.ok()) return platform::Status(atlas.error());
    registerAtlas(base, atlas.value());
    return {};
}

std::vector<std::shared_ptr<gpu::Texture>> SceneArt::getGpuAssetTexture(const std::string& name) {
    // An empty prefix would match every region, so it is answered with nothing.
    if (name.empty()) return {};
    for (auto& [n, a] : state().atlases) {
        auto list = a->getTextures(name);
        // The first atlas with a match ends the search; frames are not merged across atlases.
        if (!list.empty()) return list;
    }
    return {};
}

std::shared_ptr<gpu::Image> SceneArt::getGpuAssetInstance(const std::string& name) {
    auto list = getGpuAssetTexture(name);
    if (list.empty()) return nullptr;
    if (list.size() == 1) return std::make_shared<gpu::Image>(list.front());
    return std::make_shared<gpu::MovieClip>(list, 30);
}

std::shared_ptr<gpu::MovieClip> SceneArt::getGpuClip(const std::string& name, double fps) {
    auto list = getGpuAssetTexture(name);
    if (list.empty()) return nullptr;
    return std::make_shared<gpu::MovieClip>(list, fps);
}

std::shared_ptr<gpu::ParticleSystem> SceneArt::getOneParticle(const std::string& name) {
    auto& m = state().particles;
    // Without a maker the result is null, as for an unknown name, so callers need to check it.
    return m ? m(name) : nullptr;
}

void SceneArt::setParticleMaker(ParticleMaker maker) { state().particles = std::move(maker); }

void SceneArt::clear() { state() = State(); }

}  // namespace qrx
