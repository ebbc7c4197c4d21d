#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/Connection.h"
#include "platform/display/Sprite.h"

namespace engine {
class BaseGame;
}

namespace qrx {

/// The phone build's entry class, the first object on the stage. On its
/// added-to-stage event it records the device facts in Defines, then
/// creates the game root, adds it to the stage and scales it.
class Game_mobile : public platform::Sprite {
public:
    using Json = nlohmann::ordered_json;
    using RootFactory = std::function<std::shared_ptr<engine::BaseGame>(std::optional<Json>)>;

    explicit Game_mobile(std::optional<Json> params = std::nullopt);

    /// How the Android root is made. Start-up code installs the Android root
    /// class; until one is installed the engine root itself is made.
    static void setRootFactory(RootFactory f);
    /// The root made, or null (an iOS device name makes none).
    std::shared_ptr<engine::BaseGame> root() const { return m_root; }

    std::optional<Json> mParams;

private:
    void onAddedToStage();
    void getDeviceInformation();
    void createRoot();

    std::shared_ptr<engine::BaseGame> m_root;
    platform::ScopedConnection m_addedConn;
};

}  // namespace qrx
