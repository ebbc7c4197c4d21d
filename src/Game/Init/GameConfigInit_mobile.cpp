/*
 * Loads the gameplay, achievement and particle configurations without making one wait for another,
 * and ends the action when the last has reported. Each loader's callback goes through part, which
 * raises that document's flag and collects error text; maybeComplete then picks complete or fail.
 * A document stored before execute runs can take the place of a load by URL.
 */
#include "Game/Init/GameConfigInit_mobile.h"

#include "Engine/Managers/AssetUrlManager.h"
#include "config/Global.h"
#include "platform/codec/Xml.h"
#include "platform/io/File.h"
#include "platform/net/NetworkPump.h"

namespace qrx {

namespace {
/// The readers open plain files: a package-relative URL is made absolute
/// under the package the URL loader reads from.
std::string inPackage(const std::string& url) {
    // Empty, absolute and scheme-bearing URLs pass unchanged; "assets/configs/Config.xml" gets the
    // base directory put in front.
    if (url.empty() || url.front() == '/' || url.find("://") != std::string::npos) return url;
    return (platform::NetworkPump::getInstance().baseDirectory() / url).string();
}
}  // namespace

GameConfigInit_mobile::GameConfigInit_mobile() : engine::InitializationAction(ID) {
    addDependency("ContentInit");
    addDependency("ExperimentsInit");
}

void GameConfigInit_mobile::part(bool& flag, const platform::Status& s, const char* what) {
    // A second report for the same document is dropped, so it can neither repeat an error nor end
    // the action twice.
    if (flag) return;
    flag = true;
    if (!s.ok()) m_errors += std::string(m_errors.empty() ? "" : "; ") + what + ": " + s.error().message;
    maybeComplete();
}

void GameConfigInit_mobile::maybeComplete() {
    if (!m_configDone || !m_achievementsDone || !m_particlesDone) return;
    if (m_errors.empty())
        complete();
    else
        fail(m_errors);
}

void GameConfigInit_mobile::execute() {
    const bool hardware = Global::gameMode == Global::GAME_MODE_HARDWARE;
    const std::string prefix = hardware ? Global::assetPrefix : "";
    auto onConfig = [this](const platform::Status& s) { part(m_configDone, s, "gameplay configuration"); };
    auto onAchievements = [this](const platform::Status& s) { part(m_achievementsDone, s, "achievements"); };
    // Set before the loads start: no particle callback comes in this mode, and the last of the
    // other two must find the flag raised.
    if (!hardware) m_particlesDone = true;  // software rendering shows no particles

    if (m_storedGameConfig)
        m_config.loadConfigWithXml(m_storedGameConfig, onConfig);
    else
        m_config.loadConfig(inPackage(prefix + GAME_CONFIG_URL), onConfig);
    if (hardware && m_storedAchievementConfig)
        m_achievements.loadConfigWithXml(*m_storedAchievementConfig, onAchievements);
    else
        m_achievements.loadConfigWithUrl(inPackage(prefix + ACHIEVEMENT_CONFIG_URL), onAchievements);
    if (hardware) {
        std::string url = PARTICLE_CONFIG_URL;
        if (Global::unhashedAssets())
            url = Global::assetPrefix + url;
        else if (auto* index = engine::AssetUrlManager::instance())
            url = index->lookUpUrl(url, "GameConfigInit");
        if (Global::forceUncached) url = Global::versionPrefix + url;
        m_particles.loadConfig(url, [this] { part(m_particlesDone, {}, "particles"); });
    }
}

GameConfigInit_iOS_iPhone::GameConfigInit_iOS_iPhone() {
    // Read during construction, so the document is in place before execute chooses between it and
    // the URL.
    auto text = platform::readFileText(platform::NetworkPump::getInstance().baseDirectory() / GAME_CONFIG_URL);
    if (!text) return;  // not embedded: execute loads it by URL and reports what fails
    // Text that does not parse leaves the pointer null, and execute then loads by URL too.
    if (auto doc = platform::Xml::parse(text.value())) m_storedGameConfig = doc.value();
}

}  // namespace qrx
