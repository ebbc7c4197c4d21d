/*
 * Loads images, XML descriptions and art packages in the background, caches images and
 * descriptions by entry name, and runs one callback when a phase is over. startPreloading() sets
 * two counters, one for textures and one for packages, and then starts the loads; each counted
 * item lowers its counter whether it succeeded or failed, and finishStep() ends the phase when
 * neither is above zero. Outside a phase, get() and getXml() serve from the caches or start a
 * load. Both routes meet in onAssetLoaded(), which fills the caches and calls the waiting
 * listeners, and both use m_listeners, keyed by URL, to mark loads in flight.
 */
#include "Game/Utils/DelayedAssetLoader.h"

#include "Engine/Classes/Loader.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Init/InitializationManager.h"
#include "Engine/Managers/AssetUrlManager.h"
#include "Engine/Managers/ErrorManager.h"
#include "Engine/Managers/LoadingManager.h"
#include "Engine/Managers/StatsManager.h"
#include "Game/Managers/ErrorManager.h"
#include "Game/Utils/AlphaMergeKernel.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "config/UrlTransform.h"
#include "platform/codec/ZipReader.h"
#include "platform/core/ConfinedPath.h"
#include "platform/core/ErrorSink.h"
#include "platform/core/Singleton.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/net/URLLoader.h"
#include "platform/time/Scheduler.h"

namespace qrx {

using platform::Event;

namespace {
std::shared_ptr<DelayedAssetLoader>& slot() {
    static std::shared_ptr<DelayedAssetLoader> s;
    return s;
}
// Changes the first match only and returns the string untouched when there is none.
std::string replaceFirst(std::string s, const std::string& from, const std::string& to) {
    if (auto at = s.find(from); at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}
}  // namespace

const std::vector<std::string>& DelayedAssetLoader::TEXTURES_LOADED_SPLITTED() {
    static const std::vector<std::string> none;
    return none;
}

DelayedAssetLoader::DelayedAssetLoader() {
    for (const auto& a : GameConfig::getDelayedLoadingAssets()) m_assetsToPreload.push_back({a.name, a.url});
}

DelayedAssetLoader::~DelayedAssetLoader() {
    *m_alive = false;
    // The handlers of the XML loaders hold a bare this, so the loaders are closed while the object
    // still exists.
    for (auto& l : m_xmlLoaders) l->close();
    if (m_zipLoader) m_zipLoader->close();
}

void DelayedAssetLoader::install(std::shared_ptr<DelayedAssetLoader> loader) {
    // A function-local static, so the reset hook is registered once, on the first install, however
    // often the loader is replaced.
    static const platform::ProcessResetHook resetHook([] { slot().reset(); });
    slot() = std::move(loader);
}

DelayedAssetLoader& DelayedAssetLoader::getInstance() {
    if (!slot()) install(std::make_shared<DelayedAssetLoader>());
    return *slot();
}

void DelayedAssetLoader::resetInstance() { slot().reset(); }

bool DelayedAssetLoader::testMode() { return Global::unhashedAssets(); }

bool DelayedAssetLoader::isSafePath(const std::string& path) { return platform::isConfinedFile(path); }

// Test mode goes first and bypasses the index: "a/b.qsci" becomes the asset prefix followed by
// "a/b.png". Otherwise the URL index translates the path, and without an index the path is used as
// configured.
std::string DelayedAssetLoader::baseUrl(const DelayedEntry& e) const {
    if (testMode()) return Global::assetPrefix + replaceFirst(e.url, ".qsci", ".png");
    const auto& split = TEXTURES_LOADED_SPLITTED();
    if (std::find(split.begin(), split.end(), e.name) != split.end()) return e.url;
    if (auto* m = engine::AssetUrlManager::instance()) return m->lookUpUrl(e.url, "DelayedAssetLoader");
    return e.url;
}

std::string DelayedAssetLoader::entryUrl(const DelayedEntry& e) const {
    const std::string url = baseUrl(e);
    return Global::urlTransform ? Global::urlTransform->transFormUrl(url) : url;
}

// Must run before the loads of the phase start, because each finished item lowers these counters.
// Clearing m_phaseDone lets finishStep() fire again for the new phase.
void DelayedAssetLoader::beginPhase(Callback callback, int textures, int packages) {
    m_preloadCallback = std::move(callback);
    m_count = textures;
    m_count_others = packages;
    m_phaseDone = false;
}

DelayedAssetLoader::PackageHook& DelayedAssetLoader::onPowerupPackage() {
    static PackageHook h{"DelayedAssetLoader.onPowerupPackage", [](const std::shared_ptr<platform::DisplayObject>&) {}};
    return h;
}

DelayedAssetLoader::PackageHook& DelayedAssetLoader::onSoundPackage() {
    static PackageHook h{"DelayedAssetLoader.onSoundPackage", [](const std::shared_ptr<platform::DisplayObject>&) {}};
    return h;
}

platform::Hook<bool()>& DelayedAssetLoader::isNewPlayer() {
    static platform::Hook<bool()> h{"DelayedAssetLoader.isNewPlayer", [] { return true; }};
    return h;
}

void DelayedAssetLoader::startPreloading(Callback callback) {
    // The browser edition's one phase: three packages, the list, and outside
    // test mode the description archive in place of the list's descriptions.
    // The texture count is what will actually arrive (each image entry, and
    // the archive), so a list of another shape than one image and one
    // description per atlas still completes.
    const bool test = testMode();
    // Outside test mode the description archive counts as one texture item, however many
    // descriptions it holds.
    int textures = test ? 0 : 1;
    // This filter has to agree with startPreloadingUrls(), which skips blank entries and counts by
    // the same countsTowardPhase() test. An entry counted here but never counted down would leave
    // the phase open.
    for (const auto& e : m_assetsToPreload)
        if (!(e.name.empty() && e.url.empty()) && countsTowardPhase(e.url)) ++textures;
    const bool returning = !isNewPlayer()();
    // For example, outside test mode a list of two images and two descriptions gives 1 + 2 = 3
    // textures. A returning player waits for three packages, a new one for two, since the full
    // sound package is then not requested.
    beginPhase(std::move(callback), textures, returning ? 3 : 2);
    consoleLine("Loading---------- delayed assets: " + std::to_string(textures) + " textures, " +
                std::to_string(m_count_others) + " packages");
    // The callbacks keep only a weak reference to m_alive, which expires with the loader, so a
    // package that ends later does not touch a destroyed object.
    std::weak_ptr<bool> alive = m_alive;
    loadPackage(POWERUP_BUNDLE, onPowerupPackage(), [this, alive] {
        if (!alive.expired()) packageDone("powerUpBundle");
    });
    loadPackage(SOUND_BUNDLE_FTUE, onSoundPackage(), [this, alive] {
        if (!alive.expired()) packageDone("ftueSoundBundle");
    });
    if (returning)
        startLoadingSpecialAssets(true);
    else
        countStep("SoundBundleLoaded");
    if (!test) startLoadingXmlZip();
    startPreloadingUrls(m_assetsToPreload, engine::LoadingManager::PRIORITY_NORMAL);
}

void DelayedAssetLoader::startLoadingSpecialAssets(bool preloading) {
    std::weak_ptr<bool> alive = m_alive;
    // Without preloading the package is still loaded and handed to the hook, but no counter
    // changes, as no phase is waiting for it.
    loadPackage(SOUND_BUNDLE, onSoundPackage(), [this, alive, preloading] {
        if (!alive.expired() && preloading) packageDone("soundBundle");
    });
}

// The extension is added before the index is asked, so the lookup key is the full file name, such
// as "assets/bundles/SoundBundle.fqx".
std::string DelayedAssetLoader::packageUrl(const std::string& path) const {
    std::string file = path + PACKAGE_EXTENSION;
    if (testMode()) return Global::assetPrefix + file;
    if (auto* m = engine::AssetUrlManager::instance()) return m->lookUpUrl(file, "DelayedAssetLoader");
    return file;
}

void DelayedAssetLoader::loadPackage(const std::string& path, const PackageHook& hook, std::function<void()> done) {
    // A package is art as data (symbols, bitmaps, sounds): it is registered,
    // never run. A failed one counts without registering anything.
    auto shared = std::make_shared<std::function<void()>>(std::move(done));
    const std::string url = packageUrl(path);
    // The hook is captured by reference and used when the load ends. This works because
    // onPowerupPackage() and onSoundPackage() return function-local statics; a temporary hook
    // passed here would dangle.
    engine::LoadingManager::getInstance().load(
        url,
        [this, shared, &hook, url](Event& e) {
            raiseProgress();
            auto* info = dynamic_cast<engine::LoaderInfo*>(e.target());
            // Without content the hook is skipped, yet the package still counts as done below.
            if (info && info->content())
                platform::ErrorSink::guard("DelayedAssetLoader", [&] { hook(info->content()); });
            consoleLine("Loading---------- package in: " + url);
            (*shared)();
        },
        engine::LoadingManager::PRIORITY_NORMAL,
        [shared, url](Event&) {
            consoleLine("Loading---------- package failed: " + url);
            (*shared)();
        });
}

void DelayedAssetLoader::startLoadingXmlZip() {
    m_xmlZipFile = XML_ZIP_PATH;
    if (auto* m = engine::AssetUrlManager::instance()) m_xmlZipFile = m->lookUpUrl(XML_ZIP_PATH, "DelayedAssetLoader");
    if (m_zipLoader) m_zipLoader->close();
    m_zipLoader = std::make_shared<platform::URLLoader>();
    m_zipLoader->dataFormat = platform::URLLoaderDataFormat::BINARY;
    // The raw pointer serves only as an identity: done() compares it with the current m_zipLoader
    // to ignore events from a loader that has since been replaced.
    platform::URLLoader* raw = m_zipLoader.get();
    std::weak_ptr<bool> alive = m_alive;
    auto done = [this, alive, raw](bool ok) {
        if (alive.expired() || m_zipLoader.get() != raw) return;
        // Moving the loader out empties m_zipLoader, so a second event from the same loader fails
        // the identity test and the archive is counted once.
        auto loader = std::move(m_zipLoader);
        loader->removeAllEventListeners();
        // This code runs inside one of the loader's own events. The empty deferred call holds a
        // reference so that the loader is not destroyed under its caller.
        platform::callLater([loader] {});
        if (!ok) {
            reportFailure(m_xmlZipFile);
        } else if (auto zip = platform::ZipReader::open(loader->bytes()); !zip) {
            // Includes archives naming a member absolutely or with "..".
            engine::ErrorManager::addError("Refused description archive " + m_xmlZipFile + ": " + zip.error().message);
        } else {
            // onTextureXmlZipInit() counts the archive down itself, hence the return; falling
            // through to the call below would count it twice.
            onTextureXmlZipInit(zip.value());
            return;
        }
        countDown("textureXmlZip");
    };
    m_zipLoader->addEventListener(Event::COMPLETE, [done](Event&) { done(true); });
    m_zipLoader->addEventListener(platform::ErrorEvent::IO_ERROR, [done](Event&) { done(false); });
    m_zipLoader->addEventListener(platform::ErrorEvent::SECURITY_ERROR, [done](Event&) { done(false); });
    m_zipLoader->load(platform::URLRequest(m_xmlZipFile));
}

void DelayedAssetLoader::onTextureXmlZipInit(const platform::ZipReader& zip) {
    if (!zip.entries().empty()) {
        for (const auto& e : m_assetsToPreload) {
            // The archive member is looked up by the entry's configured path, not by its
            // translated URL, while the parsed result is cached under the entry's name. Entries
            // that are not in the archive are passed over.
            if (e.url.find("xml") == std::string::npos || !isSafePath(e.url) || !zip.contains(e.url)) continue;
            auto bytes = zip.read(e.url);
            if (!bytes) {
                engine::ErrorManager::addError("Failed to read " + e.url + " from " + m_xmlZipFile + ": " +
                                               bytes.error().message);
                continue;
            }
            auto doc = platform::Xml::parse(bytes.value());
            // A description that does not parse is left out of the cache and the loop goes on with
            // the next one.
            if (doc) m_cache_xml[e.name] = doc.value();
        }
    }
    consoleLine("Loading---------- description archive in: " + m_xmlZipFile);
    // Reached for an empty archive and after unreadable members too, so the archive's share of the
    // phase is always settled.
    countDown("textureXmlZip");
}

void DelayedAssetLoader::mergeBackingAlpha() {
    struct Pair {
        const std::string* rgb;
        const std::string* alpha;
        const std::string* base;
    };
    // The rendering mode picks which all-in-one atlas is merged; the grid atlas is merged in both
    // modes.
    const bool hardware = Global::gameMode == Global::GAME_MODE_HARDWARE;
    const Pair pairs[] = {
        hardware ? Pair{&ALL_IN_ONE_ASSETS_RGB, &ALL_IN_ONE_ASSETS_ALPHA, &ALL_IN_ONE_ASSETS}
                 : Pair{&ALL_IN_ONE_NOHA_ASSETS_RGB, &ALL_IN_ONE_NOHA_ASSETS_ALPHA, &ALL_IN_ONE_NOHA_ASSETS},
        Pair{&GRID_TEXTURE_ASSETS_RGB, &GRID_TEXTURE_ASSETS_ALPHA, &GRID_TEXTURE_ASSETS},
    };
    // Removes the half from the cache as it hands out its pixels, so the two source images do not
    // stay there beside the merged one. It gives null when the entry is absent or is not a bitmap.
    auto take = [this](const std::string& name) -> std::shared_ptr<platform::BitmapData> {
        auto it = m_cache.find(name);
        if (it == m_cache.end()) return nullptr;
        auto bmp = std::dynamic_pointer_cast<platform::Bitmap>(it->second.display);
        m_cache.erase(it);
        return bmp ? bmp->bitmapData() : nullptr;
    };
    for (const Pair& p : pairs) {
        auto rgb = take(*p.rgb);
        // Both halves are taken before the check, so when one is missing the other has left the
        // cache as well.
        auto alpha = take(*p.alpha);
        if (!rgb || !alpha) {
            engine::ErrorManager::addError("Cannot merge the alpha of " + *p.base + ": a half is missing");
            continue;
        }
        DelayedAsset merged;
        merged.display = std::make_shared<platform::Bitmap>(AlphaMergeKernel::merge(*rgb, *alpha));
        // The suffix is added to the base name, so the grid atlas is found under
        // "GRID_TEXTURE_ASSETS_TEXTURE".
        m_cache[*p.base + "_TEXTURE"] = merged;
    }
}

void DelayedAssetLoader::raiseProgress() {
    if (auto* init = engine::InitializationManager::getInstance()) {
        platform::ProgressEvent p(platform::ProgressEvent::PROGRESS, 1, 1);
        init->dispatchEvent(p);
    }
}

void DelayedAssetLoader::countStep(const std::string& what, const std::string& tag) {
    engine::StatsManager::getInstance().count("loadingSteps_DelayedAssetLoader", what, tag);
}

void DelayedAssetLoader::consoleLine(const std::string& text) {
    engine::GlobalEngine::log(std::string("DelayedAssetLoader"), text);
}

// Each entry takes one of three ways: refused, already present or in flight, or loaded now.
// Counted entries lower m_count once on each of them.
void DelayedAssetLoader::startPreloadingUrls(const std::vector<DelayedEntry>& list, int priority) {
    std::weak_ptr<bool> alive = m_alive;
    for (const auto& e : list) {
        if (e.name.empty() && e.url.empty()) continue;
        const bool counted = countsTowardPhase(e.url);
        if (!isSafePath(e.url)) {
            engine::ErrorManager::addError("Refused delayed asset path: " + e.url);
            if (counted)
                platform::callLater([this, alive] {
                    if (!alive.expired()) countDown();
                });
            continue;
        }
        const std::string url = entryUrl(e);
        // The caches are keyed by entry name but m_listeners by the final URL, so both keys are
        // checked to avoid loading the same thing twice.
        if (m_cache.count(e.name) || m_cache_xml.count(e.name) || m_listeners.count(url)) {
            // Already here or on its way through get(): it counts as arrived.
            if (counted)
                platform::callLater([this, alive] {
                    if (!alive.expired()) countDown();
                });
            continue;
        }
        auto handler = [this](const std::string& n, const std::string& u, bool ok, const DelayedAsset& d,
                              const platform::Bytes* x) { onPreloaded(n, u, ok, d, x); };
        if (isXmlUrl(url)) {
            if (!testMode()) continue;  // from the archive
            // Indexing creates an empty listener list on purpose: its presence marks the URL as in
            // flight, so a later getXml() for it joins this load instead of starting another.
            m_listeners[url];
            startLoadingXml(e.name, url, handler);
        } else {
            m_listeners[url];
            startLoading(e.name, url, priority, handler);
        }
    }
}

void DelayedAssetLoader::startLoading(const std::string& name, const std::string& url, int priority, Handler handler) {
    // The success and failure callbacks share one handler through this pointer.
    auto shared = std::make_shared<Handler>(std::move(handler));
    engine::LoadingManager::getInstance().load(
        url,
        [name, url, shared](Event& e) {
            auto* info = dynamic_cast<engine::LoaderInfo*>(e.target());
            DelayedAsset a;
            if (info) a.display = info->content();
            (*shared)(name, url, static_cast<bool>(a), a, nullptr);
        },
        priority, [name, url, shared](Event&) { (*shared)(name, url, false, DelayedAsset(), nullptr); });
}

void DelayedAssetLoader::startLoadingXml(const std::string& name, const std::string& url, Handler handler) {
    auto loader = std::make_shared<platform::URLLoader>();
    loader->dataFormat = platform::URLLoaderDataFormat::BINARY;
    m_xmlLoaders.push_back(loader);
    // The listeners capture a raw pointer because a shared one would make the loader own itself
    // through its own listeners. m_xmlLoaders keeps it alive until it finishes.
    platform::URLLoader* raw = loader.get();
    auto shared = std::make_shared<Handler>(std::move(handler));
    auto done = [this, raw, name, url, shared](bool ok) {
        // The bytes are copied out before the loader is dropped from the list, as the handler
        // needs them afterwards.
        platform::Bytes bytes = ok ? raw->bytes() : platform::Bytes();
        for (auto it = m_xmlLoaders.begin(); it != m_xmlLoaders.end(); ++it)
            if (it->get() == raw) {
                auto old = *it;
                // Erasing invalidates the iterator, so the loop must end right after the loader is
                // released.
                m_xmlLoaders.erase(it);
                old->removeAllEventListeners();
                platform::callLater([old] {});
                break;
            }
        (*shared)(name, url, ok, DelayedAsset(), ok ? &bytes : nullptr);
    };
    loader->addEventListener(Event::COMPLETE, [done](Event&) { done(true); });
    loader->addEventListener(platform::ErrorEvent::IO_ERROR, [done](Event&) { done(false); });
    loader->addEventListener(platform::ErrorEvent::SECURITY_ERROR, [done](Event&) { done(false); });
    loader->load(platform::URLRequest(url));
}

void DelayedAssetLoader::reportFailure(const std::string& url) {
    // The same message goes to two separate error managers, the engine's and the one this
    // namespace sees.
    engine::ErrorManager::addError("Failed to load delayed asset: " + url);
    ErrorManager::addError("Failed to load delayed asset: " + url);
}

// Shared end point of preloads and single requests. It does not touch the phase counters;
// onPreloaded() does that for entries of a phase.
bool DelayedAssetLoader::onAssetLoaded(const std::string& name, const std::string& url, bool ok,
                                       const DelayedAsset& data, const platform::Bytes* xmlBytes) {
    if (!ok) {
        reportFailure(url);
        // Removing the URL ends its in-flight state, so a later request starts a new load.
        // Callbacks waiting for the failed one are dropped without being called.
        m_listeners.erase(url);
        m_xmlListeners.erase(url);
        return false;
    }
    DelayedAsset stored = data;
    if (xmlBytes && url.find("xml") != std::string::npos) {
        auto doc = platform::Xml::parse(*xmlBytes);
        if (!doc) {
            m_listeners.erase(url);
            m_xmlListeners.erase(url);
            return false;
        }
        // Cached before the callbacks run, so a callback that asks for the same name gets the
        // document at once.
        m_cache_xml[name] = doc.value();
        // The list is moved out and erased first, because a callback may register again for this
        // URL and would otherwise change the vector being walked.
        auto waiting = std::move(m_xmlListeners[url]);
        m_xmlListeners.erase(url);
        for (auto& cb : waiting) platform::ErrorSink::guard("DelayedAssetLoader", [&] { cb(doc.value(), url); });
    } else {
        // Bytes that arrive under a URL without "xml" in it are kept raw in the image cache.
        if (xmlBytes) stored.bytes = std::make_shared<platform::Bytes>(*xmlBytes);
        m_cache[name] = stored;
    }
    auto waiting = std::move(m_listeners[url]);
    m_listeners.erase(url);
    for (auto& cb : waiting)
        if (cb) platform::ErrorSink::guard("DelayedAssetLoader", [&] { cb(stored, url); });
    raiseProgress();
    return true;
}

void DelayedAssetLoader::onPreloaded(const std::string& name, const std::string& url, bool ok, const DelayedAsset& data,
                                     const platform::Bytes* xmlBytes) {
    // The result is ignored on purpose: a failed entry must count down like a loaded one, or the
    // phase would never end.
    onAssetLoaded(name, url, ok, data, xmlBytes);
    countStep(name);
    consoleLine("Loading---------- entry in: " + name);
    countDown();
}

void DelayedAssetLoader::countDown(const std::string& tag) {
    --m_count;
    // Runs before finishStep() so that the completion callback already finds the merged images.
    // The test for exactly zero keeps a further countdown, to -1, from merging again.
    if (m_count == 0 && GameConfig::USING_OPTIMIZED_ASSETS) mergeBackingAlpha();
    finishStep(tag);
}

void DelayedAssetLoader::packageDone(const std::string& tag) {
    --m_count_others;
    finishStep(tag);
}

void DelayedAssetLoader::finishStep(const std::string& tag) {
    // With no textures left and one package pending this returns; the last packageDone() then gets
    // through. m_phaseDone stops any later step from completing the same phase twice.
    if (m_phaseDone || m_count > 0 || m_count_others > 0) return;
    m_count = std::max(m_count, 0);
    m_count_others = std::max(m_count_others, 0);
    // Set before complete(), since the callback may begin a new phase, whose cleared flag must not
    // be overwritten afterwards.
    m_phaseDone = true;
    countStep("AllAssetsLoaded", tag);
    consoleLine("Loading---------- phase complete (" + tag + ")");
    complete();
}

void DelayedAssetLoader::complete() {
    if (m_preloadCallback) {
        // Called through a copy because the callback may start another phase and so replace
        // m_preloadCallback while it is running.
        auto cb = m_preloadCallback;
        cb();
    }
}

// Returns true only on a cache hit, in which case the callback has already run. False means that
// the URL was empty, answered at once with an empty asset, or that a load is under way.
bool DelayedAssetLoader::get(const std::string& name, const std::string& url, AssetCallback callback) {
    if (url.empty()) {
        if (callback) callback(DelayedAsset(), url);
        return false;
    }
    if (auto it = m_cache.find(name); it != m_cache.end()) {
        if (callback) callback(it->second, url);
        return true;
    }
    auto existing = m_listeners.find(url);
    if (existing != m_listeners.end()) {
        existing->second.push_back(std::move(callback));
        return false;
    }
    // Registered before the load starts, so that the listener is in place whenever the result
    // comes. An empty callback may be stored too; onAssetLoaded() checks for that.
    m_listeners[url].push_back(std::move(callback));
    startLoading(name, url, engine::LoadingManager::PRIORITY_LOW,
                 [this](const std::string& n, const std::string& u, bool ok, const DelayedAsset& d,
                        const platform::Bytes* x) { onAssetLoaded(n, u, ok, d, x); });
    return false;
}

bool DelayedAssetLoader::getXml(const std::string& name, const std::string& url, XmlCallback callback) {
    if (url.empty()) {
        if (callback) callback(nullptr, url);
        return false;
    }
    if (auto it = m_cache_xml.find(name); it != m_cache_xml.end()) {
        if (callback) callback(it->second, url);
        return true;
    }
    // m_listeners marks loads in flight for descriptions as well, while the callbacks themselves
    // wait in m_xmlListeners.
    const bool loading = m_listeners.count(url) != 0;
    // Empty callbacks are not stored, which matters because onAssetLoaded() calls the XML
    // listeners without testing them.
    if (callback) m_xmlListeners[url].push_back(std::move(callback));
    if (!loading) {
        m_listeners[url];
        startLoadingXml(name, url,
                        [this](const std::string& n, const std::string& u, bool ok, const DelayedAsset& d,
                               const platform::Bytes* x) { onAssetLoaded(n, u, ok, d, x); });
    }
    return false;
}

DelayedAsset DelayedAssetLoader::getAsset(const std::string& name) {
    if (auto it = m_cache.find(name); it != m_cache.end()) return it->second;
    for (const auto& e : m_assetsToPreload) {
        if (e.name != name) continue;
        if (!isSafePath(e.url)) return {};
        auto holder = std::make_shared<platform::Sprite>();
        // The pending load holds the container weakly, so if the caller discards it before the
        // image arrives, it is freed and the callback does nothing.
        std::weak_ptr<platform::Sprite> weak = holder;
        get(name, baseUrl(e), [weak](const DelayedAsset& a, const std::string&) {
            auto h = weak.lock();
            if (h && a.display) h->addChild(a.display);
        });
        // Returned while the load is still pending: the caller can place the container right away
        // and the image appears in it later.
        DelayedAsset placeholder;
        placeholder.display = holder;
        return placeholder;
    }
    return {};
}

platform::Xml::Document DelayedAssetLoader::getXmlAsset(const std::string& name) {
    if (auto it = m_cache_xml.find(name); it != m_cache_xml.end()) return it->second;
    for (const auto& e : m_assetsToPreload) {
        if (e.name != name) continue;
        // Starts the load but still returns null this time; a later call finds the document in the
        // cache once it has arrived.
        if (isSafePath(e.url)) getXml(name, e.url);
        return nullptr;
    }
    return nullptr;
}

DelayedAsset DelayedAssetLoader::cachedAsset(const std::string& name) const {
    auto it = m_cache.find(name);
    return it == m_cache.end() ? DelayedAsset() : it->second;
}

platform::Xml::Document DelayedAssetLoader::cachedXmlAsset(const std::string& name) const {
    auto it = m_cache_xml.find(name);
    return it == m_cache_xml.end() ? nullptr : it->second;
}

bool DelayedAssetLoader::isAssetLoaded(const std::string& name) const {
    return m_cache.count(name) || m_cache_xml.count(name);
}

// Drops only the image side; a description cached under the same name stays, and isAssetLoaded()
// then still reports true for it.
void DelayedAssetLoader::deleteCachedAsset(const std::string& name) { m_cache.erase(name); }

}  // namespace qrx
