#pragma once
#include <functional>
#include <memory>

#include "Engine/Init/InitializationAction.h"

namespace corvane {
class ICorvane;
}

namespace engine {

class IStorageHandler;
class INeighborHandler;

/// The back-end start-up action ("CorvaneInit"): with the launch parameter
/// "corvane" it makes and starts the data client, switches the model manager
/// to whole-blob saving and registers the data-client storage and neighbour
/// handlers. Without it the game plays on its device files alone: the
/// storage handler is the data client's all the same, on a client without a
/// service address (the remoting back end is not carried by this build).
class CorvaneInit : public InitializationAction {
public:
    static constexpr const char* INIT_ID = "CorvaneInit";
    CorvaneInit() : InitializationAction(INIT_ID) {}
    void execute() override;
    /// Called with the new client before any blob is read (the game hands
    /// its storage the device type here).
    static inline std::function<void(corvane::ICorvane&)> s_onClientCreated;

    void setStorageHandler(std::shared_ptr<IStorageHandler> handler);
    void setNeighborHandler(std::shared_ptr<INeighborHandler> handler);

private:
    void completeWhenBoth();
    bool m_storageHandlerInited = false;
    bool m_neighborHandlerInited = false;
};

}  // namespace engine
