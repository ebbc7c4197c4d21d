#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/core/Hook.h"

namespace qrx {

class AssetEmbeds;
class PowerupBundle;

/// Maps "AssetEmbeds" and "PowerupBundle" to the classes of the screen
/// class. The first installed variant stays; before any install the
/// factory has an empty table.
class GameEmbedsFactory {
public:
    virtual ~GameEmbedsFactory() = default;
    template <class V>
    static bool setInstance() {
        if (s_instance) return false;
        s_instance.reset(new V());
        return true;
    }
    static GameEmbedsFactory& getInstance();
    static void resetInstance() { s_instance.reset(); }
    /// Points the game's PowerupBundle::forScreen at whichever table is
    /// installed when it is called (the wiring pass's part).
    static void installBundleMaker(const platform::WiringKey& key);

    /// The class mapped to `name`; throws "can't create Class:" + name when unmapped.
    const std::string& getClassByName(const std::string& name) const;
    /// The resolution's asset table ("AssetEmbeds"); throws when unmapped.
    std::shared_ptr<const AssetEmbeds> assetEmbeds() const;
    /// A new power-up bundle ("PowerupBundle"); throws when unmapped.
    std::shared_ptr<PowerupBundle> createPowerupBundle() const;

protected:
    GameEmbedsFactory() = default;
    std::map<std::string, std::string> m_table;

private:
    static std::unique_ptr<GameEmbedsFactory> s_instance;
};

class GameEmbedsFactory_800x480 : public GameEmbedsFactory {
public:
    GameEmbedsFactory_800x480() {
        m_table = {{"AssetEmbeds", "AssetEmbeds_800x480"}, {"PowerupBundle", "PowerupBundle_800x480"}};
    }
};

class GameEmbedsFactory_1280x720 : public GameEmbedsFactory {
public:
    GameEmbedsFactory_1280x720() {
        m_table = {{"AssetEmbeds", "AssetEmbeds_1280x720"}, {"PowerupBundle", "PowerupBundle_1280x720"}};
    }
};

}  // namespace qrx
