/*
 * Turns loaded game art into what the screen draws: images, clips, bitmap fonts, particle systems
 * and user pictures. Atlases enter one shared list once their image and description are both in
 * the loader's cache, and lookups by name search that list and remember hits and misses. Particle
 * files arrive singly or in one archive and are kept as content, from which systems are built on
 * demand. The phone registers its first atlases in init() and the rest in a delayed pass that
 * tries one per frame. All of this lives in one state that resetAll() empties.
 */
#include "Game/Classes/EmbeddedArt.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>
#include <sstream>

#include "Engine/Classes/Loader.h"
#include "Engine/Classes/URLResourceLoader.h"
#include "Engine/Managers/AssetUrlManager.h"
#include "Engine/Managers/ErrorManager.h"
#include "Engine/Managers/LoadingManager.h"
#include "Game/Classes/AssetEmbeds.h"
#include "Game/Classes/ParticleConfig.h"
#include "Game/Classes/ParticleContent.h"
#include "Game/Classes/ParticleDesignerPS2.h"
#include "Game/Utils/DelayedAssetLoader.h"
#include "Game/Utils/DelayedAssetLoader_mobile.h"
#include "config/Defines.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "platform/codec/Uri.h"
#include "platform/codec/ZipReader.h"
#include "platform/core/ConfinedPath.h"
#include "platform/core/Singleton.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Font.h"
#include "platform/display/FontFace.h"
#include "platform/display/Stage.h"
#include "platform/gpu/BitmapFont.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/MovieClip.h"
#include "platform/gpu/TextField.h"
#include "platform/gpu/TextureAtlas.h"
#include "platform/io/File.h"
#include "platform/net/URLLoader.h"
#include "platform/net/UrlRules.h"
#include "platform/time/Scheduler.h"

namespace qrx {

using platform::gpu::Texture;
using platform::gpu::TextureAtlas;

namespace {
struct State {
    std::vector<std::shared_ptr<const AssetEmbeds>> assetsClass = {AssetEmbeds::web()};
    // Unset means that no list was begun; an empty list means that it was begun but no atlas is in
    // yet. ensureAtlasList() acts in the first case alone.
    std::optional<std::vector<std::shared_ptr<TextureAtlas>>> atlases;
    std::map<std::string, bool> registered;
    std::set<std::string> unusable;  // both parts arrived but built no atlas
    std::map<std::string, EmbeddedArt::Frames> textures;
    /// Names no atlas had, with the atlas list they were looked for in: its
    /// length and last atlas (atlases are only ever appended, and neither
    /// they nor the found frames change once registered). The effect pools
    /// ask for clips of kinds without art on every pop.
    struct Miss {
        size_t atlases;
        const TextureAtlas* last;
        bool operator==(const Miss&) const = default;
    };
    std::map<std::string, Miss, std::less<>> missing;
    std::map<std::string, std::shared_ptr<Texture>> particleTextures;
    std::map<std::string, ParticleContent> particles;
    std::map<std::string, std::shared_ptr<platform::BitmapData>> userPictures;
    // Deferred pass of the phone.
    std::vector<std::string> textList;
    size_t textureLoadCount = 0;
    int framesOnCurrent = 0;
    EmbeddedArt::Callback delayedComplete;
    bool deferredRunning = false;
    uint64_t delayTimer = 0;
    uint64_t frameInterval = 0;
    platform::ScopedConnection frameConn;
    std::vector<std::shared_ptr<platform::URLLoader>> particleLoads;
    EmbeddedArt::ParticleMaker particleMaker;
};
State& st() {
    static State s;
    static const platform::ProcessResetHook resetHook([] { EmbeddedArt::resetAll(); });
    return s;
}

std::shared_ptr<Texture> textureOf(const platform::BitmapData& bd) {
    // The decoded atlas stays in the loader's store: the texture shares its
    // pixels instead of holding a second copy.
    return Texture::fromPixels(bd.width(), bd.height(), bd.sharedPixels());
}

// Encoded bytes take precedence and are decoded as PNG. Otherwise the asset has to be a bitmap
// with pixels. Anything else, like a failed decode, gives null, which initTexture() treats as an
// unusable atlas.
std::shared_ptr<Texture> textureOf(const DelayedAsset& a) {
    if (a.bytes) {
        auto t = Texture::fromPng(std::string(a.bytes->begin(), a.bytes->end()));
        return t ? t.value() : nullptr;
    }
    auto bmp = std::dynamic_pointer_cast<platform::Bitmap>(a.display);
    if (!bmp || !bmp->bitmapData()) return nullptr;
    return textureOf(*bmp->bitmapData());
}
}  // namespace

std::vector<std::shared_ptr<const AssetEmbeds>>& EmbeddedArt::assetsClass() { return st().assetsClass; }

// Closes running loads and stops timers while their handles are still known, because the new state
// forgets them. The font names are static members outside the state and have to be cleared on
// their own.
void EmbeddedArt::resetAll() {
    State& s = st();
    for (auto& l : s.particleLoads) l->close();
    if (s.delayTimer) platform::clearTimeout(s.delayTimer);
    if (s.frameInterval) platform::clearTimeout(s.frameInterval);
    s = State();
    BITMAP_FONT_NAME.reset();
    NUMBER_FONT_NAME.clear();
    TEXT_FONT_NAME.clear();
}

// The tables are asked in order and the first one with the name wins, so a table earlier in the
// list overrides a later one.
std::shared_ptr<platform::DisplayObject> EmbeddedArt::getAssetInstance(const std::string& name) {
    for (auto& table : st().assetsClass)
        if (table && table->has(name)) return table->create(name);
    return nullptr;
}

bool EmbeddedArt::isRegistered(const std::string& atlasName) { return st().registered.count(atlasName) != 0; }
size_t EmbeddedArt::atlasCount() { return st().atlases ? st().atlases->size() : 0; }

// Can be called again and again, as the deferred pass does each frame: it returns early when the
// atlas is registered, when a part is still on its way and when the parts have already proved
// unusable.
void EmbeddedArt::initTexture(const std::string& name) {
    State& s = st();
    if (s.registered.count(name)) return;
    // The cache only: the loader's own phases fetch the parts under their
    // real URLs; asking it here would start loads of its own every frame.
    auto& store = DelayedAssetLoader::getInstance();
    DelayedAsset image = store.cachedAsset(getTextureName(name));
    platform::Xml::Document xml = store.cachedXmlAsset(getXMLName(name));
    if (!image || !xml) return;
    if (!s.atlases) s.atlases.emplace();
    if (s.unusable.count(name)) return;
    auto tex = textureOf(image);
    // Built from the description the loader parsed, not from a copy written out and parsed again.
    auto atlas = tex ? TextureAtlas::create(tex, *xml) : platform::Result<std::shared_ptr<TextureAtlas>>::fail("");
    if (!atlas) {
        // Both parts are in but build nothing: reported once, not decoded again.
        s.unusable.insert(name);
        engine::ErrorManager::addError("Atlas unusable: " + name);
        return;
    }
    s.atlases->push_back(atlas.value());
    s.registered[name] = true;
}

// Runs its body once. An atlas whose parts are not cached at that moment is left out here and
// enters the list through a later initTexture() or registerAtlas(). On the phone, init() has begun
// the list before, so these names are not tried there.
void EmbeddedArt::ensureAtlasList() {
    State& s = st();
    if (s.atlases) return;
    s.atlases.emplace();
    std::vector<std::string> names;
    // The rendering mode decides which effect atlases are wanted; the shared ones are the same for
    // both modes.
    const bool hw = Global::gameMode == Global::GAME_MODE_HARDWARE;
    if (GameConfig::USING_OPTIMIZED_ASSETS) {
        names = {"GRID_TEXTURE_ASSETS", "LAVA_STONE_ASSETS", "SHRINK_EFFECT_ASSETS", "TEXTS_ASSETS"};
        if (hw)
            names.push_back("ALL_IN_ONE_ASSETS");
        else
            names.insert(names.end(), {"ALL_IN_ONE_NOHA_ASSETS", "EXTRA_EFFECT_NOHA_ASSETS"});
    } else {
        names = {"BACKGROUND_ASSETS", "GRID_TEXTURE_ASSETS",  "UI_TEXTURE_ASSETS",
                 "LAVA_STONE_ASSETS", "SHRINK_EFFECT_ASSETS", "TEXTS_ASSETS"};
        names.push_back(hw ? "EFFECT_TEXTURE_ASSETS" : "EFFECT_TEXTURE_NOHA_ASSETS");
    }
    for (auto& n : names) initTexture(n);
}

// Has three results: null while no atlas is registered, a pointer to an empty list when the
// atlases lack the name, and otherwise the frames. The pointer leads into a map whose entries do
// not move when others are added, so it holds until the state is reset.
const EmbeddedArt::Frames* EmbeddedArt::getGpuAssetTexture(const std::string& name) {
    ensureAtlasList();
    State& s = st();
    if (auto it = s.textures.find(name); it != s.textures.end()) return &it->second;
    if (s.atlases->empty()) return nullptr;
    static const Frames empty;
    // A miss counts just for the list it was found with. If a name was missed with three atlases
    // and a fourth is registered, the sizes differ and the search runs again.
    const State::Miss now{s.atlases->size(), s.atlases->back().get()};
    if (auto it = s.missing.find(name); it != s.missing.end() && it->second == now) return &empty;
    for (auto& atlas : *s.atlases) {
        auto frames = atlas->getTextures(name);
        // The first atlas in registration order wins, and the stored hit means that a later atlas
        // with the same name does not replace it.
        if (!frames.empty()) return &(s.textures[name] = std::move(frames));
    }
    s.missing.insert_or_assign(name, now);
    return &empty;
}

// One frame gives a plain image, several give a clip that plays at `fps`. The region cuts a part
// out of a single frame and has no effect on a clip.
std::shared_ptr<platform::gpu::Image> EmbeddedArt::getGpuAssetInstance(const std::string& name,
                                                                       std::optional<platform::gpu::Rectangle> region,
                                                                       double fps) {
    const Frames* frames = getGpuAssetTexture(name);
    if (!frames || frames->empty()) return nullptr;
    if (frames->size() == 1) {
        auto tex = region ? Texture::fromTexture(frames->front(), *region) : frames->front();
        auto img = std::make_shared<platform::gpu::Image>(tex);
        img->setSmoothing(false);
        return img;
    }
    auto clip = std::make_shared<platform::gpu::MovieClip>(*frames, fps);
    clip->setSmoothing(false);
    return clip;
}

// Differs from getGpuAssetInstance() in that a single frame also becomes a clip, for callers that
// need a clip's methods.
std::shared_ptr<platform::gpu::MovieClip> EmbeddedArt::getGpuClip(const std::string& name, double fps) {
    const Frames* frames = getGpuAssetTexture(name);
    if (!frames || frames->empty()) return nullptr;
    auto clip = std::make_shared<platform::gpu::MovieClip>(*frames, fps);
    clip->setSmoothing(false);
    return clip;
}

std::shared_ptr<platform::gpu::ParticleSystem> EmbeddedArt::makeParticle(const std::string& name) {
    // An installed maker replaces the normal construction completely, even where it returns null.
    if (auto& m = st().particleMaker) return m(name);
    return getOneParticle(name);
}

void EmbeddedArt::setParticleMaker(ParticleMaker maker) { st().particleMaker = std::move(maker); }

void EmbeddedArt::registerParticle(const std::string& name, std::shared_ptr<std::string> pex,
                                   std::shared_ptr<platform::BitmapData> texture) {
    ParticleContent& c = st().particles[name];
    c.setXml(std::move(pex));
    c.setTexture(std::move(texture));
    // The texture made from the former picture has to go, or getOneParticle() would keep using it
    // with the new description.
    st().particleTextures.erase(name);
}

void EmbeddedArt::registerAtlas(const std::string& atlasName, std::shared_ptr<TextureAtlas> atlas) {
    State& s = st();
    // The first atlas under a name stays. Frames already handed out came from it, and a second one
    // would be a duplicate in the search list.
    if (!atlas || s.registered.count(atlasName)) return;
    if (!s.atlases) s.atlases.emplace();
    s.atlases->push_back(std::move(atlas));
    s.registered[atlasName] = true;
}

std::shared_ptr<platform::gpu::Image> EmbeddedArt::getImageFormEmbed(const platform::BitmapData& bitmap) {
    return std::make_shared<platform::gpu::Image>(textureOf(bitmap));
}

// Needs both the font description and the frame "number_font". The description is cleared only
// after the font is registered, so a call that comes before the atlas has arrived can be repeated.
void EmbeddedArt::initBitmapFont() {
    pugi::xml_node cfg = GameConfig::bitmapFontConfig();
    if (!cfg) return;
    const Frames* frames = getGpuAssetTexture("number_font");
    if (!frames || frames->empty()) return;
    std::ostringstream text;
    cfg.print(text);
    auto font = platform::gpu::BitmapFont::create(frames->front(), text.str());
    if (!font) return;
    BITMAP_FONT_NAME = font.value()->name();
    platform::gpu::TextField::registerBitmapFont(font.value());
    GameConfig::clearBitmapFontConfig();
}

// Builds a new system at each call, while systems of one name share a texture. Returns null until
// both the description and the picture are in.
std::shared_ptr<ParticleDesignerPS2> EmbeddedArt::getOneParticle(const std::string& name) {
    State& s = st();
    auto it = s.particles.find(name);
    if (it == s.particles.end() || !it->second.complete()) return nullptr;
    // Creates an empty entry at the first request and fills it below; later requests find the
    // texture there.
    auto& tex = s.particleTextures[name];
    if (!tex) tex = textureOf(*it->second.texture());
    auto ps = std::make_shared<ParticleDesignerPS2>(it->second.xml().get(), tex);
    ps->setName(name);
    return ps;
}

void EmbeddedArt::loadParticleFiles(Callback done) {
    // Both chains share one counter; every file counts whether it arrived or
    // not, so the completion always comes.
    const auto& list = ParticleConfig::particleSettings();
    // Each setting has a description and a picture: three settings give a count of 6, and the
    // sixth arrival runs the callback.
    auto remaining = std::make_shared<int>(static_cast<int>(list.size()) * 2);
    auto finish = std::make_shared<Callback>(std::move(done));
    if (*remaining == 0) {
        if (*finish) (*finish)();
        return;
    }
    auto arrived = [remaining, finish] {
        if (--*remaining == 0 && *finish) (*finish)();
    };
    using Step = std::function<void(size_t)>;
    // Loads one kind of file in list order, each load starting when the one before has ended. The
    // descriptions and the pictures form two such chains that run side by side.
    auto chain = [arrived](bool images) {
        // The step holds itself only weakly; the load under way keeps it alive
        // (its listeners hold `next`), so the chain is freed once it ends.
        auto first = std::make_shared<Step>();
        *first = [weakStep = std::weak_ptr<Step>(first), arrived, images](size_t i) {
            auto step = weakStep.lock();
            if (!step) return;
            const auto& l = ParticleConfig::particleSettings();
            // The end of the chain. The callback does not depend on this point, as the shared
            // counter has already seen each file.
            if (i >= l.size()) return;
            const ParticleAttribute a = l[i];
            auto loader = std::make_shared<platform::URLLoader>();
            loader->dataFormat = platform::URLLoaderDataFormat::BINARY;
            // The list keeps the loader alive during the load and lets resetAll() close it.
            st().particleLoads.push_back(loader);
            platform::URLLoader* raw = loader.get();
            auto next = [step, arrived, i, raw, a, images](bool ok) {
                auto& loads = st().particleLoads;
                for (auto it = loads.begin(); it != loads.end(); ++it)
                    if (it->get() == raw) {
                        auto old = *it;
                        loads.erase(it);
                        // Drops the listeners, so that a further event of this loader cannot count
                        // the file twice or start the next step again.
                        old->removeAllEventListeners();
                        // The empty call holds the last reference until later, because the loader
                        // is still sending the event that led here and must outlive it.
                        platform::callLater([old] {});
                        break;
                    }
                // The entry is created even when the load failed. It then stays incomplete, and
                // getOneParticle() answers null for it.
                ParticleContent& c = st().particles[a.name];
                if (!ok) {
                    engine::ErrorManager::addError(images ? a.url : a.pex, 5);
                } else if (images) {
                    if (auto bd = platform::BitmapData::decode(raw->bytes())) c.setTexture(bd.value());
                } else {
                    c.setXml(std::make_shared<std::string>(raw->data()));
                }
                // A failed file counts as well, so one broken file costs its own particle and not
                // the whole start-up.
                arrived();
                (*step)(i + 1);
            };
            loader->addEventListener(platform::Event::COMPLETE, [next](platform::Event&) { next(true); });
            loader->addEventListener(platform::ErrorEvent::IO_ERROR, [next](platform::Event&) { next(false); });
            loader->addEventListener(platform::ErrorEvent::SECURITY_ERROR, [next](platform::Event&) { next(false); });
            loader->load(platform::URLRequest(images ? a.url : a.pex));
        };
        (*first)(0);
    };
    chain(false);
    chain(true);
}

// Software rendering and an empty particle list have nothing to load and report at once, so the
// callback can run before this returns. Otherwise the build decides between single files and the
// archive.
void EmbeddedArt::init(Callback callback) {
    if (Global::gameMode != Global::GAME_MODE_HARDWARE || ParticleConfig::particleSettings().empty()) {
        if (callback) callback();
        return;
    }
    if (Global::unhashedAssets())
        loadParticleFiles(std::move(callback));
    else
        loadParticleArchive(std::move(callback));
}

void EmbeddedArt::loadParticleArchive(Callback done) {
    std::string url = PARTICLE_ZIP_FILE;
    // The asset index may know the archive under another address; without an index the plain name
    // is used.
    if (auto* m = engine::AssetUrlManager::instance()) url = m->lookUpUrl(PARTICLE_ZIP_FILE, "EmbeddedArt");
    auto loader = std::make_shared<platform::URLLoader>();
    loader->dataFormat = platform::URLLoaderDataFormat::BINARY;
    st().particleLoads.push_back(loader);
    platform::URLLoader* raw = loader.get();
    auto finish = std::make_shared<Callback>(std::move(done));
    // Handles success and failure alike. The loader's place in the list shows whether the load is
    // still wanted: it is taken out before anything else, so a second event finds nothing and
    // stops.
    auto arrived = [raw, url, finish](bool ok) {
        std::shared_ptr<platform::URLLoader> keep;
        auto& loads = st().particleLoads;
        for (auto it = loads.begin(); it != loads.end(); ++it)
            if (it->get() == raw) {
                keep = *it;
                loads.erase(it);
                break;
            }
        // After a reset the list is empty, so neither the content nor the callback of the old
        // session is touched.
        if (!keep) return;  // cleared meanwhile
        keep->removeAllEventListeners();
        // Keeps the loader alive beyond its own event, as in the chains of single files.
        platform::callLater([keep] {});
        if (!ok) {
            engine::ErrorManager::addError(url, 5);
        } else if (auto zip = platform::ZipReader::open(keep->bytes()); !zip) {
            // An archive naming a member absolutely or with ".." is refused whole.
            engine::ErrorManager::addError("Refused particle archive " + url + ": " + zip.error().message);
        } else {
            for (const ParticleAttribute& a : ParticleConfig::particleSettings()) {
                // Picture and description are read independently: if one is absent, the error is
                // reported, the other is still stored and the next particle follows.
                ParticleContent& c = st().particles[a.name];
                auto image = zip.value().read(a.url);
                if (image) {
                    if (auto bd = platform::BitmapData::decode(image.value())) c.setTexture(bd.value());
                } else {
                    engine::ErrorManager::addError(a.url, 5);
                }
                auto pex = zip.value().read(a.pex);
                if (pex)
                    c.setXml(std::make_shared<std::string>(pex.value().begin(), pex.value().end()));
                else
                    engine::ErrorManager::addError(a.pex, 5);
            }
        }
        // Reached after a failed load and a refused archive too; the game then goes on without
        // these particles.
        if (*finish) (*finish)();
    };
    loader->addEventListener(platform::Event::COMPLETE, [arrived](platform::Event&) { arrived(true); });
    loader->addEventListener(platform::ErrorEvent::IO_ERROR, [arrived](platform::Event&) { arrived(false); });
    loader->addEventListener(platform::ErrorEvent::SECURITY_ERROR, [arrived](platform::Event&) { arrived(false); });
    loader->load(platform::URLRequest(url));
}

namespace {
/// Hands a picture to `callback` once, with the user's id.
EmbeddedArt::Give onceFor(EmbeddedArt::PictureCallback callback, const std::string& userId) {
    // Copies of the returned function share this one callback, so the success, fault and exception
    // paths can each hold a copy and still deliver a single picture.
    auto cb = std::make_shared<EmbeddedArt::PictureCallback>(std::move(callback));
    return [cb, userId](std::shared_ptr<platform::DisplayObject> picture) {
        // Taken out before the call, so that a callback which leads back here finds nothing left
        // to run.
        auto fn = std::move(*cb);
        *cb = nullptr;
        if (fn) fn(std::move(picture), userId);
    };
}
/// A picture loaded before for the user, given at once.
bool givenFromCache(const std::string& userId, const EmbeddedArt::Give& give) {
    auto it = st().userPictures.find(userId);
    if (it == st().userPictures.end()) return false;
    give(std::make_shared<platform::Bitmap>(it->second, platform::PixelSnapping::AUTO, true));
    return true;
}
}  // namespace

// Checks in order: an empty id gives the icon, a known picture comes from the cache, and only then
// is the address looked at. A missing or refused address also gives the icon, so the callback gets
// an answer on each of these paths.
void EmbeddedArt::loadUserPicture(const std::string& userId, PictureCallback callback, const std::string& url) {
    const Give give = onceFor(std::move(callback), userId);
    if (userId.empty()) {
        give(getAssetInstance("npcIcon"));
        return;
    }
    if (givenFromCache(userId, give)) return;
    // Without an address (no social layer knows one by id) the stand-in icon shows.
    const std::string& pictureUrl = url;
    if (pictureUrl.empty()) {
        give(getAssetInstance("npcIcon"));
        return;
    }
    if (!isPictureUrl(pictureUrl)) {
        engine::ErrorManager::addError("Refused user picture for " + userId + ": not an https or loopback URL");
        give(getAssetInstance("npcIcon"));
        return;
    }
    fetchPicture(userId, pictureUrl, give);
}

// Shares the cache with loadUserPicture(), so a picture already held for this id is given without
// a look at the path.
void EmbeddedArt::loadPackagePicture(const std::string& userId, const std::string& path, PictureCallback callback) {
    const Give give = onceFor(std::move(callback), userId);
    if (givenFromCache(userId, give)) return;
    // The package's own file: a plain path inside it, and one the asset index
    // lists where the build has one.
    const auto plain = platform::confinedRelativePath(path);
    auto* index = engine::AssetUrlManager::current();
    const bool hashed = !Global::unhashedAssets() && index && index->hasIndex();
    // The path must already be in its confined form: one that would have to be changed to fit is
    // refused, not corrected. The index is asked only in hashed builds that have one.
    if (path.empty() || !plain || *plain != path || (hashed && !index->hasEntry(path))) {
        engine::ErrorManager::addError("Refused package picture for " + userId + ": " + path);
        give(getAssetInstance("npcIcon"));
        return;
    }
    fetchPicture(userId, Global::getURL(path), give);
}

// Ends in either the decoded picture or the icon. Just the decoded picture enters the cache, so
// after a failure the next request tries again.
void EmbeddedArt::fetchPicture(const std::string& userId, const std::string& pictureUrl, const Give& give) {
    // Loaded as bytes and decoded here: the weight and the header's size are
    // checked before any pixel memory is taken, and only PNG or JPEG decodes.
    engine::LoadOptions o;
    o.priority = engine::LoadingManager::PRIORITY_HIGH;
    o.resourceLoaderClass = engine::ResourceLoader::classOf<engine::URLResourceLoader>();
    o.completeCallback = [give, userId](platform::Event& e, const engine::ResourceLoader::Stats&) {
        auto* binary = dynamic_cast<engine::BinaryLoader*>(e.target());
        const std::string* data = binary ? &binary->data() : nullptr;
        platform::Result<std::shared_ptr<platform::BitmapData>> bmp =
            platform::Result<std::shared_ptr<platform::BitmapData>>::fail("no data");
        // Data over the byte limit is not decoded; the result then keeps its initial failure and
        // takes the same path as a picture that does not decode.
        if (data && data->size() <= MAX_USER_PICTURE_BYTES)
            bmp = platform::BitmapData::decode(reinterpret_cast<const unsigned char*>(data->data()), data->size(),
                                               MAX_USER_PICTURE_SIDE);
        if (!bmp) {
            engine::ErrorManager::addError("Refused user picture for " + userId);
            give(getAssetInstance("npcIcon"));
            return;
        }
        // Stored before the callback runs, so a request for the same user made from inside it is
        // served from the cache.
        st().userPictures[userId] = bmp.value();
        give(std::make_shared<platform::Bitmap>(bmp.value(), platform::PixelSnapping::AUTO, true));
    };
    o.faultCallback = [give](platform::Event&) { give(getAssetInstance("npcIcon")); };
    try {
        // Starting the load can throw. The icon is given then, and `give` ignores this if the
        // picture was already delivered.
        engine::LoadingManager::getInstance().loadFromUrl(pictureUrl, std::move(o));
    } catch (const std::exception&) {
        give(getAssetInstance("npcIcon"));
    }
}

bool EmbeddedArt::isPictureUrl(const std::string& url) { return platform::isPictureAddress(url); }

// ---- phone ------------------------------------------------------------------

void EmbeddedArt_mobile::initBitmapFont_Ex() {
    // The HUD's clock, score and counters: rasterised from the game's bold
    // face at the pixel size the HUD draws each at on this screen class (the
    // size asked for times the half layout ratio the HUD scales them by), so
    // they are drawn 1:1.
    struct HudFont {
        const char* face;
        double size;  ///< the size the HUD asks of the font
    };
    static constexpr HudFont kHudFonts[] = {{"font01", 36}, {"font02", 28}, {"font03", 36}};
    const double ratio = Defines::Offset_Ratio > 0 ? Defines::Offset_Ratio : 1;
    // The bold face comes first and the CJK face follows in the chain, for characters the first
    // one lacks.
    auto outline = platform::FontFace::chain(
        {platform::Font::fileFace("DejaVuSans-Bold.ttf"), platform::Font::fileFace(platform::Font::CJK_FILE)});
    if (!outline) return;
    bool first = true;
    for (const auto& f : kHudFonts) {
        // At a ratio of 2 the sizes 36 and 28 stay 36 and 28 pixels; at a ratio of 1 they are
        // halved to 18 and 14.
        auto font = platform::gpu::BitmapFont::fromFace(outline, f.size * ratio / 2, f.face);
        if (!font) continue;
        platform::gpu::TextField::registerBitmapFont(font.value());
        // The first font that can be built gives the general name: if "font01" fails, "font02"
        // takes that part.
        if (first) BITMAP_FONT_NAME = font.value()->name();
        first = false;
    }
}

// Registers what is cached now and reports at once. The particle files load in the background with
// no callback of their own, so the caller must not expect them to be ready.
void EmbeddedArt_mobile::init(Callback callback) {
    State& s = st();
    // Begins the list by hand, which keeps ensureAtlasList() from trying its own set of names
    // later.
    s.atlases.emplace();
    initTexture("BACKGROUND_ASSETS");
    // The play scene's own art (rock bands, clock, meteor, fire) comes with
    // the background in the first phase.
    initTexture("SCENE_TEXTURE_ASSETS");
    initBitmapFont_Ex();
    if (Global::gameMode == Global::GAME_MODE_HARDWARE && Global::unhashedAssets()) loadParticleFiles({});
    if (callback) callback();
}

bool EmbeddedArt_mobile::deferredPassRunning() { return st().deferredRunning; }

// Waits before it fills the work list, so the pass does not compete with the first frames. The
// callback is kept in the state until onDeferredFrame() has gone through the list.
void EmbeddedArt_mobile::init_delay(Callback callback) {
    State& s = st();
    s.delayedComplete = std::move(callback);
    s.delayTimer = platform::setTimeout(
        [] {
            State& t = st();
            // The timer has fired, so its handle is forgotten and a reset will not try to stop it.
            t.delayTimer = 0;
            t.textList = {"EFFECT_TEXTURE_NOHA1_ASSETS"};
            // Larger screens get two more atlases: a ratio of 2 makes a list of three, a ratio of
            // 1 leaves the single one.
            if (Defines::Offset_Ratio > 1.5) {
                t.textList.push_back("GRID_TEXTURE_ASSETS");
                t.textList.push_back("EFFECT_TEXTURE_NOHA2_ASSETS");
            }
            t.textureLoadCount = 0;
            t.framesOnCurrent = 0;
            t.deferredRunning = true;
            if (!t.atlases) t.atlases.emplace();
            // The stage's frame event drives the pass; without a stage an interval of 16 ms does,
            // close to 60 steps a second.
            if (Global::stage)
                t.frameConn = Global::stage->addEventListener(platform::Event::ENTER_FRAME,
                                                              [](platform::Event&) { onDeferredFrame(); });
            else
                t.frameInterval = platform::Scheduler::current().setInterval([] { onDeferredFrame(); }, 16);
        },
        DEFERRED_DELAY_MS);
}

// Makes one attempt at one atlas per frame, so no more than one is decoded in a frame. The list
// index moves on when the atlas is registered, found unusable or given up, and the frame after the
// last one ends the pass.
void EmbeddedArt_mobile::onDeferredFrame() {
    State& s = st();
    if (!s.deferredRunning) return;
    if (s.textureLoadCount >= s.textList.size()) {
        // The pass is closed down before the callback runs, so the callback sees it as finished.
        s.deferredRunning = false;
        s.frameConn.disconnect();
        if (s.frameInterval) platform::clearTimeout(s.frameInterval);
        s.frameInterval = 0;
        // Moved out of the state first, which lets the callback start a new delayed pass without
        // its own callback being overwritten.
        auto cb = std::move(s.delayedComplete);
        s.delayedComplete = nullptr;
        if (cb) cb();
        return;
    }
    const std::string& name = s.textList[s.textureLoadCount];
    initTexture(name);
    // An unusable atlas counts as done here, since further frames would not change it.
    if (isRegistered(name) || s.unusable.count(name)) {
        ++s.textureLoadCount;
        s.framesOnCurrent = 0;
    } else if (++s.framesOnCurrent >= DEFERRED_FRAME_LIMIT) {
        engine::ErrorManager::addError("Atlas never arrived: " + name);
        ++s.textureLoadCount;
        s.framesOnCurrent = 0;
    }
}

// Only the phone's loader has a delayed phase. With another loader there is nothing to wait for,
// and the callback runs at once.
void EmbeddedArt_mobile::startPostloading_delay(Callback callback) {
    auto* phone = dynamic_cast<DelayedAssetLoader_mobile*>(&DelayedAssetLoader::getInstance());
    if (!phone) {
        if (callback) callback();
        return;
    }
    phone->startPreloading_delay(std::move(callback));
}

}  // namespace qrx
