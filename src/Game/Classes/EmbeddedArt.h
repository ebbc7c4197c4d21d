#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gpu/Geometry.h"

namespace platform {
class BitmapData;
class DisplayObject;
namespace gpu {
class Image;
class MovieClip;
class ParticleSystem;
class Texture;
class TextureAtlas;
}  // namespace gpu
}  // namespace platform

namespace qrx {

class AssetEmbeds;
class ParticleDesignerPS2;

/// The art registry: embedded pictures by asset name, GPU images and clips
/// by texture-name prefix from the registered atlases, particle systems by
/// particle name, cached user pictures, and the font names. All static.
/// Lookups never throw: missing art is null.
class EmbeddedArt {
public:
    using Frames = std::vector<std::shared_ptr<platform::gpu::Texture>>;
    using Callback = std::function<void()>;
    using PictureCallback = std::function<void(std::shared_ptr<platform::DisplayObject>, const std::string& userId)>;
    using Give = std::function<void(std::shared_ptr<platform::DisplayObject>)>;

    /// User pictures larger than this (either side) or heavier are refused.
    static constexpr int MAX_USER_PICTURE_SIDE = 1024;
    static constexpr uint64_t MAX_USER_PICTURE_BYTES = 4ull * 1024 * 1024;

    static inline std::optional<std::string> BITMAP_FONT_NAME;
    static inline std::string NUMBER_FONT_NAME;
    static inline std::string TEXT_FONT_NAME;
    /// The tables getAssetInstance searches, first to last.
    static std::vector<std::shared_ptr<const AssetEmbeds>>& assetsClass();
    /// Whether a user picture may be loaded from `url`: the picture rule
    /// (https, or http to this machine); anything else is refused unloaded.
    static bool isPictureUrl(const std::string& url);

    static void init(Callback callback = {});
    static void initBitmapFont();
    static void initTexture(const std::string& atlasName);
    static const Frames* getGpuAssetTexture(const std::string& name);
    /// An image of the single region, or a clip of several; null when none matches.
    static std::shared_ptr<platform::gpu::Image> getGpuAssetInstance(
        const std::string& name, std::optional<platform::gpu::Rectangle> region = std::nullopt, double fps = 30);
    /// A clip of every region beginning with `name`, even a single one; null when none does.
    static std::shared_ptr<platform::gpu::MovieClip> getGpuClip(const std::string& name, double fps = 30);
    static std::shared_ptr<ParticleDesignerPS2> getOneParticle(const std::string& name);
    using ParticleMaker = std::function<std::shared_ptr<platform::gpu::ParticleSystem>(const std::string& name)>;
    /// Where the effect pools get their particle systems: the installed
    /// maker, else the registry's own (getOneParticle).
    static std::shared_ptr<platform::gpu::ParticleSystem> makeParticle(const std::string& name);
    /// Replaces the registry's particle systems for the effect pools (none: the registry's own).
    static void setParticleMaker(ParticleMaker maker);
    /// Registers the definition document and texture of a particle system by name.
    static void registerParticle(const std::string& name, std::shared_ptr<std::string> pex,
                                 std::shared_ptr<platform::BitmapData> texture);
    /// Registers an atlas made elsewhere under `atlasName` (after the ones
    /// registered so far; a second registration of the name is ignored).
    static void registerAtlas(const std::string& atlasName, std::shared_ptr<platform::gpu::TextureAtlas> atlas);
    static std::shared_ptr<platform::DisplayObject> getAssetInstance(const std::string& name);
    static void loadUserPicture(const std::string& userId, PictureCallback callback = {}, const std::string& url = "");
    /// A picture the package itself ships for `userId` (the game's own
    /// characters), by its asset path: a plain path inside the package, and
    /// listed in the asset index where the build has one; else the default.
    static void loadPackagePicture(const std::string& userId, const std::string& path, PictureCallback callback);
    static std::string getTextureName(const std::string& atlas) { return atlas + "_TEXTURE"; }
    static std::string getXMLName(const std::string& atlas) { return atlas + "_XML"; }
    static std::shared_ptr<platform::gpu::Image> getImageFormEmbed(const platform::BitmapData& bitmap);

    static bool isRegistered(const std::string& atlasName);
    static size_t atlasCount();
    static void resetAll();

protected:
    /// Loads a picture by URL (size-checked, PNG or JPEG), cached per user;
    /// the default picture on any failure.
    static void fetchPicture(const std::string& userId, const std::string& url, const Give& give);
    /// Loads the particle definitions file by file; `done` runs once, after
    /// every file arrived or failed.
    static void loadParticleFiles(Callback done);
    /// Browser edition outside test mode: the particle files from one
    /// archive ("assets/particles.zip"); every particle part counts, so
    /// `done` always runs once.
    static void loadParticleArchive(Callback done);
    static inline const std::string PARTICLE_ZIP_FILE = "assets/particles.zip";
    static void ensureAtlasList();
};

/// The phone's registry start: the background atlas, the three embedded
/// bitmap fonts, and the deferred pass that registers the effect atlases one
/// a frame from 3 s after it starts. An atlas whose parts never arrive is
/// given up (and reported) after DEFERRED_FRAME_LIMIT tries, so the pass
/// always ends.
class EmbeddedArt_mobile : public EmbeddedArt {
public:
    static constexpr int64_t DEFERRED_DELAY_MS = 3000;
    static constexpr int DEFERRED_FRAME_LIMIT = 600;

    static void init(Callback callback);
    static void initBitmapFont_Ex();
    static void init_delay(Callback callback = {});
    static void startPostloading_delay(Callback callback = {});
    /// One frame of the deferred pass (the stage's frame event calls it).
    static void onDeferredFrame();
    static bool deferredPassRunning();
};

}  // namespace qrx
