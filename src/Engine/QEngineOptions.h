#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Stage;
}

namespace engine {

class Viewport;
class TelvikManager;
class ExperimentManager;
class InitializationAction;
class IEngineComponent;
class EasterEggManager;
class LoadingManager;
class IdleTaskQueue;
class CrossPromoManager;

/// The engine options: which classes the engine makes its pluggable
/// managers from, and a few engine numbers. A "class" here is a factory
/// function; an empty one means no class.
class QEngineOptions {
public:
    QEngineOptions();

    std::function<std::shared_ptr<void>()> tileMapClass;
    bool sendLoadingManagerStats = false;
    uint32_t tileWidth = 48;
    uint32_t tileHeight = 24;
    double tileScale = 1;
    std::string baseService = "EngineService.dispatchBatch";
    int numShards = 16;
    std::function<std::shared_ptr<Viewport>()> viewportClass;
    /// Made by the social subsystem; nothing reads it.
    std::function<std::shared_ptr<void>()> socialNetworkUserClass;
    std::function<std::shared_ptr<LoadingManager>()> loadingManagerClass;
    std::function<std::shared_ptr<TelvikManager>(platform::Stage*, const std::string& sessionKey)> telvikManagerClass;
    std::function<std::shared_ptr<IdleTaskQueue>()> idleTaskQueue;
    std::function<std::shared_ptr<CrossPromoManager>()> crossPromo;
    std::function<std::shared_ptr<ExperimentManager>()> experimentManager;
    std::vector<std::shared_ptr<IEngineComponent>> engineComponents;
    /// The single instance of the hidden-feature manager, or empty for none.
    std::function<EasterEggManager*()> easterEggManager;
    std::function<std::shared_ptr<InitializationAction>()> modelInit;

    void addComponent(std::shared_ptr<IEngineComponent> c) { engineComponents.push_back(std::move(c)); }
};

}  // namespace engine
