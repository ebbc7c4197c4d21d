#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Bytes.h"
#include "platform/codec/Xml.h"
#include "platform/core/Hook.h"

namespace platform {
class ZipReader;
class DisplayObject;
class DisplayObjectContainer;
class Event;
class URLLoader;
}  // namespace platform

namespace qrx {

/// One entry of a delayed-loading list: a cache key and an asset path.
struct DelayedEntry {
    std::string name;
    std::string url;
};

/// What the loader keeps for an image entry: the loaded display object, or
/// (compressed GPU textures) the raw bytes.
struct DelayedAsset {
    std::shared_ptr<platform::DisplayObject> display;
    std::shared_ptr<platform::Bytes> bytes;
    explicit operator bool() const { return display || bytes; }
};

/// Loads the art the first screen does not need (atlas images and their
/// XML descriptions), keeps it by entry name and tells its phase's caller
/// when every counted entry has arrived or failed. Failures are reported
/// ("Failed to load delayed asset: " + URL) and still count, so a phase
/// always completes. Entry paths that are absolute or climb with ".." are
/// refused the same way.
class DelayedAssetLoader {
public:
    using Callback = std::function<void()>;
    using AssetCallback = std::function<void(const DelayedAsset&, const std::string& url)>;
    using XmlCallback = std::function<void(const platform::Xml::Document&, const std::string& url)>;

    static inline const std::string BACKGROUND_ASSETS = "BACKGROUND_ASSETS";
    static inline const std::string GRID_TEXTURE_ASSETS = "GRID_TEXTURE_ASSETS";
    static inline const std::string GRID_TEXTURE_ASSETS_RGB = "GRID_TEXTURE_ASSETS_RGB";
    static inline const std::string GRID_TEXTURE_ASSETS_ALPHA = "GRID_TEXTURE_ASSETS_ALPHA";
    static inline const std::string UI_TEXTURE_ASSETS = "UI_TEXTURE_ASSETS";
    static inline const std::string EFFECT_TEXTURE_ASSETS = "EFFECT_TEXTURE_ASSETS";
    static inline const std::string EFFECT_TEXTURE_NOHA_ASSETS = "EFFECT_TEXTURE_NOHA_ASSETS";
    static inline const std::string TEXTS_ASSETS = "TEXTS_ASSETS";
    static inline const std::string LAVA_STONE_ASSETS = "LAVA_STONE_ASSETS";
    static inline const std::string SHRINK_EFFECT_ASSETS = "SHRINK_EFFECT_ASSETS";
    static inline const std::string ALL_IN_ONE_ASSETS = "ALL_IN_ONE_ASSETS";
    static inline const std::string ALL_IN_ONE_ASSETS_RGB = "ALL_IN_ONE_ASSETS_RGB";
    static inline const std::string ALL_IN_ONE_ASSETS_ALPHA = "ALL_IN_ONE_ASSETS_ALPHA";
    static inline const std::string ALL_IN_ONE_NOHA_ASSETS = "ALL_IN_ONE_NOHA_ASSETS";
    static inline const std::string ALL_IN_ONE_NOHA_ASSETS_RGB = "ALL_IN_ONE_NOHA_ASSETS_RGB";
    static inline const std::string ALL_IN_ONE_NOHA_ASSETS_ALPHA = "ALL_IN_ONE_NOHA_ASSETS_ALPHA";
    static inline const std::string EXTRA_EFFECT_NOHA_ASSETS = "EXTRA_EFFECT_NOHA_ASSETS";
    /// The browser edition's atlas-description archive.
    static inline const std::string XML_ZIP_PATH = "assets/textures/textureXmls.zip";
    /// The extension of art package files (their content is data only).
    static inline const std::string PACKAGE_EXTENSION = ".fqx";
    static inline const std::string POWERUP_BUNDLE = "assets/bundles/PowerupBundle";
    static inline const std::string SOUND_BUNDLE_FTUE = "assets/bundles/SoundBundle_FTUE";
    static inline const std::string SOUND_BUNDLE = "assets/bundles/SoundBundle";
    using PackageHook = platform::Hook<void(const std::shared_ptr<platform::DisplayObject>&)>;
    /// Browser edition: where loaded packages go (the play scene's power-up
    /// art, the sound catalogue); the start-up code wires these.
    static PackageHook& onPowerupPackage();
    static PackageHook& onSoundPackage();
    /// Whether the logged-in player is new (the "user" blob's is_new flag);
    /// without it the player counts as new.
    static platform::Hook<bool()>& isNewPlayer();
    /// Entry names loaded in three parts by the split file loader (none).
    static const std::vector<std::string>& TEXTURES_LOADED_SPLITTED();

    DelayedAssetLoader();
    virtual ~DelayedAssetLoader();

    /// The last constructed loader; makes a base loader when there is none.
    static DelayedAssetLoader& getInstance();
    static void resetInstance();
    /// Makes `loader` the process's loader (what a construction does).
    static void install(std::shared_ptr<DelayedAssetLoader> loader);

    virtual void startPreloading(Callback callback = {});
    virtual void startPreloadingUrls(const std::vector<DelayedEntry>& list, int priority = 0);
    /// Loads the full sound package; with `preloading` it counts toward the phase.
    void startLoadingSpecialAssets(bool preloading);
    /// Optimized mode: merges the colour and alpha halves of the split
    /// atlases into their "_TEXTURE" images. A pair with a half missing is
    /// reported and skipped.
    void mergeBackingAlpha();
    bool get(const std::string& name, const std::string& url, AssetCallback callback = {});
    bool getXml(const std::string& name, const std::string& url, XmlCallback callback = {});
    /// The cached object, or an empty container filled once `get` brings it, or null.
    DelayedAsset getAsset(const std::string& name);
    platform::Xml::Document getXmlAsset(const std::string& name);
    /// What has arrived under the entry name, without starting a load (empty otherwise).
    DelayedAsset cachedAsset(const std::string& name) const;
    platform::Xml::Document cachedXmlAsset(const std::string& name) const;
    bool isAssetLoaded(const std::string& name) const;
    void deleteCachedAsset(const std::string& name);
    void complete();

    int textureCount() const { return m_count; }
    int packageCount() const { return m_count_others; }
    const std::vector<DelayedEntry>& assetsToPreload() const { return m_assetsToPreload; }
    /// Whether a configured path may be loaded (relative, no "..").
    static bool isSafePath(const std::string& path);

protected:
    using Handler = std::function<void(const std::string& name, const std::string& url, bool ok,
                                       const DelayedAsset& data, const platform::Bytes* xmlBytes)>;
    virtual std::string entryUrl(const DelayedEntry& e) const;
    /// Test mode, or outside test mode the index/split rule, without the
    /// compressed-texture rewrite or the screen transform.
    std::string baseUrl(const DelayedEntry& e) const;
    virtual bool isXmlUrl(const std::string& url) const { return url.find("xml") != std::string::npos; }
    void startLoading(const std::string& name, const std::string& url, int priority, Handler handler);
    void startLoadingXml(const std::string& name, const std::string& url, Handler handler);
    void onPreloaded(const std::string& name, const std::string& url, bool ok, const DelayedAsset& data,
                     const platform::Bytes* xmlBytes);
    /// Takes a load in; false when it brought nothing usable.
    virtual bool onAssetLoaded(const std::string& name, const std::string& url, bool ok, const DelayedAsset& data,
                               const platform::Bytes* xmlBytes);
    virtual void reportFailure(const std::string& url);
    /// Starts a phase: its callback and what it waits for.
    void beginPhase(Callback callback, int textures, int packages);
    /// One texture item (an entry or the archive) is in.
    void countDown(const std::string& tag = "onPreloaded");
    /// One package is in.
    void packageDone(const std::string& tag);
    /// Completes the phase once both counts are zero.
    void finishStep(const std::string& tag);
    /// Whether an entry counts toward the phase (outside test mode the
    /// descriptions come from the archive instead).
    bool countsTowardPhase(const std::string& url) const { return testMode() || !isXmlUrl(url); }
    void loadPackage(const std::string& path, const PackageHook& hook, std::function<void()> done);
    std::string packageUrl(const std::string& path) const;
    void startLoadingXmlZip();
    void onTextureXmlZipInit(const platform::ZipReader& zip);
    void raiseProgress();
    static void countStep(const std::string& what, const std::string& tag = "");
    static void consoleLine(const std::string& text);
    static bool testMode();

    std::vector<DelayedEntry> m_assetsToPreload;
    std::map<std::string, DelayedAsset> m_cache;
    std::map<std::string, platform::Xml::Document> m_cache_xml;
    std::map<std::string, std::vector<AssetCallback>> m_listeners;
    std::map<std::string, std::vector<XmlCallback>> m_xmlListeners;
    int m_count = 0;
    int m_count_others = 0;
    Callback m_preloadCallback;
    bool m_phaseDone = false;
    std::string m_xmlZipFile;
    std::shared_ptr<platform::URLLoader> m_zipLoader;
    std::vector<std::shared_ptr<platform::URLLoader>> m_xmlLoaders;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace qrx
