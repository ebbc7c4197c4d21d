/*
 * Builds two lists of asset keys and addresses in the constructor and loads them in two phases.
 * The first phase hands the embedded bundles to the hooks and then requests its list. The second
 * copies its own list over the first and makes the same two calls, beginPhase with the entry count
 * and then startPreloadingUrls. entryUrl works out the address of one entry, with a separate
 * texture folder when test mode and the global flag are both on.
 */
#include "Game/Utils/DelayedAssetLoader_mobile.h"

#include "Game/Bundles/PowerupBundle.h"
#include "Game/Bundles/SoundBundle.h"
#include "config/Defines.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "config/UrlTransform.h"

namespace qrx {

namespace {
// Changes the first match only. Without a match the string comes back as it was, which entryUrl
// relies on for entries with another extension.
std::string replaceFirst(std::string s, const std::string& from, const std::string& to) {
    if (auto at = s.find(from); at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}
}  // namespace

DelayedAssetLoader_mobile::DelayedAssetLoader_mobile() {
    GameConfig::USING_OPTIMIZED_ASSETS = false;
    m_assetsToPreload = {{"BACKGROUND_ASSETS_TEXTURE", "assets/textures/bgTexture.png"},
                         {"BACKGROUND_ASSETS_XML", "assets/textures/bgTexture.xml"},
                         {"SCENE_TEXTURE_ASSETS_TEXTURE", "assets/textures/sceneTexture.png"},
                         {"SCENE_TEXTURE_ASSETS_XML", "assets/textures/sceneTexture.xml"}};
    m_delay_assetsToPreload = {{"EFFECT_TEXTURE_NOHA1_ASSETS_TEXTURE", "assets/textures/effectTextureNoHA1.png"},
                               {"EFFECT_TEXTURE_NOHA1_ASSETS_XML", "assets/textures/effectTextureNoHA1.xml"}};
    // The comparison is strict: a ratio of exactly 1.5 leaves the second phase with two entries,
    // anything above it gives six.
    if (Defines::Offset_Ratio > 1.5) {
        m_delay_assetsToPreload.push_back({"GRID_TEXTURE_ASSETS_TEXTURE", "assets/textures/gridTexture.png"});
        m_delay_assetsToPreload.push_back({"GRID_TEXTURE_ASSETS_XML", "assets/textures/gridTexture.xml"});
        m_delay_assetsToPreload.push_back(
            {"EFFECT_TEXTURE_NOHA2_ASSETS_TEXTURE", "assets/textures/effectTextureNoHA2.png"});
        m_delay_assetsToPreload.push_back(
            {"EFFECT_TEXTURE_NOHA2_ASSETS_XML", "assets/textures/effectTextureNoHA2.xml"});
    }
}

std::string DelayedAssetLoader_mobile::entryUrl(const DelayedEntry& e) const {
    std::string url;
    if (testMode() && Global::useAtfTexture) {
        // "assets/textures/bgTexture.png" ends up as "assets/textures_atf/bgTexture.atf" behind
        // the prefix. An ".xml" entry matches neither extension, so it keeps its file name and
        // changes folder only.
        std::string path = e.url.find(".qsci") != std::string::npos ? replaceFirst(e.url, ".qsci", ".atf")
                                                                    : replaceFirst(e.url, ".png", ".atf");
        url = Global::assetPrefix + replaceFirst(path, "/textures/", "/textures_atf/");
    } else {
        url = baseUrl(e);
    }
    return Global::urlTransform ? Global::urlTransform->transFormUrl(url) : url;
}

platform::Hook<void(const PowerupBundle&)>& DelayedAssetLoader_mobile::onPowerupBundle() {
    static platform::Hook<void(const PowerupBundle&)> h{"DelayedAssetLoader_mobile.onPowerupBundle",
                                                        [](const PowerupBundle&) {}};
    return h;
}

platform::Hook<void(const SoundBundle&)>& DelayedAssetLoader_mobile::onSoundBundle() {
    static platform::Hook<void(const SoundBundle&)> h{"DelayedAssetLoader_mobile.onSoundBundle",
                                                      [](const SoundBundle&) {}};
    return h;
}

void DelayedAssetLoader_mobile::startPreloading(Callback callback) {
    beginPhase(std::move(callback), static_cast<int>(m_assetsToPreload.size()), 0);
    // The screen's bundle is made only for a listener: without a maker it throws.
    if (onPowerupBundle().installed()) onPowerupBundle()(*PowerupBundle::forScreen());
    onSoundBundle()(SoundBundle());
    startPreloadingUrls(m_assetsToPreload);
}

void DelayedAssetLoader_mobile::startPreloading_delay(Callback callback) {
    // The copy has to come before beginPhase, which is given the size of m_assetsToPreload. It
    // also discards the first list, so on one object startPreloading must run before this.
    m_assetsToPreload = m_delay_assetsToPreload;
    beginPhase(std::move(callback), static_cast<int>(m_assetsToPreload.size()), 0);
    startPreloadingUrls(m_assetsToPreload);
}

}  // namespace qrx
