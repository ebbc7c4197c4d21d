#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/core/Connection.h"
#include "platform/display/Sprite.h"

namespace engine {

class QEngineOptions;

/// The engine root, the bottom of the root class chain. Construction
/// installs the options and the start-up scheduler; on the stage it
/// initialises the engine in a fixed order and then drives the clocks, the
/// process loop and the saved-data frame work from one stage frame handler
/// at priority 10000.
class BaseGame : public platform::Sprite {
public:
    using Json = nlohmann::ordered_json;
    static constexpr int ENGINE_FRAME_PRIORITY = 10000;
    static constexpr int INPUT_PRIORITY = 3;

    /// `parameters_` is not kept: `parameters` is filled on the stage.
    explicit BaseGame(std::optional<Json> parameters_ = std::nullopt,
                      std::shared_ptr<QEngineOptions> options = nullptr);
    ~BaseGame() override;

    /// The launch parameters; a subclass may set them before the stage.
    std::optional<Json> parameters;

    /// The parameter object the platform's loader supplies (none on a phone).
    static void setLoaderParameters(std::optional<Json> p);

    void disableAllInput();
    void enableAllInput();

    /// The engine frame handler (public for drivers and tests).
    void onEngineEnterFrame(platform::Event& e);

protected:
    virtual void onAddedToStage();
    /// The game's start hook, once, right after engine initialisation.
    virtual void init() {}
    virtual void onError(const platform::ErrorEvent& /*e*/) {}
    void onFullScreenChanged();
    void onStageMouseClick();
    void onStageKeyDown(platform::Event& e);
    virtual std::string getDetailString() { return ""; }

    /// The game's per-frame work, set when start-up completes.
    std::function<void(platform::Event&)> gameUpdateFunction;

private:
    void initEngine();
    platform::ScopedConnection m_addedConn;
    platform::ConnectionBag m_stageConns;
};

}  // namespace engine
