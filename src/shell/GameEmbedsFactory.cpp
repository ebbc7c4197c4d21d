/*
 * Keeps the one factory whose table picks the asset table and power-up bundle for the screen. A
 * variant has to be installed through setInstance before the first getInstance call, which
 * otherwise creates an empty factory that blocks later installs and throws on lookups.
 */
#include "shell/GameEmbedsFactory.h"

#include "Game/Bundles/PowerupBundle.h"
#include "Game/Classes/AssetEmbeds.h"
#include "platform/core/ProgrammingError.h"
#include "platform/core/Singleton.h"

namespace qrx {

std::unique_ptr<GameEmbedsFactory> GameEmbedsFactory::s_instance;

GameEmbedsFactory& GameEmbedsFactory::getInstance() {
    static const platform::ProcessResetHook resetHook([] { resetInstance(); });
    if (!s_instance) s_instance.reset(new GameEmbedsFactory());
    return *s_instance;
}

void GameEmbedsFactory::installBundleMaker(const platform::WiringKey& key) {
    // The factory is fetched inside the lambda: fetching it while wiring could create the empty
    // one too early.
    PowerupBundle::screenMaker().install(key, [] { return getInstance().createPowerupBundle(); });
}

const std::string& GameEmbedsFactory::getClassByName(const std::string& name) const {
    auto it = m_table.find(name);
    if (it == m_table.end()) throw platform::ProgrammingError("can't create Class:" + name);
    return it->second;
}

std::shared_ptr<const AssetEmbeds> GameEmbedsFactory::assetEmbeds() const {
    const std::string& c = getClassByName("AssetEmbeds");
    // Any mapped name other than the 1280x720 one selects the 800x480 assets.
    return c == "AssetEmbeds_1280x720" ? AssetEmbeds::phone1280x720() : AssetEmbeds::phone800x480();
}

std::shared_ptr<PowerupBundle> GameEmbedsFactory::createPowerupBundle() const {
    const std::string& c = getClassByName("PowerupBundle");
    if (c == "PowerupBundle_1280x720") return std::make_shared<PowerupBundle_1280x720>();
    return std::make_shared<PowerupBundle_800x480>();
}

}  // namespace qrx
