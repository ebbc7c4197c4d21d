#pragma once
#include <functional>
#include <memory>

#include "Engine/Init/InitializationAction.h"
#include "platform/core/Hook.h"

namespace corvane {
class ICorvane;
}

namespace engine {

class IStorageHandler;
class INeighborHandler;

/// The back-end start-up action ("CorvaneInit"): with the launch parameter
/// "corvane" it makes and starts the data client, switches the model manager
/// to whole-blob saving and registers the data-client storage and neighbour
/// handlers. Without it the blobs travel through batched remoting calls:
/// the remoting storage and neighbour handlers are registered.
class CorvaneInit : public InitializationAction {
public:
    static constexpr const char* INIT_ID = "CorvaneInit";
    CorvaneInit() : InitializationAction(INIT_ID) {}
    void execute() override;
    /// Called with the new client before any blob is read (the game hands
    /// its storage the device type here).
    static platform::Hook<void(corvane::ICorvane&)>& onClientCreated();

    void setStorageHandler(std::shared_ptr<IStorageHandler> handler);
    void setNeighborHandler(std::shared_ptr<INeighborHandler> handler);

private:
    void completeWhenBoth();
    bool m_storageHandlerInited = false;
    bool m_neighborHandlerInited = false;
};

}  // namespace engine
