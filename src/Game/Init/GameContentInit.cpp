/*
 * Creates the game's content manager, registers the blob deserializer with it and sets up the
 * asset URL manager. It completes at once if the content is already loaded, otherwise on the
 * manager's INIT_COMPLETE event.
 */
#include "Game/Init/GameContentInit.h"

#include "Engine/Init/Deserializers/blobs/BlobContentDeserializer.h"
#include "Engine/Managers/AssetUrlManager.h"
#include "Game/Managers/GameContentManager.h"
#include "config/ClassRegistry.h"

namespace qrx {

GameContentInit::GameContentInit(std::string assetIndexUrl, std::string contentUrl)
    : engine::InitializationAction(ID),
      m_assetIndexUrl(std::move(assetIndexUrl)),
      m_contentUrl(std::move(contentUrl)) {}

void GameContentInit::execute() {
    // An empty content URL becomes nullopt, so the manager is given no URL rather than an empty
    // one.
    auto manager = engine::ContentManager::create<GameContentManager>(
        m_contentUrl.empty() ? std::nullopt : std::optional<std::string>(m_contentUrl));
    manager->registerModuleDeserializer(std::make_shared<engine::BlobContentDeserializer>(
        [](const std::string& cls) { return ClassRegistry::instance().has(cls); }));
    // The installed application ships its assets unhashed: no index.
    engine::AssetUrlManager::create("", "", std::nullopt);
    if (manager->isLoaded()) {
        complete();
        return;
    }
    m_conn = manager->addEventListener(engine::ContentManager::INIT_COMPLETE, [this](platform::Event&) {
        // Disconnected first, so a repeated event cannot complete the action again.
        m_conn.disconnect();
        complete();
    });
}

}  // namespace qrx
