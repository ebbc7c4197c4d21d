/*
 * Chooses the back end at start-up and registers its storage and neighbour handlers with the
 * service locator. The action completes when both handlers have been set, whichever comes first,
 * so in either mode completion is raised inside execute(), by the second setter.
 */
#include "Engine/Init/CorvaneInit.h"

#include "Engine/Config.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Managers/ServiceLocator.h"
#include "Engine/Model/AMFHandler.h"
#include "Engine/Model/CorvaneHandler.h"
#include "Engine/Model/CorvaneNeighborHandler.h"
#include "Engine/Model/ModelManager.h"
#include "corvane/client/Corvane.h"
#include "corvane/client/Trace.h"

namespace engine {

platform::Hook<void(corvane::ICorvane&)>& CorvaneInit::onClientCreated() {
    // The default does nothing, so start-up works without a game-supplied hook.
    static platform::Hook<void(corvane::ICorvane&)> h{"CorvaneInit.onClientCreated", [](corvane::ICorvane&) {}};
    return h;
}

void CorvaneInit::execute() {
    if (GlobalEngine::isCorvaneMode()) {
        ModelManager::getInstance().setSyncFullModel(true);
        corvane::Trace::switchOn(true);
        auto client = std::make_shared<corvane::Corvane>();
        // Published before init and the hook run, so code reached from either can already find the
        // client.
        GlobalEngine::corvane = client;
        client->init(Config::CORVANE_ABI_VERSION, GlobalEngine::getFlashVars());
        // Must stay after init and before the handlers are registered: the second registration
        // completes the action, which lets dependent actions start.
        onClientCreated()(*client);
        // The storage lets go of the model manager's busy state when its merge ends.
        client->blobStorage().setBusyClearedHook([] { ModelManager::getInstance().setBlobSavingIsBusyState(false); });
        setStorageHandler(std::make_shared<CorvaneHandler>());
        setNeighborHandler(std::make_shared<CorvaneNeighborHandler>());
        return;
    }
    setStorageHandler(std::make_shared<AMFHandler>());
    setNeighborHandler(std::make_shared<AMFNeighborHandler>());
}

void CorvaneInit::setStorageHandler(std::shared_ptr<IStorageHandler> handler) {
    ServiceLocator::getInstance().setService<IStorageHandler>(std::move(handler));
    m_storageHandlerInited = true;
    completeWhenBoth();
}

void CorvaneInit::setNeighborHandler(std::shared_ptr<INeighborHandler> handler) {
    ServiceLocator::getInstance().setService<INeighborHandler>(std::move(handler));
    m_neighborHandlerInited = true;
    completeWhenBoth();
}

void CorvaneInit::completeWhenBoth() {
    // Setting a handler again later raises completion again; InitializationManager counts only the
    // first.
    if (m_storageHandlerInited && m_neighborHandlerInited) complete();
}

}  // namespace engine
