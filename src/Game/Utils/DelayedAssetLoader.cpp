#include "Game/Utils/DelayedAssetLoader.h"

#include "Engine/Classes/Loader.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Init/InitializationManager.h"
#include "Engine/Managers/AssetUrlManager.h"
#include "Engine/Managers/ErrorManager.h"
#include "Engine/Managers/LoadingManager.h"
#include "Game/Utils/UrlTransform.h"
#include "GameConfig.h"
#include "Global.h"
#include "platform/core/ErrorSink.h"
#include "platform/core/Singleton.h"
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
    for (auto& l : m_xmlLoaders) l->close();
}

void DelayedAssetLoader::install(std::shared_ptr<DelayedAssetLoader> loader) {
    static bool registered = false;
    if (!registered) {
        registered = true;
        platform::ProcessState::registerReset([] { slot().reset(); });
    }
    slot() = std::move(loader);
}

DelayedAssetLoader& DelayedAssetLoader::getInstance() {
    if (!slot()) install(std::make_shared<DelayedAssetLoader>());
    return *slot();
}

void DelayedAssetLoader::resetInstance() { slot().reset(); }

bool DelayedAssetLoader::testMode() { return Global::testMode || Global::localDebug; }

bool DelayedAssetLoader::isSafePath(const std::string& path) {
    if (path.empty() || path[0] == '/' || path[0] == '\\') return false;
    if (path.find("://") != std::string::npos || (path.size() > 1 && path[1] == ':')) return false;
    size_t pos = 0;
    while (pos <= path.size()) {
        size_t sep = path.find_first_of("/\\", pos);
        if (sep == std::string::npos) sep = path.size();
        if (sep - pos == 2 && path.compare(pos, 2, "..") == 0) return false;
        pos = sep + 1;
    }
    return true;
}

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

void DelayedAssetLoader::startPreloading(Callback callback) {
    m_preloadCallback = std::move(callback);
    m_count = static_cast<int>(m_assetsToPreload.size());
    m_count_others = 0;
    startPreloadingUrls(m_assetsToPreload, engine::LoadingManager::PRIORITY_NORMAL);
}

void DelayedAssetLoader::startPreloadingUrls(const std::vector<DelayedEntry>& list, int priority) {
    std::weak_ptr<bool> alive = m_alive;
    for (const auto& e : list) {
        if (e.name.empty() && e.url.empty()) continue;
        if (!isSafePath(e.url)) {
            engine::ErrorManager::addError("Refused delayed asset path: " + e.url);
            platform::callLater([this, alive] {
                if (!alive.expired()) countDown();
            });
            continue;
        }
        const std::string url = entryUrl(e);
        if (m_cache.count(e.name) || m_cache_xml.count(e.name) || m_listeners.count(url)) {
            // Already here or on its way through get(): it counts as arrived.
            platform::callLater([this, alive] {
                if (!alive.expired()) countDown();
            });
            continue;
        }
        m_listeners[url];
        auto handler = [this](const std::string& n, const std::string& u, bool ok, const DelayedAsset& d,
                              const platform::Bytes* x) { onPreloaded(n, u, ok, d, x); };
        if (isXmlUrl(url)) {
            if (testMode()) startLoadingXml(e.name, url, handler);
        } else {
            startLoading(e.name, url, priority, handler);
        }
    }
}

void DelayedAssetLoader::startLoading(const std::string& name, const std::string& url, int priority, Handler handler) {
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
    platform::URLLoader* raw = loader.get();
    auto shared = std::make_shared<Handler>(std::move(handler));
    auto done = [this, raw, name, url, shared](bool ok) {
        platform::Bytes bytes = ok ? raw->bytes() : platform::Bytes();
        for (auto it = m_xmlLoaders.begin(); it != m_xmlLoaders.end(); ++it)
            if (it->get() == raw) {
                auto old = *it;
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
    engine::ErrorManager::addError("Failed to load delayed asset: " + url);
}

bool DelayedAssetLoader::onAssetLoaded(const std::string& name, const std::string& url, bool ok,
                                       const DelayedAsset& data, const platform::Bytes* xmlBytes) {
    if (!ok) {
        reportFailure(url);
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
        m_cache_xml[name] = doc.value();
        auto waiting = std::move(m_xmlListeners[url]);
        m_xmlListeners.erase(url);
        for (auto& cb : waiting) platform::ErrorSink::guard("DelayedAssetLoader", [&] { cb(doc.value(), url); });
    } else {
        if (xmlBytes) stored.bytes = std::make_shared<platform::Bytes>(*xmlBytes);
        m_cache[name] = stored;
    }
    auto waiting = std::move(m_listeners[url]);
    m_listeners.erase(url);
    for (auto& cb : waiting)
        if (cb) platform::ErrorSink::guard("DelayedAssetLoader", [&] { cb(stored, url); });
    if (auto* init = engine::InitializationManager::getInstance()) {
        platform::ProgressEvent p(platform::ProgressEvent::PROGRESS, 1, 1);
        init->dispatchEvent(p);
    }
    return true;
}

void DelayedAssetLoader::onPreloaded(const std::string& name, const std::string& url, bool ok, const DelayedAsset& data,
                                     const platform::Bytes* xmlBytes) {
    onAssetLoaded(name, url, ok, data, xmlBytes);
    countDown();
}

void DelayedAssetLoader::countDown() {
    --m_count;
    if (m_count <= 0 && m_count_others <= 0) {
        m_count = 0;
        complete();
    }
}

void DelayedAssetLoader::complete() {
    if (m_preloadCallback) {
        auto cb = m_preloadCallback;
        cb();
    }
}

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
    const bool loading = m_listeners.count(url) != 0;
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
        std::weak_ptr<platform::Sprite> weak = holder;
        get(name, baseUrl(e), [weak](const DelayedAsset& a, const std::string&) {
            auto h = weak.lock();
            if (h && a.display) h->addChild(a.display);
        });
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
        if (isSafePath(e.url)) getXml(name, e.url);
        return nullptr;
    }
    return nullptr;
}

bool DelayedAssetLoader::isAssetLoaded(const std::string& name) const {
    return m_cache.count(name) || m_cache_xml.count(name);
}

void DelayedAssetLoader::deleteCachedAsset(const std::string& name) { m_cache.erase(name); }

}  // namespace qrx
